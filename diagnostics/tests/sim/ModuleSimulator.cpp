#include "ModuleSimulator.h"

#include <cctype>

#include <fcntl.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool IsLoopback(const std::string& address)
{
    in_addr a{};
    return inet_pton(AF_INET, address.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

// Loops over partial sends and retries after EINTR. MSG_NOSIGNAL turns a vanished peer into an
// error return rather than SIGPIPE, and a send of 0 bytes also counts as failure.
bool SendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Reads exactly n bytes within ms; false on close, error or time-out.
bool ReadExactly(int fd, char* out, size_t n, int ms, const std::atomic<bool>& stop)
{
    size_t got = 0;
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    // The 20 ms poll slices mean stop_ and the deadline are checked at least that often, so Stop
    // is never held up for the whole time-out; a stop before n bytes returns false.
    while (got < n && !stop && Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        ssize_t r = recv(fd, out + got, n - got, 0);
        if (r <= 0)
            return false;
        got += static_cast<size_t>(r);
    }
    return got == n;
}

// Escapes text for double-quoted XML attributes. Newline, CR and tab become character references
// because an XML parser would otherwise normalise them to spaces inside attribute values.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        case '\t': out += "&#9;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string DefaultConfiguration()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<DeviceConfig>\n"
           "  <TagDatabase>\n"
           "    <Tag name=\"IED1_Status\" type=\"DINT\" />\n"
           "  </TagDatabase>\n"
           "</DeviceConfig>\n";
}

// Each driver lists its name, its resource and the diag codes with descriptions that a getindex
// request returns.
std::vector<ModuleSimulator::Driver> DefaultDrivers()
{
    return {
        {"SYSTEM", "MCP", {{"sysstatus", "Status"}, {"memory", "Memory"}}},
        {"BACKPLANE", "TessoltBP", {{"stats", "Statistics"}}},
        {"TIME", "SNTP", {{"sntpstatus", "Status"}}},
        {"IEC61850", "MMSClient",
         {{"iedstatus[3]", "IED Status"}, {"geteipsstatus", "EIP Status"}, {"clientstats", "Client"}}},
    };
}

// Example: code "iedstatus[3]" gives root "iedstatus", index "3" and an extra ied entry with value
// "IED3". The code "geteipsstatus" is answered under the root "getstatus". count is how often this
// driver and code were asked, starting at 1. The entries mix description/desc and
// vdesc/vdescription attributes.
std::string DefaultValues(const std::string& driver, const std::string& code, int count)
{
    std::string root = code.substr(0, code.find('['));
    if (code == "geteipsstatus")
        root = "getstatus";
    std::string index;
    if (size_t open = code.find('['); open != std::string::npos)
        index = code.substr(open + 1, code.find(']', open) - open - 1);
    std::string xml = "<" + root + ">";
    xml += "<DV id=\"driver\" description=\"Driver\" value=\"" + Escape(driver) + "\"/>";
    if (!index.empty())
        xml += "<DV id=\"ied\" desc=\"IED Name\" value=\"IED" + index + "\"/>";
    xml += "<DV id=\"requests\" description=\"Requests Answered\" value=\"" + std::to_string(count) +
           "\"/>";
    xml += "<Port1 desc=\"Port 1\"><DV id=\"errors\" desc=\"Errors\" value=\"0\" vdesc=\"None\"/>"
           "<DV id=\"link\" value=\"1\" vdescription=\"Up\"/></Port1>";
    xml += "</" + root + ">";
    return xml;
}

} // namespace

// Nothing is opened here; the listener and threads exist only after Start.
ModuleSimulator::ModuleSimulator(std::string address, int port)
    : address_(std::move(address)), port_(port), configuration_(DefaultConfiguration()),
      drivers_(DefaultDrivers()), values_(DefaultValues)
{
}

ModuleSimulator::~ModuleSimulator()
{
    Stop();
}

// SO_REUSEADDR lets the same port be bound again while closed connections linger. The port is read
// back with getsockname, so a port_ of 0 becomes the port the kernel chose, and a later reopen
// reuses it.
bool ModuleSimulator::OpenListener()
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(port_));
    inet_pton(AF_INET, address_.c_str(), &sa.sin_addr);
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 16) != 0) {
        error_ = std::strerror(errno);
        close(fd);
        return false;
    }
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
    // Published under the lock because AcceptLoop and SetRefusing read and replace listenFd_ from
    // other threads.
    std::lock_guard lock(mutex_);
    listenFd_ = fd;
    return true;
}

