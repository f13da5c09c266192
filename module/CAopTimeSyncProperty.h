#pragma once
// The "Time Synch" page of the module Properties dialog: VLAN, PTP, TLV, UTC offset and, behind
// Ctrl+Shift, the NTP client settings. All values are texts of the document.
#include <string>
#include <vector>

class CMainDoc;

class CAopTimeSyncProperty {
public:
    static constexpr const char* kDefaultNtpServer = "192.168.0.250";
    static constexpr int kUtcZeroIndex = 12;   // "UTC+00:00"

    // Reads the document and fills the UTC offsets. An empty NTP server address is set to the
    // default in the document at once (it stays when the dialog is cancelled).
    explicit CAopTimeSyncProperty(CMainDoc& document);

    // Builds the 27 UTC offset labels and values and selects the document's offset by exact
    // text, or "UTC+00:00" when it is none of them.
    void FillUtcOffsets();
    const std::vector<std::string>& UtcLabels() const { return utcLabels_; }
    const std::vector<std::string>& UtcValues() const { return utcValues_; }

    // Typing filters: the text to keep in the edit (an erased text is "").
    static std::string FilterVlanId(const std::string& text);       // 1 to 4094
    static std::string FilterVlanPriority(const std::string& text); // up to 7
    static std::string FilterDomainNumber(const std::string& text); // up to 255
    // Store the edit's text after its filter; return what the edit is to hold.
    const std::string& TypeVlanId(const std::string& text) { return vlanId = FilterVlanId(text); }
    const std::string& TypeVlanPriority(const std::string& text) { return vlanPriority = FilterVlanPriority(text); }
    const std::string& TypeDomainNumber(const std::string& text) { return domainNumber = FilterDomainNumber(text); }

    // A key that went down, with the modifiers held before it. Shift while Ctrl is held, or Ctrl
    // while Shift is held, flips the NTP controls; true when they flipped.
    enum class Key { Shift, Control, Other };
    bool KeyDown(Key key, bool controlHeld, bool shiftHeld);
    bool NtpHidden() const { return ntpHidden_; }

    // Stores every value in the document, empty numbers as their defaults. Always true.
    bool SaveTimeSync();

    bool vlanEnable = false;
    std::string vlanId;
    std::string vlanPriority;
    std::string domainNumber;
    bool alternateTlv = false;
    int organizationSubtypeIndex = 0;   // 0: "1", 1: "2"
    int utcIndex = kUtcZeroIndex;
    std::string ntpServerAddress;
    std::string ntpUpdateMinutes;

private:
    CMainDoc& doc_;
    std::vector<std::string> utcLabels_;
    std::vector<std::string> utcValues_;
    bool ntpHidden_ = true;
};
