/*
 * Decides how devices and files dropped on the network view enter the document. DropDeviceOnView
 * checks the IED limit or the controller count, then PlaceDroppedDevice routes to PlaceIed or
 * PlaceController. Those fill a free slot, mark the document modified and run the import or
 * rebuild hook.
 */
#include "PlaceDroppedDevice.h"

#include "CButtonSTState.h"
#include "CMainDoc.h"
#include "DeviceDragPayload.h"
#include "FileHelpers.h"
#include "NetworkViewHooks.h"
#include "OrvantaProfile.h"
#include "UiServices.h"

#include <algorithm>

namespace {

int PlaceIed(CMainDoc& document, const std::string& group, bool inGroup, const std::string& sclFilePath,
             const CConnectedAP& accessPoint)
{
    const std::string& name = accessPoint.ied.name;
    // A non-empty refusal text means the name failed a rule; the text is shown as the reason.
    if (const char* refusal = IedNameRefusal(name); *refusal) {
        ShowMessage(refusal);
        return -1;
    }
    // Every slot is looked at for the name, not only those before the first free one.
    for (const auto& slot : document.m_iedSlots) {
        if (slot->deviceName == name) {
            ShowMessage(DropTexts::kInUse, MsgButtons::Ok, MsgIcon::Warning);
            return -1;
        }
    }
    auto free = std::find_if(document.m_iedSlots.begin(), document.m_iedSlots.end(),
                             [](const auto& slot) { return slot->state == SlotState::Free; });
    // With no free slot the views are redrawn and nothing is placed, without a message.
    if (free == document.m_iedSlots.end()) {
        if (IDocumentViews* views = document.GetViews())
            views->UpdateAllViews();
        return -1;
    }
    CMainDoc::_IED_DEVICE& slot = **free;
    slot.state = SlotState::Configured;
    slot.sclFilePath = sclFilePath;
    slot.group = group;
    slot.inGroup = inGroup;
    slot.deviceName = name;
    slot.sclIedName = name;
    slot.manufacturer = accessPoint.ied.manufacturer;
    slot.ipAddress = accessPoint.ip;
    slot.subnetMask = accessPoint.subnet;
    slot.gateway = accessPoint.gateway;
    slot.apTitle = accessPoint.apTitle;
    slot.aeQualifier = accessPoint.aeQualifier;
    slot.psel = accessPoint.psel;
    slot.ssel = accessPoint.ssel;
    slot.tsel = accessPoint.tsel;
    const int controlId = slot.controlId;
    document.SetModifiedAndUpdate();
    const NetworkViewHooks& hooks = GetNetworkViewHooks();
    // Only an IED dropped into a group is imported into the project database.
    if (!group.empty() && hooks.importIedToDatabase)
        hooks.importIedToDatabase(document, group, accessPoint.gseAddresses, name);
    return controlId;
}

int PlaceController(CMainDoc& document, DeviceKind kind)
{
    if (document.m_plcDevices.empty())
        return -1;
    // Only the first controller device is ever filled; when it is taken, nothing is placed.
    CMainDoc::CPLC_Device& device = *document.m_plcDevices.front();
    if (device.state != SlotState::Free)
        return -1;
    device.state = SlotState::Configured;
    device.kind = kind;
    // The name is "ControlLogix" whatever kind was dropped.
    device.name = "ControlLogix";
    document.SetModifiedAndUpdate();
    if (const auto& rebuild = GetNetworkViewHooks().rebuildControllerMapRows)
        rebuild(document);
    return device.id;
}

}  // namespace

int PlaceDroppedDevice(CMainDoc& document, DeviceKind kind, const std::string& group, bool inGroup,
                       const std::string& sclFilePath, const CConnectedAP* accessPoint)
{
    // Set before any check, so it stays true even when the drop places nothing.
    document.m_bMappings = true;
    if (kind == DeviceKind::Ied)
        return accessPoint ? PlaceIed(document, group, inGroup, sclFilePath, *accessPoint) : -1;
    return PlaceController(document, kind);
}

int CountShownDevices(const CMainDoc& document, DeviceKind kind)
{
    if (kind == DeviceKind::Ied)
        return document.CountDevices(DeviceKind::Ied);
    // Controllers count only when Configured; free devices are skipped.
    return static_cast<int>(std::count_if(document.m_plcDevices.begin(), document.m_plcDevices.end(),
                                          [](const auto& device) { return device->state == SlotState::Configured; }));
}

int DropDeviceOnView(CMainDoc& document, const DeviceDragPayload& payload)
{
    if (payload.kind == DeviceKind::Ied) {
        // Refused once the configured IEDs reach the profile's limit: with a limit of 8, the ninth
        // drop shows the box.
        if (CountShownDevices(document, DeviceKind::Ied) >= OrvantaProfile::MaxNoIec()) {
            ShowMessage(DropTexts::kMaxIeds, MsgButtons::Ok, MsgIcon::Warning);
            return -1;
        }
        return PlaceDroppedDevice(document, DeviceKind::Ied, payload.group, payload.inGroup, payload.sclFilePath,
                                  &payload.accessPoint);
    }
    if (IsControllerModel(payload.kind)) {
        if (CountShownDevices(document, payload.kind) > 2)
            return -1;
        return PlaceDroppedDevice(document, payload.kind, std::string(), false, std::string(), nullptr);
    }
    return -1;
}

void OpenDroppedFiles(CMainDoc& document, const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    const std::string& path = paths.front();
    // Extensions are tested on the first path only; the ".cfg" result tells OpenProjectFile which
    // kind of project file it is.
    if (HasExtension(path, ".scd") || HasExtension(path, ".icd") || HasExtension(path, ".cid"))
        document.AddIedFile(path);
    else
        document.OpenProjectFile(path, HasExtension(path, ".cfg"));
}