bool ModuleSimulator::Start()
{
    if (!IsLoopback(address_)) {
        error_ = "only loopback addresses are served";
        return false;
    }
    if (!OpenListener())
        return false;
    // stop_ is cleared before the thread starts, so a simulator stopped earlier can be started
    // again.
    stop_ = false;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

// The accept thread is joined first so that no connection thread is added afterwards. The list is
// swapped out under the lock and joined outside it, because Serve threads take mutex_ to log and
// count replies and would deadlock against a holder.
void ModuleSimulator::Stop()
{
    stop_ = true;
    if (acceptThread_.joinable())
        acceptThread_.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(connectionThreads_);
        if (listenFd_ >= 0)
            close(listenFd_);
        listenFd_ = -1;
    }
    for (auto& t : threads)
        t.join();
}

void ModuleSimulator::AcceptLoop()
{
    int number = 0;
    // The descriptor is copied under the lock on every round, because SetRefusing may close or
    // reopen it meanwhile. With no listener, or with accepting off, the loop sleeps 10 ms.
    while (!stop_) {
        int listenFd;
        {
            std::lock_guard lock(mutex_);
            listenFd = listenFd_;
        }
        if (listenFd < 0 || !accepting_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        pollfd p{listenFd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0)
            continue;
        // Accepting is decided under the lock, so a SetAccepting(false) that returned is in force.
        std::lock_guard lock(mutex_);
        if (!accepting_ || listenFd_ != listenFd)
            continue;
        // Accepting non-blocking keeps accept from hanging if the pending connection disappeared
        // after poll. Blocking mode is then restored, since Serve does its own polling.
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            continue;
        int flags = fcntl(fd, F_GETFL);
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        // Connections are numbered from 1 since the last ClearLog; the number labels each logged
        // request.
        ++connections_;
        number = connections_;
        connectionThreads_.emplace_back([this, fd, number] { Serve(fd, number); });
        changed_.notify_all();
    }
}

// Refusing closes the listener, so new connects fail. Lifting it reopens on port_, which already
// holds the bound port; an open listener is left as it is.
bool ModuleSimulator::SetRefusing(bool refusing)
{
    // The accept loop polls the listener with a short time-out; closing it under the lock is safe
    // because the loop takes a fresh copy of the descriptor on every round.
    if (refusing) {
        std::lock_guard lock(mutex_);
        if (listenFd_ >= 0) {
            shutdown(listenFd_, SHUT_RDWR);
            close(listenFd_);
            listenFd_ = -1;
        }
        return true;
    }
    {
        std::lock_guard lock(mutex_);
        if (listenFd_ >= 0)
            return true;
    }
    return OpenListener();
}

// With accepting off the listener stays open, so connects wait in its backlog until accepting is
// turned back on.
void ModuleSimulator::SetAccepting(bool accepting)
{
    std::lock_guard lock(mutex_);
    accepting_ = accepting;
}

void ModuleSimulator::SetCloseAfterReply(bool close)
{
    closeAfterReply_ = close;
}

// Held as a shared pointer to const so that Serve can keep playing a reply after it drops the
// lock, even if the reply is replaced or cleared meanwhile.
void ModuleSimulator::SetReply(const std::string& transaction, Reply reply)
{
    std::lock_guard lock(mutex_);
    scripted_[transaction] = std::make_shared<const Reply>(std::move(reply));
}

void ModuleSimulator::ClearReply(const std::string& transaction)
{
    std::lock_guard lock(mutex_);
    scripted_.erase(transaction);
}

// Requests of the transaction are counted from 1, and the n-th and every later one gets Silence.
// For n = 3, two are answered and the rest are not. An n of 0 or less lifts it, and each call
// restarts the count.
void ModuleSimulator::SilenceFrom(const std::string& transaction, int n)
{
    std::lock_guard lock(mutex_);
    if (n <= 0)
        silenced_.erase(transaction);
    else
        silenced_[transaction] = SilentRun{n, 0};
}

void ModuleSimulator::SetChangingValues(bool changing)
{
    std::lock_guard lock(mutex_);
    changingValues_ = changing;
}

void ModuleSimulator::SetConfiguration(std::string xml, size_t piece, bool emptyLastFrame)
{
    std::lock_guard lock(mutex_);
    configuration_ = std::move(xml);
    // A piece of 0 would split nothing, so it falls back to 4096-byte frames.
    configPiece_ = piece == 0 ? 4096 : piece;
    emptyLastFrame_ = emptyLastFrame;
}

void ModuleSimulator::SetEvents(std::vector<Event> events)
{
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

std::string ModuleSimulator::EventLogReply(const std::vector<Event>& events)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<eventLog>\n";
    for (const Event& e : events)
        xml += "  <messageData dateTime=\"" + Escape(e.dateTime) + "\" eventLevel=\"" + Escape(e.eventLevel) +
               "\" sourceID=\"" + Escape(e.sourceID) + "\" resourceID=\"" + Escape(e.resourceID) +
               "\" messageID=\"" + Escape(e.messageID) + "\" message=\"" + Escape(e.message) + "\"/>\n";
    return xml + "</eventLog>\n";
}

// Deterministic sample: the kind index is (i*7 + i/10) % 10, so i=0 gives 0, i=1 gives 7 and i=12
// gives 5. For i=2 the time is 28800 + 74 + 6 = 28880 s, shown as 08:01:20.262, because the
// milliseconds are 2*131 % 1000. The number in each message runs from 1 to 17.
std::vector<ModuleSimulator::Event> ModuleSimulator::SampleEvents(size_t count)
{
    struct Kind {
        const char* source;
        const char* resource;
        const char* level;
        const char* id;
        const char* message;   // %d: a number that changes from event to event
    };
    static const Kind kKinds[] = {
        {"MCP", "1", "INFO", "1001", "Module started, firmware 2.4.%d"},
        {"SNTP", "3", "INFO", "3001", "Time synchronised with 192.168.0.10, offset %d ms"},
        {"MMSClient", "10", "INFO", "4001", "IED RELAY%02d association established"},
        {"MMSClient", "10", "WARNING", "4002", "IED RELAY%02d did not answer, retrying"},
        {"IEC61850Z", "12", "INFO", "5001", "Report RELAY%02dLD0/LLN0.BRCB01 enabled"},
        {"IEC61850Z", "12", "ERROR", "5003", "GOOSE subscription RELAY%02d/GCB01 timed out"},
        {"TessoltBP", "2", "INFO", "2001", "CIP connection %d opened, RPI 20 ms"},
        {"TessoltBP", "2", "WARNING", "2004", "CIP connection %d closed by the controller"},
        {"SNTP", "3", "ERROR", "3002", "Time server 192.168.0.10 unreachable for %d s"},
        {"MCP", "1", "INFO", "1005", "Configuration current.xml loaded, %d tags"},
    };
    std::vector<Event> events;
    events.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const Kind& kind = kKinds[(i * 7 + i / 10) % (sizeof kKinds / sizeof kKinds[0])];
        long seconds = 8 * 3600 + static_cast<long>(i) * 37 + static_cast<long>(i % 5) * 3;
        char date[64];
        std::snprintf(date, sizeof date, "12/14/2026 %02ld:%02ld:%02ld.%03d", seconds / 3600 % 24,
                      seconds / 60 % 60, seconds % 60, static_cast<int>(i * 131 % 1000));
        char message[160];
        std::snprintf(message, sizeof message, kind.message, static_cast<int>(i % 17 + 1));
        events.push_back({date, kind.level, kind.source, kind.resource, kind.id, message});
    }
    return events;
}

