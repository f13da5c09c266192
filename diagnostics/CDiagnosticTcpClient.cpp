/*
 * Runs the module's request/reply protocol over one reused socket. Each request goes through
 * SendRequest, which reconnects when needed, resets the per-request state and then blocks in Wait.
 * Wait keeps calling OnReceiveData until complete_ or protocolError_ is set or the deadline
 * passes. OnReceiveData acts by pending_: text kinds build reply_ and parse it, the read-config
 * kind cuts frames from a read-ahead buffer into a temporary file that is renamed to ConfigPath(),
 * and the save-config kind reads one answer frame. A failed wait closes the socket and drops any
 * partial download.
 */
#include "CDiagnosticTcpClient.h"

#include "AppFolder.h"
#include "CSettings.h"
#include "FileHelpers.h"
#include "GaugewickTexts.h"
#include "ModulePort.h"
#include "UiServices.h"

#include <cerrno>
#include <fcntl.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <vector>

CDiagnosticTcpClient& GetDiagnosticTcpClient()
{
    // A function-local static, so it is constructed on the first call and shared by every caller.
    static CDiagnosticTcpClient client;
    return client;
}

CDiagnosticTcpClient::~CDiagnosticTcpClient()
{
    DiscardDownload();
}

int CDiagnosticTcpClient::SetHost(const std::string& host)
{
    host_ = host;
    return 0;
}

int CDiagnosticTcpClient::Connect(const std::string& host)
{
    // The socket is reused only for the same host and only when DrainAndCheckAlive succeeds.
    // Otherwise host_ is updated first, so ConfigPath follows the new host, and the connection is
    // rebuilt.
    if (socket_.IsConnected() && host == host_ && socket_.DrainAndCheckAlive())
        return 0;
    host_ = host;
    socket_.Close();
    return socket_.Connect(host_, ModulePort(), TimeOutMs()) ? 0 : -1000;
}

int CDiagnosticTcpClient::TimeOutMs() const
{
    // A positive override wins. Otherwise the settings' seconds are used, e.g. a setting of 5
    // gives 5000 ms.
    return timeOutMs_ > 0 ? timeOutMs_ : GetSettings().TimeOutSeconds() * 1000;
}

std::string CDiagnosticTcpClient::ConfigPath() const
{
    return JoinInside(AppFolder(), "current-" + host_ + ".xml");
}

void CDiagnosticTcpClient::DiscardDownload()
{
    if (downloadFd_ >= 0) {
        ::close(downloadFd_);
        downloadFd_ = -1;
    }
    if (!downloadTemp_.empty()) {
        ::unlink(downloadTemp_.c_str());
        downloadTemp_.clear();
    }
    // Zeroing downloaded_ and the buffered bytes lets the size cap start over with the next
    // download.
    downloaded_ = 0;
    pendingWrite_.clear();
}

void CDiagnosticTcpClient::ResetForRequest()
{
    reply_.clear();
    replyDoc_.reset();
    received_ = 0;
    complete_ = false;
    protocolError_ = false;
    gate_.Reset();
    parses_ = 0;
    DiscardDownload();
}

bool CDiagnosticTcpClient::SendRequest(int kind, const std::string& text, bool wait)
{
    if (Connect(host_) != 0) {
        outcome_ = Outcome::ConnectFailed;
        return false;
    }
    // The reset comes after a successful connect and before the send, so this reply starts with an
    // empty text, a fresh gate and no leftover download.
    ResetForRequest();
    pending_ = kind;
    if (!socket_.Send(text)) {
        socket_.Close();
        outcome_ = Outcome::SendFailed;
        return false;
    }
    outcome_ = Outcome::None;
    if (!wait)
        return true;
    bool file = kind == KindReadConfig || kind == KindSaveConfig;
    // Config transfers get 300 s in total; text replies get textDeadlineMs_ (60 s unless changed).
    // TimeOutMs() only bounds the wait for the first bytes.
    long long deadline = MonotonicMs() + (file ? kFileDeadlineMs : textDeadlineMs_);
    return Wait(TimeOutMs(), deadline);
}

