/*
 * Carries out the device commands on CMainDoc's state: adding IED files and tree groups, and
 * deleting a configured IED. AddIedFile reads a file once and compares it with the files already
 * registered, by file name and by IED names. It then registers an _ICD_FILES record and lets the
 * views list it. If the views set m_bIedImportRefused, the registration is undone. Deleting runs
 * through the document's DeleteIedDevice, which removes the IED's control types, tags and database
 * rows, and then CompactIedSlots moves the configured slots to the front. m_addedIedFileNames
 * guards against adding the same name twice, and every failed add takes its name back out.
 */
#include "DeviceOperations.h"

#include "CTQVTagsList.h"
#include "FileHelpers.h"
#include "OrvantaProfile.h"
#include "ProjectDatabase.h"
#include "SclFile.h"
#include "UiServices.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Tables with rows of one IED by "IEDName" ("IEDname" in some: SQLite ignores the case of names).
const char* const kIedTables[] = {"TAGs", "REPORTS", "GOOSE", "LDNAME"};

}  // namespace

void DeviceOperations::AddIedCommand()
{
    FileDialogRequest request;
    request.filter = kIedFileFilter;
    request.multiSelect = true;
    request.mustExist = true;
    std::vector<std::string> paths;
    // A cancelled dialog adds nothing. Each chosen path goes through AddIedFile on its own, so one
    // refused file does not stop the rest.
    if (!Ui().FileDialog(request, paths))
        return;
    for (const std::string& path : paths)
        AddIedFile(path);
}