void ModuleSimulator::SetDrivers(std::vector<Driver> drivers)
{
    std::lock_guard lock(mutex_);
    drivers_ = std::move(drivers);
}

void ModuleSimulator::SetValues(ValuesFunction values)
{
    std::lock_guard lock(mutex_);
    values_ = std::move(values);
}

// These values answer tag value requests, and settagvalue requests write here too.
void ModuleSimulator::SetTagValue(const std::string& tag, const std::string& value)
{
    std::lock_guard lock(mutex_);
    tags_[tag] = value;
}

// Fixed text. It includes an unnamed type, a repeated type name, names with escaped ampersands,
// register maps that name a tag absent from the tag list or lack a DataTag, and one negative
// DataTag.
std::string ModuleSimulator::TagConfiguration()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<DeviceConfig>
  <TagDB>
    <types>
      <!-- structured types -->
      <type n="DPS_1">
        <fld t="UBYTE" n="stVal" x="513"/>
        <fld t="UINT" n="q" x="512"/>
        <fld t="DATETIME" n="t" x="256"/>
      </type>
      <type>
        <fld t="INT" n="lost"/>
      </type>
      <type n="DPS_1">
        <fld t="BOOL" n="other"/>
      </type>
      <type n="MV_1">
        <fld t="REAL" n="mag"/>
        <fld t="UINT" n="q&amp;x"/>
        <fld t="DINT" d0="4" n="raw"/>
      </type>
    </types>
    <tags>
      <tag t="DPS_1" n="IED1$LD0$GGIO1$ST$Ind1"/>
      <tag t="MV_1" n="IED1$LD0$MMXU1$MX$A"/>
      <tag t="DPS_1" n="IED2$LD0$XCBR1$ST$Pos"/>
      <tag t="DPS_1" n="IED1$LD0$CSWI1$ST$Pos"/>
      <tag t="BOOL" n="Bool1" x="1"/>
      <tag t="BYTE" n="Byte1"/>
      <tag t="UBYTE" n="Ubyte1"/>
      <tag t="INT" n="Int1" x="4"/>
      <tag t="UINT" n="Uint1"/>
      <tag t="DINT" n="Dint1"/>
      <tag t="UDINT" n="Udint1"/>
      <tag t="REAL" n="Real1"/>
      <tag t="DREAL" n="Dreal1"/>
      <tag t="STRING" n="String1"/>
      <tag t="DATETIME" n="Datetime1"/>
      <tag t="SEMAPHONE" n="Semaphone1"/>
      <tag t="NOTYPE" n="Untyped1"/>
      <tag t="INT" n="_hidden"/>
      <tag t="INT" n="Bad&amp;Name"/>
      <tag t="STATUSModule" n="StatusModule" sg="c"/>
      <tag t="STATUSIEC61850ZBase" n="StatusIEC61850ZBase_Eth0" sg="c"/>
      <tag t="STATUSIEC61850ZNode" n="StatusIED1" sg="c"/>
    </tags>
  </TagDB>
  <Registers StartRegister="40001">
    <Map n="StatusModule" DataTag="7"/>
    <Map n="Missing" DataTag="9"/>
  </Registers>
  <Registers StartRegister="40011">
    <Map n="StatusIED1.nodeStatus" DataTag="-3"/>
    <Map n="Int1"/>
  </Registers>
  <TagMap datapath="IED1LD0/GGIO1$ST$Ind1">
    <TagMapData tagname="IED1$LD0$GGIO1$ST$Ind1" dataname="NONE"/>
    <TagMapData tagname="Uint1" dataname="stVal"/>
  </TagMap>
  <GooseDataSet tagname="Real1" datapath="IED1LD0/LLN0$GO$gcb1"/>
  <RptDataSet tagname="Dint1" mmsPath="IED1LD0/LLN0$BR$brcb1"/>