bool CDiagnosticTcpClient::Wait(int firstWaitMs, long long deadlineMs)
{
    // The read callback reports Failed on a protocol error, Progress while still connected and
    // Closed otherwise. The second callback ends the wait once the reply is complete.
    auto result = socket_.WaitForCompletion(
        firstWaitMs, deadlineMs,
        [this] {
            OnReceiveData();
            if (protocolError_)
                return CNetSocket::ReadResult::Failed;
            return socket_.IsConnected() ? CNetSocket::ReadResult::Progress
                                         : CNetSocket::ReadResult::Closed;
        },
        [this] { return complete_; });
    // A half-read frame must not carry its byte count into the next read.
    received_ = 0;
    switch (result) {
    case CNetSocket::WaitResult::Completed: outcome_ = Outcome::Completed; break;
    case CNetSocket::WaitResult::TimedOut: outcome_ = Outcome::TimedOut; break;
    case CNetSocket::WaitResult::Quit: outcome_ = Outcome::Quit; break;
    case CNetSocket::WaitResult::Failed: outcome_ = Outcome::Failed; break;
    }
    if (result == CNetSocket::WaitResult::Completed)
        return true;
    // Whatever comes late must never answer the next request.
    socket_.Close();
    DiscardDownload();
    return false;
}

void CDiagnosticTcpClient::FeedReply(const char* bytes, size_t size)
{
    XmlReplyGate::State state = gate_.Feed(bytes, size);
    // Open means more bytes are expected, so nothing is decided yet.
    if (state == XmlReplyGate::State::Open)
        return;
    // The running drivers are the reply that carries their end tag.
    if (state == XmlReplyGate::State::Complete &&
        (pending_ != KindRunningDrivers || reply_.find("</runningdrivers>") != std::string::npos)) {
        ++parses_;
        // complete_ is true only when the text parses. Any other gate state, or a running-drivers
        // reply that lacks the end tag, makes the wait fail through protocolError_.
        complete_ = LoadXmlText(reply_, replyDoc_);
    }
    protocolError_ = !complete_;
}

int CDiagnosticTcpClient::OnReceiveData()
{
    if (pending_ == KindReadConfig) {
        // Read ahead in large pieces and take every frame that arrived whole.
        ahead_.resize(kReadAhead);
        // A receive of 0 or less (closed or error) returns -1 and leaves the read-ahead untouched.
        ssize_t n = socket_.Receive(ahead_.data(), ahead_.size());
        if (n <= 0)
            return -1;
        aheadPos_ = 0;
        aheadEnd_ = static_cast<size_t>(n);
        // A frame split across reads stays half-filled in frame_, with received_ counting its
        // bytes. Take then falls through to the socket.
        while (aheadPos_ < aheadEnd_ && !complete_ && !protocolError_) {
            int rc = ReceiveConfigFrame();
            // -1 only means the frame is not whole yet, while -2 and -3 end the download.
            if (rc == -2 || rc == -3)
                protocolError_ = true;
        }
        // With no read-ahead left, Take reads straight from the socket.
        aheadPos_ = aheadEnd_ = 0;
        return 0;
    }
    if (pending_ == KindSaveConfig) {
        // A save-config answer is one frame; SaveConfig checks its flag.
        if (ReadFrame() == 0)
            complete_ = true;
        return 0;
    }
    // The buffer is one byte larger than any read and zero-filled, so strnlen always finds an end.
    char buffer[CDiagMsg::kMaxTotal + 1] = {};
    ssize_t n = socket_.Receive(buffer, CDiagMsg::kMaxTotal);
    if (n <= 0)
        return -1;
    // Bytes that arrive for other kinds, such as after a shutdown request, are read and dropped.
    if (pending_ < KindTestConnection || pending_ > KindGetTagsValue)
        return 0;
    // Text stops at the first NUL within this read.
    size_t size = strnlen(buffer, static_cast<size_t>(n));
    reply_.append(buffer, size);
    if (reply_.size() > kTextCap) {
        protocolError_ = true;
        return 0;
    }
    // These two kinds are complete as soon as any text arrives. The other kinds go through the
    // gate and the parser.
    if (pending_ == KindTestConnection || pending_ == KindSetTagValue)
        complete_ = !reply_.empty();
    else
        FeedReply(buffer, size);
    return 0;
}

