#pragma once
// What a device dragged onto the network view carries: the project tree puts it on the drag as
// data of the format kFormat, the view reads it back and places the device.
//
// Encoding: UTF-8 text, one field a line, "<key>\t<value>\n", in any order; in values "\\",
// "\t" and "\n" stand for a backslash, a tab and a line feed. Keys:
//   kind          4 = IED, 7 = ControlLogix, 8 = CompactLogix, 9 = 1756-L85E controller (required)
//   group         group name ("" when the IED is not in a group)
//   inGroup       0 or 1
//   sclFilePath   full path of the IED's SCL file
//   iedName, manufacturer, type, desc           the SCL "IED" element's attributes
//   ip, subnet, gateway, apTitle, aeQualifier, psel, ssel, tsel   the access point's addresses
//   gse           "<IED name>\t<control block name>\t<MAC address>" (one line per entry)
// Unknown keys are ignored, so that the format can grow.
#include "CConnectedAP.h"
#include "ProjectCodes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct DeviceDragPayload {
    static constexpr const char* kFormat = "application/x-orvanta-device";

    DeviceKind kind = DeviceKind::None;
    std::string group;
    bool inGroup = false;
    std::string sclFilePath;
    // An IED's access point with its IED; empty for a controller.
    CConnectedAP accessPoint{CIED(), "", "", "", "", "", "", "", "", {}};

    // An IED of the project tree: its file, its access point and its group.
    static DeviceDragPayload ForIed(const std::string& sclFilePath, const CConnectedAP& accessPoint,
                                    const std::string& group, bool inGroup);
    static DeviceDragPayload ForController(DeviceKind kind);

    std::string Encode() const;
    // Nothing when the text has no valid kind or a line without a tab.
    static std::optional<DeviceDragPayload> Decode(const std::string& text);

private:
    // The text fields by key.
    std::vector<std::pair<const char*, std::string*>> TextFields();
};