</DeviceConfig>
)";
}

// Omitted tags get no entry at all in value replies.
void ModuleSimulator::OmitTag(const std::string& tag, bool omit)
{
    std::lock_guard lock(mutex_);
    if (omit)
        omitted_.insert(tag);
    else
        omitted_.erase(tag);
}

// Delays queue first in, first out; each gettagsvalue reply consumes the front one as a pause
// before its bytes.
void ModuleSimulator::DelayTagsValue(int ms)
{
    std::lock_guard lock(mutex_);
    tagsDelays_.push_back(ms);
}

std::string ModuleSimulator::Uploaded() const
{
    std::lock_guard lock(mutex_);
    return uploaded_;
}

void ModuleSimulator::RefuseUpload(const std::string& message)
{
    std::lock_guard lock(mutex_);
    uploadRefusal_ = message;
}

std::vector<ModuleSimulator::Request> ModuleSimulator::Requests() const
{
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<std::string> ModuleSimulator::RequestTexts() const
{
    std::vector<std::string> texts;
    for (const auto& r : Requests())
        texts.push_back(r.bytes);
    return texts;
}

int ModuleSimulator::Connections() const
{
    std::lock_guard lock(mutex_);
    return connections_;
}

// changed_ is notified for every logged request; this returns false if the count is not reached
// within ms.
bool ModuleSimulator::WaitForRequests(size_t n, int ms) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return log_.size() >= n; });
}