ssize_t CDiagnosticTcpClient::Take(unsigned char* bytes, size_t size)
{
    if (aheadPos_ == aheadEnd_)
        return socket_.Receive(bytes, size);
    size_t n = std::min(size, aheadEnd_ - aheadPos_);
    std::memcpy(bytes, ahead_.data() + aheadPos_, n);
    aheadPos_ += n;
    return static_cast<ssize_t>(n);
}

int CDiagnosticTcpClient::ReadFrame()
{
    unsigned char* bytes = frame_.Bytes();
    // The header may take several calls, and received_ counts the bytes of frame_ so far.
    if (received_ < CDiagMsg::kHeaderSize) {
        ssize_t n = Take(bytes + received_, CDiagMsg::kHeaderSize - received_);
        if (n <= 0)
            return -1;
        received_ += static_cast<uint32_t>(n);
        if (received_ < CDiagMsg::kHeaderSize)
            return -1;
        // A header total outside 8..4104 (e.g. 5000) leaves the stream unframeable.
        if (!frame_.TotalIsValid()) {
            protocolError_ = true;
            return -1;
        }
    }
    // Then the body is read up to Total(): with a total of 108 and the header read, 100 bytes
    // remain.
    if (received_ < frame_.Total()) {
        ssize_t n = Take(bytes + received_, frame_.Total() - received_);
        if (n <= 0)
            return -1;
        received_ += static_cast<uint32_t>(n);
        if (received_ < frame_.Total())
            return -1;
    }
    // frame_ keeps this frame's bytes for the caller; only the count is reset for the next header.
    received_ = 0;
    return 0;
}

