#pragma once
// The rules for devices and files dropped on the network view.
#include "CConnectedAP.h"
#include "IedNameRules.h"
#include "ProjectCodes.h"

#include <string>
#include <vector>

class CMainDoc;
struct DeviceDragPayload;

namespace DropTexts {
inline constexpr const char* kNameTooLong = IedNameTexts::kNameTooLong;
inline constexpr const char* kNameNotLetter = IedNameTexts::kNameNotLetter;
inline constexpr const char* kReservedName = IedNameTexts::kReservedName;
inline constexpr const char* kInUse = IedNameTexts::kInUse;
inline constexpr const char* kMaxIeds = "The maximum number of IED devices has been reached.";
}  // namespace DropTexts

// Places a dropped device. Ied: the IED of the access point goes into the first free IED slot
// (after the name checks, each refusal told in a box); a controller model: the first controller device
// takes that kind when it is free. Result: the control id of the slot or device used, -1 when
// nothing was placed.
int PlaceDroppedDevice(CMainDoc& document, DeviceKind kind, const std::string& group, bool inGroup,
                       const std::string& sclFilePath, const CConnectedAP* accessPoint);

// Configured IED slots (Ied) or controller devices (any other kind).
int CountShownDevices(const CMainDoc& document, DeviceKind kind);

// A device dragged from the project tree and dropped on the view: refused with a box when every
// IED slot of the profile's "MaxNoIEC" is taken, ignored when more than two controllers are
// configured; otherwise placed. Result as PlaceDroppedDevice.
int DropDeviceOnView(CMainDoc& document, const DeviceDragPayload& payload);

// Files dropped from the desktop: only the first counts. An SCL file (".scd", ".icd", ".cid") is
// added to the project as an IED file; any other file is opened as a project (a ".cfg" asking
// for its folder).
void OpenDroppedFiles(CMainDoc& document, const std::vector<std::string>& paths);