int ModuleSimulator::RepliesDone() const
{
    std::lock_guard lock(mutex_);
    return repliesDone_;
}

bool ModuleSimulator::WaitForReplies(int n, int ms) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return repliesDone_ >= n; });
}

void ModuleSimulator::NoteReplyDone()
{
    std::lock_guard lock(mutex_);
    ++repliesDone_;
    changed_.notify_all();
}

// Also restarts connection numbering at 1. The per-code value counts and the gettagsvalue reply
// count are kept.
void ModuleSimulator::ClearLog()
{
    std::lock_guard lock(mutex_);
    log_.clear();
    connections_ = 0;
    repliesDone_ = 0;
}

ModuleSimulator::Reply ModuleSimulator::Text(const std::string& bytes)
{
    return {Piece(bytes)};
}

// A single Close step: Serve closes the connection without sending anything.
ModuleSimulator::Reply ModuleSimulator::CloseNow()
{
    return {Step{Step::Close, {}, 0}};
}

// Eight header bytes, four 16-bit fields low byte first, then the payload. For payload "abc" the
// total is 11, sent as 0x0B 0x00. totalOverride replaces the computed total.
std::string ModuleSimulator::Frame(uint16_t type, uint16_t flag, const std::string& payload,
                                   int totalOverride)
{
    uint16_t total = totalOverride >= 0 ? static_cast<uint16_t>(totalOverride)
                                        : static_cast<uint16_t>(payload.size() + 8);
    auto put = [](std::string& s, uint16_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    };
    std::string f;
    put(f, 0xDAFE);
    put(f, total);
    put(f, type);
    put(f, flag);
    return f + payload;
}

// Each piece is 1000 "<t/>" elements, 4000 bytes. Pieces are added until their bytes exceed the
// limit, and the root is never closed. For bytes = 10000 that gives 3 pieces, 12000 bytes.
ModuleSimulator::Reply ModuleSimulator::EndlessTags(size_t bytes)
{
    std::string piece;
    for (int i = 0; i < 1000; ++i)
        piece += "<t/>";
    Reply reply{Piece("<tagsdata>")};
    while ((reply.size() - 1) * piece.size() <= bytes)
        reply.push_back(Piece(piece));
    return reply;
}

// A type-1 frame with no payload comes first, then type-2 frames of at most piece bytes each.
// Example: 10000 bytes with piece 4096 gives frames of 4096, 4096 and 1808 bytes, the last one
// flagged 1. With emptyLastFrame every data frame has flag 0, and an extra empty frame carries the
// 1. Because of the do-while, empty xml still yields one empty data frame.
std::string ModuleSimulator::ConfigFrames(const std::string& xml, size_t piece, bool emptyLastFrame)
{
    std::string out = Frame(1, 0, "");
    size_t pos = 0;
    do {
        size_t n = std::min(piece, xml.size() - pos);
        bool last = !emptyLastFrame && pos + n >= xml.size();
        out += Frame(2, last ? 1 : 0, xml.substr(pos, n));
        pos += n;
    } while (pos < xml.size());
    if (emptyLastFrame)
        out += Frame(2, 1, "");
    return out;
}

// "trn=readconfig&x=1" gives "readconfig"; a request not starting with "trn=" gives an empty name.
std::string ModuleSimulator::TransactionName(const std::string& request)
{
    if (request.rfind("trn=", 0) != 0)
        return {};
    return request.substr(4, request.find('&') == std::string::npos ? std::string::npos
                                                                     : request.find('&') - 4);
}

// The key begins with '&', so the leading trn argument never matches. The value runs to the next
// '&': in "trn=t&driver=A&resource=3", Argument "resource" is "3".
std::string ModuleSimulator::Argument(const std::string& request, const std::string& name)
{
    std::string key = "&" + name + "=";
    size_t at = request.find(key);
    if (at == std::string::npos)
        return {};
    at += key.size();
    return request.substr(at, request.find('&', at) == std::string::npos
                                  ? std::string::npos
                                  : request.find('&', at) - at);
}