bool CDiagnosticTcpClient::FlushDownload()
{
    size_t done = 0;
    // Partial writes resume at done and EINTR is retried. Any other error or a zero write returns
    // false with the bytes still held.
    while (done < pendingWrite_.size()) {
        ssize_t w = ::write(downloadFd_, pendingWrite_.data() + done, pendingWrite_.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += static_cast<size_t>(w);
    }
    pendingWrite_.clear();
    return true;
}

int CDiagnosticTcpClient::ReceiveConfigFrame()
{
    if (ReadFrame() != 0)
        return -1;
    // A Start frame begins a new download. Any earlier temporary file is dropped, and mkostemp
    // creates a unique close-on-exec file in the per-user folder.
    if (frame_.Type() == CDiagMsg::Start) {
        DiscardDownload();
        std::string target = ConfigPath();
        if (target.empty())
            return -2;
        std::string pattern = AppFolder() + "/.current-download-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        downloadFd_ = mkostemp(name.data(), O_CLOEXEC);
        if (downloadFd_ < 0)
            return -2;
        downloadTemp_ = name.data();
        return 0;
    }
    // Frame types other than Start and Data are consumed and ignored.
    if (frame_.Type() != CDiagMsg::Data)
        return 0;
    size_t size = frame_.PayloadSize();
    if (size > 0) {
        // Data that arrives before any Start has no file to go to.
        if (downloadFd_ < 0)
            return -3;
        downloaded_ += size;
        pendingWrite_.insert(pendingWrite_.end(), frame_.Payload(), frame_.Payload() + size);
        // Payload is written in 256 KiB pieces, so 4096-byte frames flush every 64 frames. Passing
        // 64 MiB in total, or a failed write, abandons the file.
        if (downloaded_ > kFileCap || (pendingWrite_.size() >= kWriteChunk && !FlushDownload())) {
            DiscardDownload();
            return -3;
        }
    }
    // Flag 1 marks the last frame; its payload was already buffered above.
    if (frame_.Flag() == 1) {
        if (downloadFd_ < 0)
            return -3;
        // No fsync: the file is fetched again on every connection; the rename keeps it whole.
        bool ok = FlushDownload();
        // close runs even after a failed flush, so the descriptor is always released.
        ok = ::close(downloadFd_) == 0 && ok;
        downloadFd_ = -1;
        if (!ok || std::rename(downloadTemp_.c_str(), ConfigPath().c_str()) != 0) {
            DiscardDownload();
            return -3;
        }
        // The name is cleared so that DiscardDownload cannot unlink the renamed file.
        downloadTemp_.clear();
        downloaded_ = 0;
        LoadXmlFile(ConfigPath(), replyDoc_);
        // complete_ is set even when the file fails to load; TakeDocument then returns -1000.
        complete_ = true;
    }
    return 0;
}

int CDiagnosticTcpClient::TakeDocument(XmlDocPtr& doc)
{
    // With no built document (e.g. for a kind that builds none), -1000 is returned.
    if (!replyDoc_)
        return -1000;
    doc = std::move(replyDoc_);
    return 0;
}

bool CDiagnosticTcpClient::TestConnection(const std::string* host)
{
    // With a host given, Connect switches to it first, and SendRequest's own Connect then reuses
    // that connection.
    if (host && Connect(*host) != 0)
        return false;
    return SendRequest(KindTestConnection, "trn=testconnection", true);
}

void CDiagnosticTcpClient::Close()
{
    socket_.Close();
}

int CDiagnosticTcpClient::GetRunningDrivers(XmlDocPtr& doc)
{
    return SendRequest(KindRunningDrivers, "trn=getrunningdrivers", true) ? TakeDocument(doc) : -1000;
}

int CDiagnosticTcpClient::GetEventLogCache(XmlDocPtr& doc)
{
    return SendRequest(KindEventLogCache, "trn=geteventlogcache", true) ? TakeDocument(doc) : -1000;
}

int CDiagnosticTcpClient::SetTagValue(const std::string& tag, const std::string& value)
{
    std::string request = "trn=settagvalue&tag=" + tag + "&value=" + value;
    return SendRequest(KindSetTagValue, request, true) ? 0 : -1000;
}

int CDiagnosticTcpClient::GetTagValue(const std::string& tag, XmlDocPtr& doc)
{
    return SendRequest(KindGetTagValue, "trn=gettagvalue&tag=" + tag, true) ? TakeDocument(doc) : -1000;
}

int CDiagnosticTcpClient::GetTagsValue(int count, const std::string& tagList, XmlDocPtr& doc)
{
    // The tag list follows the count directly, so the caller supplies its separators.
    std::string request = "trn=gettagsvalue&count=" + std::to_string(count) + tagList;
    return SendRequest(KindGetTagsValue, request, true) ? TakeDocument(doc) : -1000;
}

int CDiagnosticTcpClient::ReadConfig(XmlDocPtr& doc)
{
    return SendRequest(KindReadConfig, "trn=readconfig&configfile=current.xml", true)
               ? TakeDocument(doc)
               : -1000;
}

bool CDiagnosticTcpClient::Refused()
{
    // A nonzero flag in an answer frame means the module refused. Its payload text is shown to the
    // user.
    if (frame_.Flag() == 0)
        return false;
    Ui().MessageBox(frame_.PayloadText(), kGaugewickTitle, MsgButtons::Ok, MsgIcon::None);
    return true;
}

bool CDiagnosticTcpClient::AwaitAnswerFrame(long long deadlineMs)
{
    // Only the per-frame flags are cleared; unlike ResetForRequest, no reply or download state is
    // touched.
    complete_ = false;
    protocolError_ = false;
    received_ = 0;
    return Wait(CNetSocket::kPieceWaitMs, deadlineMs);
}

int CDiagnosticTcpClient::SaveConfig(uint16_t crc16, const std::string& path)
{
    // One deadline covers the request and every data frame of the upload.
    long long deadline = MonotonicMs() + kFileDeadlineMs;
    if (!SendRequest(KindSaveConfig, Format("trn=saveconfig&configfile=current.xml&CRC16=%04X", crc16), true))
        return -1000;
    if (Refused())
        return -1000;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return -1000;
    char buffer[CDiagMsg::kMaxPayload];
    for (;;) {
        file.read(buffer, sizeof buffer);
        // A 10000-byte file goes as 4096, 4096 and 1808 bytes, then as an empty frame with flag 1;
        // an empty file sends only that frame.
        size_t n = static_cast<size_t>(file.gcount());
        bool last = n == 0;
        if (!socket_.Send(CDiagMsg::Make(CDiagMsg::Data, last ? 1 : 0, buffer, n).WireBytes()) ||
            !AwaitAnswerFrame(deadline)) {
            socket_.Close();
            return -1000;
        }
        if (Refused())
            return -1000;
        if (last)
            return 0;
    }
}

int CDiagnosticTcpClient::Shutdown()
{
    // No reply is awaited, so success only means the request was sent.
    return SendRequest(KindShutdown, "trn=shutdown", false) ? 0 : -1000;
}
