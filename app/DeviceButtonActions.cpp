/*
 * Carries out the device-button actions on the document. SlotOf finds an IED slot by control id,
 * SelectDevice copies it into the selection, and EnsureProjectPath guards actions that need a
 * saved project. OpenMappingTool chains all three with a file check before it calls the mapping
 * hook. Every action reads its hook from GetNetworkViewHooks and stops early when that hook is
 * unset.
 */
#include "DeviceButtonActions.h"

#include "CMainDoc.h"
#include "FileHelpers.h"
#include "NetworkViewHooks.h"
#include "UiServices.h"

namespace {

// Linear search; nullptr when no slot has this control id, which each caller treats as nothing to
// do.
CMainDoc::_IED_DEVICE* SlotOf(CMainDoc& document, int controlId)
{
    for (auto& slot : document.m_iedSlots)
        if (slot->controlId == controlId)
            return slot.get();
    return nullptr;
}

}  // namespace

bool DeviceButtonActions::SelectDevice(CMainDoc& document, int currentId)
{
    const CMainDoc::_IED_DEVICE* slot = SlotOf(document, currentId);
    if (!slot)
        return false;
    document.m_selectedIedName = slot->deviceName;
    document.m_selectedIedGroup = slot->group;
    document.m_bSelectedIedInGroup = slot->inGroup;
    return slot->mappedRows.empty();
}

bool DeviceButtonActions::EnsureProjectPath(CMainDoc& document, const char* question, const char* refused,
                                            const char* saveCancelled)
{
    if (!document.GetProjectPath().empty())
        return true;
    if (ShowMessage(question, MsgButtons::OkCancel) != MsgAnswer::Ok) {
        ShowMessage(refused);
        return false;
    }
    const auto& saveAs = GetNetworkViewHooks().saveProjectAs;
    // A missing hook, a cancelled Save As and a save that still leaves no path all end with the
    // same saveCancelled box.
    if (!saveAs || !saveAs(document) || document.GetProjectPath().empty()) {
        ShowMessage(saveCancelled);
        return false;
    }
    return true;
}

bool DeviceButtonActions::OpenMappingTool(CMainDoc& document, int controlId)
{
    const auto& open = GetNetworkViewHooks().openMappingTool;
    // Both are checked before any prompt, so the user is not asked to save when the tool cannot
    // open anyway.
    if (!open || !SlotOf(document, controlId))
        return false;
    if (!EnsureProjectPath(document, ButtonTexts::kTagsNeedProject, ButtonTexts::kTagsRefused,
                           ButtonTexts::kTagsSaveCancelled))
        return false;
    // Save As may have rebuilt the records: look the slot up again.
    CMainDoc::_IED_DEVICE* slot = SlotOf(document, controlId);
    if (!slot)
        return false;
    if (!FileExists(slot->sclFilePath)) {
        if (ShowMessage(ButtonTexts::kIedFileMissing, MsgButtons::YesNo) != MsgAnswer::Yes)
            return false;
        const auto& relocate = GetNetworkViewHooks().relocateIedFile;
        const std::string moved = relocate ? relocate(document, slot->sclFilePath) : std::string();
        // Without the file the mapping tool has nothing to show.
        if (moved.empty() || !FileExists(moved))
            return false;
        // The relocated path is stored in the slot, so later opens find the file directly.
        slot->sclFilePath = moved;
    }
    SelectDevice(document, controlId);
    std::string path = slot->sclFilePath;
    // When the slot's file names another IED, the first project ICD file naming this device is
    // used instead; with no match the slot's own path stays.
    if (CMainDoc::ReadIedNameFromFile(path) != slot->deviceName) {
        for (const auto& file : document.m_icdFiles) {
            if (CMainDoc::ReadIedNameFromFile(file->path) == slot->deviceName) {
                path = file->path;
                break;
            }
        }
    }
    open(document, controlId, path, slot->deviceName);
    return true;
}

void DeviceButtonActions::DeleteIed(CMainDoc& document)
{
    document.DeleteDevice(DeviceKind::Ied);
    // Controller map rows are rebuilt only after the device is gone, then the tag map.
    RunHook(GetNetworkViewHooks().rebuildControllerMapRows, document);
    document.RebuildTagMap();
}

void DeviceButtonActions::OpenConnectionMapping(CMainDoc& document)
{
    const auto& open = GetNetworkViewHooks().openConnectionMapping;
    if (!open)
        return;
    // The source tag list is built only when the dialog hook exists.
    document.BuildSourceTagList();
    open(document);
}

void DeviceButtonActions::OpenGoosePublishing(CMainDoc& document)
{
    const auto& open = GetNetworkViewHooks().openGoosePublishing;
    if (!open)
        return;
    if (EnsureProjectPath(document, ButtonTexts::kGooseNeedsProject, ButtonTexts::kGooseRefused,
                          ButtonTexts::kGooseRefused))
        open(document);
}

