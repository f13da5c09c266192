#pragma once
// The persistent transaction client: one TCP connection to the module's port, reused for every
// request to the same module, waiting synchronously for each reply. Text replies are complete by
// the rule of their kind; the configuration arrives as frames and is written to
// "current-<address>.xml" in the per-user folder.
#include "CDiagMsg.h"
#include "CDiagnosticClient.h"
#include "CNetSocket.h"
#include "XmlReplyGate.h"

#include <vector>

class CDiagnosticTcpClient : public CDiagnosticClient {
public:
    enum Kind {
        KindTestConnection = 1, KindRunningDrivers = 2, KindEventLogCache = 3, KindSetTagValue = 4,
        KindGetTagValue = 5, KindGetTagsValue = 6, KindReadConfig = 7, KindSaveConfig = 8,
        KindShutdown = 9
    };
    static constexpr long long kTextDeadlineMs = 60000;
    static constexpr long long kFileDeadlineMs = 300000;
    static constexpr size_t kTextCap = 16u << 20;
    static constexpr size_t kFileCap = 64u << 20;
    static constexpr size_t kReadAhead = 64u << 10;
    static constexpr size_t kWriteChunk = 256u << 10;

    // How the latest request ended.
    enum class Outcome { None, Completed, ConnectFailed, SendFailed, TimedOut, Failed, Quit };

    CDiagnosticTcpClient() = default;
    ~CDiagnosticTcpClient() override;
    CDiagnosticTcpClient(const CDiagnosticTcpClient&) = delete;
    CDiagnosticTcpClient& operator=(const CDiagnosticTcpClient&) = delete;

    int SetHost(const std::string& host);
    // Makes sure a live connection to the host is open; 0 or -1000.
    int Connect(const std::string& host);
    // Sends the request and, when asked, waits for its reply; true when it completed.
    bool SendRequest(int kind, const std::string& text, bool wait);
    // Reads what has arrived under the pending kind: -1 when nothing could be read, else 0.
    int OnReceiveData();
    // Reads the rest of the current frame: 0 when it is complete, -1 while it is not.
    int ReadFrame();
    // One frame of the download: 0, -1 (frame incomplete), -2 (file not created), -3 (write failed).
    int ReceiveConfigFrame();

    bool TestConnection(const std::string* host) override;
    void Close() override;
    int GetRunningDrivers(XmlDocPtr& doc) override;
    int GetEventLogCache(XmlDocPtr& doc) override;
    int SetTagValue(const std::string& tag, const std::string& value) override;
    int GetTagValue(const std::string& tag, XmlDocPtr& doc) override;
    int GetTagsValue(int count, const std::string& tagList, XmlDocPtr& doc) override;
    int ReadConfig(XmlDocPtr& doc) override;
    int SaveConfig(uint16_t crc16, const std::string& path) override;
    int Shutdown() override;

    const std::string& ReplyText() const { return reply_; }
    // Document parses of the text reply of the latest request: one once the gate found it whole.
    int ParseTries() const { return parses_; }
    // The overall time cap of a text reply (kTextDeadlineMs unless set).
    void SetTextDeadlineMs(long long ms) { textDeadlineMs_ = ms; }
    // The connect time-out and the wait for a reply's first bytes: the settings' time-out unless
    // set (0 sets it back).
    void SetTimeOutMs(int ms) { timeOutMs_ = ms; }
    int TimeOutMs() const;
    Outcome LastOutcome() const { return outcome_; }
    bool IsConnected() const { return socket_.IsConnected(); }
    // "<per-user folder>/current-<host>.xml"; empty when the host is not usable in a file name.
    std::string ConfigPath() const;

private:
    bool Wait(int firstWaitMs, long long deadlineMs);
    // Hands the new bytes of a text reply to the gate; builds the document once the reply is
    // complete. A reply the gate refuses, or that does not parse, is a protocol error.
    void FeedReply(const char* bytes, size_t size);
    int TakeDocument(XmlDocPtr& doc);
    void ResetForRequest();
    void DiscardDownload();
    bool AwaitAnswerFrame(long long deadlineMs);
    // Bytes of the current frame: what was read ahead first, then the socket.
    ssize_t Take(unsigned char* bytes, size_t size);
    // Writes the download bytes held back; false on a write error.
    bool FlushDownload();
    bool Refused();

    CNetSocket socket_;
    std::string reply_;
    XmlDocPtr replyDoc_;
    int pending_ = 0;
    CDiagMsg frame_;
    uint32_t received_ = 0;
    int downloadFd_ = -1;
    std::string downloadTemp_;
    size_t downloaded_ = 0;
    std::vector<unsigned char> pendingWrite_;
    std::vector<unsigned char> ahead_;
    size_t aheadPos_ = 0;
    size_t aheadEnd_ = 0;
    bool complete_ = false;
    bool protocolError_ = false;
    XmlReplyGate gate_;
    int parses_ = 0;
    long long textDeadlineMs_ = kTextDeadlineMs;
    int timeOutMs_ = 0;
    Outcome outcome_ = Outcome::None;
};

// The process-wide client.
CDiagnosticTcpClient& GetDiagnosticTcpClient();