ModuleSimulator::Reply ModuleSimulator::BuiltInReply(const std::string& request)
{
    std::string name = TransactionName(request);
    // Holds mutex_ for the whole build, so Serve must call this only after it has released the
    // lock.
    std::lock_guard lock(mutex_);
    if (name == "testconnection")
        return Text("<?xml version=\"1.0\"?><testconnection status=\"ok\"/>");
    if (name == "readconfig")
        return Text(ConfigFrames(configuration_, configPiece_, emptyLastFrame_));
    if (name == "getrunningdrivers") {
        std::string xml = "<?xml version=\"1.0\"?>\n<runningdrivers>\n";
        for (const auto& d : drivers_)
            xml += "  <driver name=\"" + d.name + "\" resource=\"" + d.resource + "\"/>\n";
        return Text(xml + "</runningdrivers>\n");
    }
    if (name == "getdiagnostics") {
        std::string resource = Argument(request, "resource");
        std::string driver = Argument(request, "driver");
        std::string code = Argument(request, "diagcode");
        const Driver* found = nullptr;
        for (const auto& d : drivers_)
            if (d.resource == resource && d.name == driver)
                found = &d;
        // An unknown resource and driver pair gets an empty reply: no bytes are sent.
        if (!found)
            return {};
        if (code == "getindex") {
            std::string xml = "<getindex>\n";
            for (const auto& c : found->codes)
                xml += "  <diagcode code=\"" + c.code + "\" description=\"" + c.description + "\"/>\n";
            return Text(xml + "</getindex>\n");
        }
        // Incremented before use, so the first request for a driver and code passes count 1.
        int count = ++valueCounts_[driver + "/" + code];
        return Text(values_ ? values_(driver, code, count) : std::string());
    }
    if (name == "gettagsvalue" || name == "gettagvalue") {
        // Each "&tag=" or "&tag<index>=" argument names one tag; omitted names get no entry.
        std::string xml = "<?xml version=\"1.0\"?><tagsdata>";
        size_t at = 0;
        while ((at = request.find("&tag", at)) != std::string::npos) {
            at += 4;
            size_t digits = at;
            while (digits < request.size() && std::isdigit(static_cast<unsigned char>(request[digits])))
                ++digits;
            // "&tags=" and similar names without '=' after the digits are skipped; "&tag=" and
            // "&tag12=" are both taken.
            if (digits >= request.size() || request[digits] != '=')
                continue;
            at = digits + 1;
            std::string tag = request.substr(at, request.find('&', at) - at);
            if (omitted_.count(tag))
                continue;
            auto it = tags_.find(tag);
            std::string value = it != tags_.end() ? it->second : "0";
            // With changing values, an unset tag gets the gettagsvalue reply count plus its byte
            // sum mod 100. Tag "ab" sums to 195, giving 95, so on the third such reply (count 2)
            // it reads "97".
            if (it == tags_.end() && changingValues_) {
                unsigned sum = 0;
                for (unsigned char c : tag)
                    sum += c;
                value = std::to_string(tagsReplies_ + sum % 100);
            }
            xml += "<tag name=\"" + Escape(tag) + "\" value=\"" + Escape(value) + "\"/>";
        }
        // Only gettagsvalue advances this count and takes the queued delays; gettagvalue does
        // neither.
        if (name == "gettagsvalue")
            ++tagsReplies_;
        Reply reply = Text(xml + "</tagsdata>");
        if (name == "gettagsvalue" && !tagsDelays_.empty()) {
            reply.insert(reply.begin(), Pause(tagsDelays_.front()));
            tagsDelays_.erase(tagsDelays_.begin());
        }
        return reply;
    }
    if (name == "settagvalue") {
        tags_[Argument(request, "tag")] = Argument(request, "value");
        return Text("<?xml version=\"1.0\"?><settagvalue status=\"ok\"/>");
    }
    if (name == "geteventlogcache")
        return Text(EventLogReply(events_));
    return {};   // "shutdown" and anything unknown: no answer
}

