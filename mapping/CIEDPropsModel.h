#pragma once
// The "61850 Properties" dialog of one IED slot without its windows: the General page's texts,
// the network-editing state, the checks of OK and the order in which OK applies the pages.
#include "CMainDoc.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

// What a page's apply did: nothing to apply, applied, or failed (the dialog stays open).
enum class PageApplyResult { Unchanged, Saved, Failed };

class CIEDPropsModel {
public:
    static constexpr const char* kTitle = "61850 Properties";
    static constexpr std::array<const char*, 3> kTabCaptions = {"General", "Detailed", "Security"};

    static constexpr std::size_t kNameLimit = 40;
    static constexpr std::size_t kCommentLimit = 256;
    static constexpr std::size_t kScanDelayLimit = 5;
    static constexpr std::size_t kPingLimit = 3;
    static constexpr const char* kScanDelayShownWhenEmpty = "2";
    static constexpr const char* kPingShownWhenEmpty = "12";

    static constexpr const char* kScanDelayOutOfRange = "Error: MMS Scan Delay value is out of range.";
    static constexpr const char* kPingOutOfRange = "Error: MMS Ping value is out of range.";
    static constexpr const char* kNetworkWarning =
        "WARNING: Changing the network settings does not change those in the associated CID or of the "
        "device it describes.";
    static constexpr const char* kEditNetwork = "Edit Network Settings";
    static constexpr const char* kCommitNetwork = "Commit Network Settings";

    // The General page's texts as shown and typed.
    struct Fields {
        std::string deviceName;
        std::string ipAddress;
        std::string subnetMask;
        std::string gateway;
        std::string comment;
        std::string iscanDly;
        std::string mmsPing;
    };

    // The slot of this control id (the current device button's); without one the dialog has
    // nothing to show.
    CIEDPropsModel(CMainDoc& document, int controlId);

    bool HasSlot() const { return slot_ != nullptr; }
    CMainDoc& Document() { return doc_; }
    Fields general;
    // The device name when the dialog opened: the IED of the Security page.
    const std::string& OpenedName() const { return openedName_; }
    // The Detailed page's "Device File:".
    std::string DeviceFile() const;

    bool IsNetworkEditing() const { return networkEditing_; }
    const char* NetworkButtonText() const { return networkEditing_ ? kCommitNetwork : kEditNetwork; }
    // The network button: switching on shows the warning; switching off stores the three
    // addresses in the slot at once and marks the document modified.
    void ToggleNetworkEditing();

    // OK's checks: MMS Scan Delay, MMS Ping, then a changed device name. The first refusal is
    // shown in a box; false then, and nothing was stored.
    bool CheckValues() const;
    // CGeneral1::ApplyChanges: the texts into the slot (the comment cut to its first 256
    // characters); true when any value changed, the document is then modified and its views updated.
    bool ApplyChanges();
    // CMyTabCtrl1::SavePages: under the wait cursor General, then the Security page's apply
    // (none: nothing to apply). The Detailed page has nothing to apply.
    PageApplyResult SavePages(const std::function<PageApplyResult()>& applySecurity);

    // A text read as a decimal number; a text that is no number counts as 0.
    static long ReadNumber(const std::string& text);

private:
    const char* NameRefusal() const;

    CMainDoc& doc_;
    CMainDoc::_IED_DEVICE* slot_ = nullptr;
    std::string openedName_;
    bool networkEditing_ = false;
};
