#pragma once
// The diagnostics client of the diagnostics tree: the module's running drivers, a driver's index
// of diagnostic codes and the values of one code, each over a short connection of its own.
#include <string>
#include <utility>
#include <vector>

class CTQVDiagnostics {
public:
    struct _DIAG_CODE {
        std::string code;          // as the module wrote it, bracket suffix included
        std::string description;
    };
    struct _DIAG_NODE {
        std::string id;
        std::string label;
        std::string value;
        std::string valueText;
        std::vector<_DIAG_NODE> children;
    };
    // Nesting levels of a values reply below its root; a deeper reply is not readable.
    static constexpr int kMaxNodeDepth = 32;
    using DriverList = std::vector<std::pair<std::string, std::string>>;   // (resource, name)

    virtual ~CTQVDiagnostics() = default;

    void SetHost(const std::string& host) { host_ = host; }
    bool HasHost() const { return !host_.empty(); }
    const std::string& Host() const { return host_; }
    // The latest transaction could not open its connection.
    bool ConnectFailed() const { return connectFailed_; }

    // The short transport against this client's host; a connection that cannot be opened is
    // reported ("Error: Connection failed.\n") and marked. True when any reply text arrived.
    virtual bool Transact(const std::string& request, std::string& reply, const std::string& endMarker);
    bool GetRunningDrivers(DriverList& drivers);
    bool GetDiagIndex(const std::string& resource, const std::string& driver,
                      std::vector<_DIAG_CODE>& codes);
    bool GetDiagnostics(const std::string& resource, const std::string& driver,
                        const std::string& code, std::vector<_DIAG_NODE>& nodes);

    // Reply readers and the end marker of a values request.
    static void ReadRunningDrivers(const std::string& reply, DriverList& drivers);
    static void ReadDiagIndex(const std::string& reply, std::vector<_DIAG_CODE>& codes);
    static bool ParseDiagnosticsReply(const std::string& reply, std::vector<_DIAG_NODE>& nodes);
    static std::string EndMarkerFor(const std::string& code);
    // Text from the module that goes back into a request: no "&", "=", NUL or control character.
    static bool IsSafeRequestText(const std::string& text);

private:
    std::string host_;
    bool connectFailed_ = false;
};
