#pragma once
// A stand-in for the KVX38D-61850Z module's transaction port: a loopback TCP server that answers
// the bare "trn=..." requests with the texts and frames the module sends. Every reply can be
// scripted (exact bytes, pieces with delays, silence, a close), the listener can refuse or stop
// accepting, and every connection and request is logged with its exact bytes.
// Only loopback addresses (127.0.0.0/8) are accepted.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

class ModuleSimulator {
public:
    struct Step {
        enum Kind { Bytes, Delay, Close } kind = Bytes;
        std::string bytes;
        int ms = 0;
    };
    using Reply = std::vector<Step>;

    struct Request {
        int connection = 0;   // 1-based number of the connection it came on
        std::string bytes;
    };

    struct DiagCode {
        std::string code;          // as the module reports it, e.g. "iedstatus[3]"
        std::string description;
    };
    struct Driver {
        std::string resource;
        std::string name;
        std::vector<DiagCode> codes;
    };
    // One event of the module's cached event log ("geteventlogcache").
    struct Event {
        std::string dateTime;
        std::string eventLevel;
        std::string sourceID;
        std::string resourceID;
        std::string messageID;
        std::string message;
    };
    // Values reply of one diagnostic code: (driver, code as requested, how often asked) -> XML.
    using ValuesFunction =
        std::function<std::string(const std::string& driver, const std::string& code, int count)>;

    // Port 0 picks a free port; Port() tells which.
    explicit ModuleSimulator(std::string address = "127.0.0.1", int port = 0);
    ~ModuleSimulator();
    ModuleSimulator(const ModuleSimulator&) = delete;
    ModuleSimulator& operator=(const ModuleSimulator&) = delete;

    // Binds, listens and starts serving; false (with the reason in Error()) when that fails.
    bool Start();
    void Stop();
    const std::string& Address() const { return address_; }
    int Port() const { return port_; }
    const std::string& Error() const { return error_; }

    // A reply for every request of that transaction name, in place of the built-in one.
    void SetReply(const std::string& transaction, Reply reply);
    void ClearReply(const std::string& transaction);
    // Requests of that transaction go unanswered from the n-th on, counted from this call (1: from
    // the next one); 0 answers them again.
    void SilenceFrom(const std::string& transaction, int n);
    // Listener closed (connections refused) or open again on the same port.
    bool SetRefusing(bool refusing);
    // Listener open but connections are never accepted (they wait in the backlog).
    void SetAccepting(bool accepting);
    // Close each connection after its first reply.
    void SetCloseAfterReply(bool close);

    // Module content behind the built-in replies.
    void SetConfiguration(std::string xml, size_t piece = 4096, bool emptyLastFrame = false);
    void SetDrivers(std::vector<Driver> drivers);
    void SetValues(ValuesFunction values);
    // The "gettagsvalue" table: a value per poll name (unknown names answer "0"); an omitted
    // name gets no entry in the reply.
    void SetTagValue(const std::string& tag, const std::string& value);
    void OmitTag(const std::string& tag, bool omit = true);
    // The next "gettagsvalue" replies each wait that long first, one delay per reply.
    void DelayTagsValue(int ms);
    // Names without a set value answer a number that grows with every "gettagsvalue" reply, in
    // place of "0".
    void SetChangingValues(bool changing);
    // A module configuration with structured types, the basic types, groups, status tags and
    // register maps, as the tag database reads it.
    static std::string TagConfiguration();
    // The cached event log, oldest first (empty unless set).
    void SetEvents(std::vector<Event> events);
    // The "geteventlogcache" reply of those events.
    static std::string EventLogReply(const std::vector<Event>& events);
    // count events as a running module logs them, oldest first.
    static std::vector<Event> SampleEvents(size_t count);
    // Bytes of the last upload ("saveconfig") and whether its frames were all accepted.
    std::string Uploaded() const;
    void RefuseUpload(const std::string& message);

    std::vector<Request> Requests() const;
    std::vector<std::string> RequestTexts() const;
    int Connections() const;
    // Waits until at least n requests were logged; false after ms.
    bool WaitForRequests(size_t n, int ms) const;
    void ClearLog();
    // Scripted or built-in replies finished (sent to the end or cut by the peer, and their connection closed when the reply
    // closes it); WaitForReplies waits until at least n, false after ms.
    int RepliesDone() const;
    bool WaitForReplies(int n, int ms) const;

    // Reply builders.
    static Reply Text(const std::string& bytes);
    static Reply Silence() { return {}; }
    static Reply CloseNow();
    static Step Piece(const std::string& bytes) { return Step{Step::Bytes, bytes, 0}; }
    static Step Pause(int ms) { return Step{Step::Delay, {}, ms}; }
    // One frame: 8-byte little-endian header (magic 0xDAFE, total, type, flag) and payload.
    static std::string Frame(uint16_t type, uint16_t flag, const std::string& payload,
                             int totalOverride = -1);
    // A "tagsdata" reply that never closes its root: after the start tag, pieces of 4000 bytes
    // that each end in ">", more than `bytes` in all.
    static Reply EndlessTags(size_t bytes);
    // The frames of a configuration download (start frame, data frames of at most piece bytes).
    static std::string ConfigFrames(const std::string& xml, size_t piece, bool emptyLastFrame);

    // The transaction name of a request ("trn=getdiagnostics&..." -> "getdiagnostics").
    static std::string TransactionName(const std::string& request);
    // Value of one "&name=value" argument ("" when absent).
    static std::string Argument(const std::string& request, const std::string& name);

private:
    void AcceptLoop();
    static bool LooksComplete(const std::string& request);
    void Serve(int fd, int number);
    Reply BuiltInReply(const std::string& request);
    void ReceiveUpload(int fd);
    bool OpenListener();
    void NoteReplyDone();

    std::string address_;
    int port_;
    std::string error_;
    int listenFd_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> accepting_{true};
    std::atomic<bool> closeAfterReply_{false};
    std::thread acceptThread_;
    std::vector<std::thread> connectionThreads_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, std::shared_ptr<const Reply>> scripted_;
    std::vector<Request> log_;
    int connections_ = 0;
    int repliesDone_ = 0;
    std::string configuration_;
    size_t configPiece_ = 4096;
    bool emptyLastFrame_ = false;
    std::vector<Driver> drivers_;
    ValuesFunction values_;
    std::map<std::string, int> valueCounts_;
    std::map<std::string, std::string> tags_;
    std::set<std::string> omitted_;
    std::vector<int> tagsDelays_;
    bool changingValues_ = false;
    int tagsReplies_ = 0;
    struct SilentRun {
        int from = 0;
        int seen = 0;
    };
    std::map<std::string, SilentRun> silenced_;
    std::vector<Event> events_;
    std::string uploaded_;
    std::string uploadRefusal_;
};

// A loopback address of its own for each call in this process (127.x.y.z from the process id and
// a counter), so simulators of tests that run in parallel never share an address.
std::string UniqueLoopbackAddress();