// The first frame accepts the upload with flag 0, or refuses it with flag 1 and the message and
// ends there. Each later frame's total (bytes 2-3) must lie between 8 and 4104, which allows at
// most 4096 payload bytes. Each frame is acknowledged with an empty frame, and the upload ends
// after a frame with flag 1 or a read failing within 10 s.
void ModuleSimulator::ReceiveUpload(int fd)
{
    std::string refusal;
    {
        std::lock_guard lock(mutex_);
        uploaded_.clear();
        refusal = uploadRefusal_;
    }
    if (!SendAll(fd, Frame(2, refusal.empty() ? 0 : 1, refusal)) || !refusal.empty())
        return;
    for (;;) {
        char header[8];
        if (!ReadExactly(fd, header, 8, 10000, stop_))
            return;
        auto field = [&](int i) {
            return static_cast<uint16_t>(static_cast<unsigned char>(header[i]) |
                                         (static_cast<unsigned char>(header[i + 1]) << 8));
        };
        uint16_t total = field(2);
        uint16_t flag = field(6);
        if (total < 8 || total > 4104)
            return;
        std::string payload(total - 8u, '\0');
        if (!payload.empty() && !ReadExactly(fd, payload.data(), payload.size(), 10000, stop_))
            return;
        {
            std::lock_guard lock(mutex_);
            uploaded_ += payload;
        }
        if (!SendAll(fd, Frame(2, 0, "")) || flag == 1)
            return;
    }
}

// Example: "trn=gettagsvalue&count=2&tag1=a&tag2=b" holds two "&tag" arguments matching count 2,
// so it is complete.
bool ModuleSimulator::LooksComplete(const std::string& request)
{
    // The polled requests, which must not wait for more: a connection test, or a value request
    // holding as many tags as its count.
    if (request == "trn=testconnection")
        return true;
    if (TransactionName(request) != "gettagsvalue")
        return false;
    size_t tags = 0;
    for (size_t at = request.find("&tag"); at != std::string::npos; at = request.find("&tag", at + 4))
        ++tags;
    std::string count = Argument(request, "count");
    return !count.empty() && count == std::to_string(tags);
}

void ModuleSimulator::Serve(int fd, int number)
{
    bool closedAfterReply = false;
    while (!stop_) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buffer[8192];
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        std::string request(buffer, static_cast<size_t>(n));
        // A request is one send; pick up the rest of it should it arrive in pieces.
        while (!LooksComplete(request)) {
            pollfd q{fd, POLLIN, 0};
            if (poll(&q, 1, 5) <= 0)
                break;
            n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        std::string name = TransactionName(request);
        // Shared, not copied: a scripted reply may be a whole configuration download.
        std::shared_ptr<const Reply> scripted;
        {
            std::lock_guard lock(mutex_);
            log_.push_back({number, request});
            changed_.notify_all();
            if (auto it = scripted_.find(name); it != scripted_.end())
                scripted = it->second;
            // Silence wins over a scripted reply, and the request still counts toward the silence
            // even when a scripted reply exists.
            if (auto it = silenced_.find(name); it != silenced_.end() && ++it->second.seen >= it->second.from)
                scripted = std::make_shared<const Reply>(Silence());
        }
        // An upload ends without NoteReplyDone; the loop goes back to waiting on the same
        // connection.
        if (!scripted && name == "saveconfig") {
            ReceiveUpload(fd);
            continue;
        }
        if (!scripted)
            scripted = std::make_shared<const Reply>(BuiltInReply(request));
        const Reply& reply = *scripted;
        bool closed = false;
        for (const Step& step : reply) {
            if (step.kind == Step::Bytes) {
                if (!SendAll(fd, step.bytes)) {
                    closed = true;
                    break;
                }
            } else if (step.kind == Step::Delay) {
                // Sleeps in 5 ms slices so that Stop is not held up by a long pause.
                auto until = Clock::now() + std::chrono::milliseconds(step.ms);
                while (!stop_ && Clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            } else {
                closed = true;
                break;
            }
        }
        // After a close, the reply is counted only once the socket is closed, so a test waiting on
        // replies sees the connection already gone.
        if (closed || closeAfterReply_) {
            closedAfterReply = true;
            break;
        }
        NoteReplyDone();
    }
    close(fd);
    if (closedAfterReply)
        NoteReplyDone();
}

std::string UniqueLoopbackAddress()
{
    static std::atomic<int> counter{0};
    int pid = static_cast<int>(getpid());
    int n = counter++;
    return "127." + std::to_string(1 + (pid / 250) % 250) + "." + std::to_string(1 + pid % 250) +
           "." + std::to_string(1 + n % 250);
}