void DeviceOperations::AddIedFile(const std::string& path)
{
    IDocumentViews* views = doc_.GetViews();
    // The flag is cleared before AddIedFileItems can set it, so a refusal left over from an
    // earlier add is not read.
    doc_.m_bIedImportRefused = false;
    const std::string treeText = views ? views->SelectedTreeGroupText() : std::string();

    const std::string fileName = GetFileNameFromPath(path);
    auto& added = doc_.m_addedIedFileNames;
    // The duplicate check compares only the file name, so the same name from another folder is
    // refused as well.
    if (std::find(added.begin(), added.end(), fileName) != added.end()) {
        ShowMessage(kFileExists, MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // The name is recorded before the checks, and each early return below removes it again.
    added.push_back(fileName);

    // Read once: the checks, the CRC and the project tree's access points share this document.
    SclFile file;
    const std::string readError = file.Load(path);
    // While the project has no IED files, a read error is not shown here, and the IsScl check
    // decides instead.
    if (!readError.empty() && !doc_.m_icdFiles.empty()) {
        ShowMessage(readError, MsgButtons::Ok, MsgIcon::Information);
        ForgetAddedName(fileName);
        return;
    }
    if (!file.IsScl()) {
        ShowMessage(Format(kNotSclFile, fileName.c_str()), MsgButtons::Ok, MsgIcon::Error);
        ForgetAddedName(fileName);
        return;
    }
    // The first file of a project skips the comparison.
    if (!doc_.m_icdFiles.empty() && !CheckAgainstProjectFiles(file.IedNames(), fileName)) {
        ForgetAddedName(fileName);
        return;
    }

    auto record = std::make_unique<CMainDoc::_ICD_FILES>();
    record->fileName = fileName;
    record->path = path;
    record->crc32 = file.CrcText();
    // The record joins a group only when the selected item is a group and not the root.
    if (!treeText.empty() && treeText != kTreeRootText) {
        record->group = treeText;
        record->inGroup = true;
    }
    // This pointer identifies exactly this record, so a refusal can erase it from m_icdFiles.
    const CMainDoc::_ICD_FILES* registered = record.get();
    doc_.m_icdFiles.push_back(std::move(record));

    if (views) {
        // Sharing is scoped to the AddIedFileItems call alone.
        SclFile::Sharing sharing(file);
        views->AddIedFileItems(path, fileName);
    }
    if (doc_.m_bIedImportRefused) {
        // The tree did not take the file: forget it, so that it can be added again once mended.
        ForgetAddedName(fileName);
        std::erase_if(doc_.m_icdFiles, [&](const auto& file) { return file.get() == registered; });
        return;
    }
    // IED names are remembered only after a successful add, so later adds compare against them.
    doc_.m_sclIedNames.Remember(file);
    doc_.SetModifiedAndUpdate();
}

bool DeviceOperations::CheckAgainstProjectFiles(const std::vector<std::string>& iedNames,
                                                const std::string& fileName)
{
    const std::unordered_set<std::string> newNames(iedNames.begin(), iedNames.end());
    bool sameNameAnswered = false;
    for (const auto& file : doc_.m_icdFiles) {
        if (file->fileName == fileName) {
            // Registered before this session (a project that was read): the same file again.
            if (!sameNameAnswered
                && ShowMessage(kSameFileName, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
                return false;
            sameNameAnswered = true;
            continue;
        }
        // A file that yields no IED names is compared by file name only.
        if (newNames.empty())
            continue;
        // Names are looked up by the resolved path, so the check still works when the stored path
        // no longer exists. The first clash stops the add.
        for (const std::string& name : doc_.m_sclIedNames.Names(ResolveStoredPath(file->path))) {
            if (newNames.count(name)) {
                ShowMessage(Format(kIedNotUnique, name.c_str()), MsgButtons::Ok, MsgIcon::Error);
                return false;
            }
        }
    }
    return true;
}

std::string DeviceOperations::ResolveStoredPath(const std::string& path) const
{
    // An existing path, or a project that has no path, is used as stored. Otherwise the project
    // folder's SCLFiles subfolder is tried first, then the folder itself, and the stored path is
    // the last fallback.
    if (FileExists(path) || doc_.GetProjectPath().empty())
        return path;
    const std::string folder = doc_.GetProjectFolder();
    const std::string name = GetFileNameFromPath(path);
    for (const std::string& candidate : {JoinInside(folder + "/SCLFiles", name), JoinInside(folder, name)})
        if (!candidate.empty() && FileExists(candidate))
            return candidate;
    return path;
}

void DeviceOperations::ForgetAddedName(const std::string& fileName)
{
    auto& added = doc_.m_addedIedFileNames;
    // The search runs from the back and erases the last copy. For {"a", "b", "a"}, forgetting "a"
    // removes the third entry. std::next(found).base() is the forward iterator to that element.
    auto found = std::find(added.rbegin(), added.rend(), fileName);
    if (found != added.rend())
        added.erase(std::next(found).base());
}

void DeviceOperations::AddGroup()
{
    if (IDocumentViews* views = doc_.GetViews())
        views->AddTreeGroup();
}

void DeviceOperations::DeleteDevice(DeviceKind kind)
{
    if (kind != DeviceKind::Ied)
        return;
    // The question is asked only when the profile has warnings turned on.
    if (OrvantaProfile::WarningsOn()
        && ShowMessage(kDeleteIed, MsgButtons::YesNo, MsgIcon::Warning) != MsgAnswer::Yes)
        return;
    doc_.DeleteIedDevice();
    if (IDocumentViews* views = doc_.GetViews())
        views->DeviceDeleted();
    doc_.SetModifiedAndUpdate();
}

void DeviceOperations::DeleteIedDevice()
{
    const IDocumentViews* views = doc_.GetViews();
    // With no views, id 0 is used as the current button id.
    const int currentId = views ? views->CurrentDeviceButtonId() : 0;
    // Only the first configured slot with that id is cleared, in this order: control types, tags,
    // database rows, then the slot is freed. CompactIedSlots runs even when no slot matched.
    for (auto& slot : doc_.m_iedSlots) {
        if (slot->controlId != currentId || slot->state != SlotState::Configured)
            continue;
        doc_.RemoveControlTypes(slot->sclIedName);
        doc_.RemoveRowsFromTagLists(slot->mappedRows);
        doc_.DeleteIedFromDatabase(slot->deviceName);
        slot->state = SlotState::Free;
        break;
    }
    CompactIedSlots();
}

void DeviceOperations::CompactIedSlots()
{
    auto& slots = doc_.m_iedSlots;
    // Buttons are collected in the old slot order and then handed out by index, so each button
    // stays in its place while slot contents move. For slots [C, F, C], the second configured slot
    // takes button 1 and id kFirstDeviceId + 1, and the freed slot takes button 2 and is hidden.
    std::vector<CDevButton*> buttons;
    for (const auto& slot : slots)
        buttons.push_back(slot->button);
    std::stable_partition(slots.begin(), slots.end(), [](const auto& slot) { return slot->state == SlotState::Configured; });

    IDocumentViews* views = doc_.GetViews();
    for (size_t i = 0; i < slots.size(); ++i) {
        CMainDoc::_IED_DEVICE& slot = *slots[i];
        if (slot.state != SlotState::Configured)
            slot = CMainDoc::_IED_DEVICE();  // a freed slot inherits nothing
        slot.controlId = CMainDoc::kFirstDeviceId + static_cast<int>(i);
        slot.button = buttons[i];
        if (views)
            views->ShowIedButton(slot.controlId, slot.state == SlotState::Configured);
    }
}

void DeviceOperations::RemoveRowsFromTagLists(const std::vector<CMainDoc::Row>& rows)
{
    for (const CMainDoc::Row& row : rows) {
        // Rows with fewer than two texts are skipped, because text 1 is the tag.
        if (row.size() < 2)
            continue;
        for (TagListId listId : CMainDoc::kTagListIds)
            while (doc_.TagList(listId)->RemoveTag(row[1])) {
            }
    }
    // Offsets and numbering are recalculated once, after all the removals.
    doc_.Class1Inputs().RecalculateOffsets();
    doc_.Class1Outputs().RecalculateOffsets();
    doc_.Class3Msgs().Renumber();
}

void DeviceOperations::DeleteIedFromDatabase(const std::string& iedName)
{
    const std::string path = ProjectDatabase::PathForProject(doc_.GetProjectPath());
    if (path.empty() || !FileExists(path) || iedName.empty())
        return;
    ProjectDatabase db;
    if (!db.Open(path, ProjectDatabase::OpenMode::Write)) {
        ShowMessage(Format("Error: The project database '%s' could not be opened (%s).",
                           GetFileNameFromPath(path).c_str(), db.LastError().c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
        return;
    }
    // m_pDatabase points at the open handle only while the transaction runs, and is set back to
    // null afterwards.
    doc_.m_pDatabase = db.Handle();
    db.RunTransaction("Deleting the rows of IED '" + iedName + "'", [&] {
        for (const char* table : kIedTables) {
            // Tables the database lacks are skipped. The first DELETE that fails makes the lambda
            // return false to RunTransaction, and ?1 is bound to iedName.
            if (db.TableExists(table)
                && !db.Execute(std::string("DELETE FROM ") + table + " WHERE IEDName = ?1", {iedName}))
                return false;
        }
        return true;
    });
    doc_.m_pDatabase = nullptr;
}
