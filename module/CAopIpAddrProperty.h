#pragma once
// The "Connections" page of the module Properties dialog: the RPIs (ms) of the module's CIP
// connections, kept as typed.
#include <string>

class CMainDoc;

class CAopIpAddrProperty {
public:
    static constexpr const char* kHighOutOfRange = "High Priority RPI is out of permissible range (4ms to 9,999ms).";
    static constexpr const char* kNormalOutOfRange =
        "Normal Priority RPI is out of permissible range (100ms to 9,999ms).";

    explicit CAopIpAddrProperty(CMainDoc& document);

    // The typing filter of the High and Normal Priority edits: a text whose value is above 9999
    // becomes empty; any other text stays.
    static std::string FilterTyped(const std::string& text);
    // Stores the edit's text after the typing filter; returns what the edit is to hold.
    const std::string& TypeHighRpi(const std::string& text) { return highRpi = FilterTyped(text); }
    const std::string& TypeNormalRpi(const std::string& text) { return normalRpi = FilterTyped(text); }

    // Checks High Priority (4 to 9999) and Normal Priority (100 to 9999); the first one out of
    // range is reported and false returned with nothing stored. Otherwise all three RPIs are
    // stored in the document as typed.
    bool ValidateAndSave();

    std::string highRpi;
    std::string normalRpi;
    std::string reservedRpi;   // its edit is hidden

private:
    CMainDoc& doc_;
};
