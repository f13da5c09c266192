/*
 * Models the project tree view without any window. Items live in items_ at index id - 1, so ids
 * are never reused and a deleted item leaves a null slot. Group folders, SCL files and their IEDs
 * go under the fixed iec_ node, each IED item owning a copy of its SCD_IED record. Records point
 * at CConnectedAP objects owned by accessPoints_, which PruneAccessPoints trims to those still
 * referenced by items or by typeCheck_. Project data lives in doc_, and each change to the tree
 * ends with Notify.
 */
#include "CFileViewCore.h"

#include "CMainDoc.h"
#include "FileHelpers.h"
#include "LoadIedFromScl.h"
#include "MappingTables.h"
#include "ProjectDatabase.h"
#include "Process.h"
#include "UiServices.h"

#include <algorithm>
#include <set>

namespace {

MsgAnswer TreeMessage(const std::string& text, MsgButtons buttons = MsgButtons::Ok)
{
    return Ui().MessageBox(text, TreeTexts::kCaption, buttons, MsgIcon::Warning);
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool IsSclFile(const std::string& path)
{
    return HasExtension(path, ".scd") || HasExtension(path, ".icd") || HasExtension(path, ".cid");
}

void ForgetFirst(std::vector<std::string>& names, const std::string& name)
{
    // Removes only the first equal name, so duplicates keep one entry per removal.
    auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        names.erase(found);
}

}  // namespace

CFileViewCore::CFileViewCore(CMainDoc& document) : doc_(document)
{
    // Parent 0 has no item, so the root is linked nowhere and gets id 1.
    root_ = Insert(0, TreeTexts::kRootText, kFolderImage);
    Get(root_)->bold = true;
    family_ = Insert(root_, TreeTexts::kFamilyText, kFolderImage);
    model_ = Insert(family_, TreeTexts::kModelText, kControllerImage);
    iec_ = Insert(root_, TreeTexts::kIecText, kFolderImage);
    // The model node is not expanded here.
    for (int id : {root_, family_, iec_})
        Get(id)->expanded = true;
}

CFileViewCore::~CFileViewCore() = default;

const CFileViewCore::Item* CFileViewCore::Find(int id) const
{
    // Ids start at 1; ids past the end and deleted slots both give null.
    if (id <= 0 || id > static_cast<int>(items_.size()))
        return nullptr;
    return items_[id - 1].get();
}

CFileViewCore::Item* CFileViewCore::Get(int id)
{
    return const_cast<Item*>(Find(id));
}

int CFileViewCore::FindByText(const std::string& text) const
{
    // Depth-first from the root. Children go on the stack reversed so the first child is visited
    // first, which gives the first match in tree order, or 0.
    std::vector<int> stack{root_};
    while (!stack.empty()) {
        const Item* item = Find(stack.back());
        stack.pop_back();
        if (item->text == text)
            return item->id;
        stack.insert(stack.end(), item->children.rbegin(), item->children.rend());
    }
    return 0;
}

void CFileViewCore::Select(int id)
{
    selected_ = Find(id) ? id : 0;
}

void CFileViewCore::SetExpanded(int id, bool expanded)
{
    if (Item* item = Get(id))
        item->expanded = expanded;
}

void CFileViewCore::Notify() const
{
    if (changed_)
        changed_();
}

int CFileViewCore::Insert(int parent, const std::string& text, int image, std::unique_ptr<SCD_IED> record)
{
    auto item = std::make_unique<Item>();
    // Ids follow the vector size, so they only grow; an item with no live parent is not linked
    // into any children list.
    item->id = static_cast<int>(items_.size()) + 1;
    item->parent = parent;
    item->text = text;
    item->image = image;
    item->record = std::move(record);
    const int id = item->id;
    items_.push_back(std::move(item));
    if (Item* owner = Get(parent))
        owner->children.push_back(id);
    return id;
}

void CFileViewCore::DeleteChildren(int id)
{
    Item* item = Get(id);
    if (!item)
        return;
    // Copied because DeleteItem erases each child from this list while it runs.
    const std::vector<int> children = item->children;
    for (int child : children)
        DeleteItem(child);
}

void CFileViewCore::DeleteItem(int id)
{
    Item* item = Get(id);
    if (!item)
        return;
    // Children go first. Then the item leaves its parent's list, a selection on it moves to the
    // parent, and its slot is emptied rather than erased so other ids stay valid.
    DeleteChildren(id);
    if (Item* parent = Get(item->parent))
        std::erase(parent->children, id);
    if (selected_ == id)
        selected_ = item->parent;
    if (lastGroup_ == id)
        lastGroup_ = 0;
    items_[id - 1].reset();
}

std::string CFileViewCore::SelectedGroupText() const
{
    const Item* item = Find(selected_);
    // Only the iec_ node itself or a folder directly under it counts as a group.
    if (item && (item->id == iec_ || (item->parent == iec_ && item->image == kFolderImage)))
        return item->text;
    return std::string();
}

std::vector<const CConnectedAP*> CFileViewCore::ReadAccessPoints(const std::string& path)
{
    std::vector<std::unique_ptr<CConnectedAP>> read;
    LoadIedFromScl(path, read, doc_.m_gseAddresses);
    std::vector<const CConnectedAP*> result;
    // Ownership moves to accessPoints_; the returned pointers stay valid while accessPoints_ holds
    // those objects.
    for (auto& ap : read) {
        result.push_back(ap.get());
        accessPoints_.push_back(std::move(ap));
    }
    return result;
}

void CFileViewCore::InsertIedItems(int file, const std::string& path, const std::vector<const CConnectedAP*>& aps,
                                   bool inGroup, const std::string& group)
{
    // A rebuild lists the same IEDs again; one type-check record each is enough.
    std::set<std::pair<std::string, std::string>> known;
    for (const SCD_IED& e : typeCheck_)
        if (e.sclFilePath == path)
            known.emplace(e.iedName, e.group);
    for (const CConnectedAP* ap : aps) {
        SCD_IED record{path, ap->ied.name, ap, inGroup, group};
        // A type record is added only for a non-exempt type whose name and group are not yet
        // recorded for this file. Every IED still gets a tree item with its own copy of the
        // record.
        if (ap->ied.type != TreeTexts::kExemptType && known.emplace(record.iedName, group).second)
            typeCheck_.push_back(record);
        Insert(file, ap->ied.name, kIedImage, std::make_unique<SCD_IED>(record));
    }
}

void CFileViewCore::AddIedFileItems(const std::string& path, const std::string&)
{
    const Item* selected = Find(selected_);
    const std::string selectedText = selected ? selected->text : std::string();
    const size_t keep = accessPoints_.size();
    const std::vector<const CConnectedAP*> aps = ReadAccessPoints(path);
    auto refuse = [&](const char* text) {
        // The access points just read were appended, so shrinking back to keep drops exactly them.
        accessPoints_.resize(keep);
        TreeMessage(text);
        doc_.m_bIedImportRefused = true;
    };
    if (FileTypesMismatch(aps))
        return refuse(TreeTexts::kFileMismatch);
    if (GroupTypeMismatch(aps, typeCheck_, selectedText))
        return refuse(TreeTexts::kTypeMismatch);

    // Without a selection the file goes under iec_, and a selected group folder directly under
    // iec_ takes it. Any other selected folder also leaves it under iec_. A selected non-folder
    // refuses the import.
    int parent = iec_;
    if (selected && selected->image == kFolderImage) {
        if (!Contains(selectedText, TreeTexts::kIecText) && selected->parent == iec_)
            parent = selected_;
    } else if (selected) {
        return refuse(TreeTexts::kNoPlaceForFile);
    }
    // An empty group marks a file placed directly under iec_.
    const std::string group = parent == iec_ ? std::string() : selectedText;
    const int file = Insert(parent, path, kFileImage);
    InsertIedItems(file, path, aps, !group.empty(), group);
    for (int id : {iec_, selected_, lastGroup_, parent, file})
        SetExpanded(id, true);
    Notify();
}

int CFileViewCore::RebuildParent(const std::string& group, const std::vector<std::string>& seen)
{
    if (group.empty())
        return iec_;
    // seen already holds this file's group, so a count of 1 means this is the group's first file
    // and gets a new folder. With seen {"A", "", "A"}, the second A file looks for the folder made
    // for the first.
    if (std::count(seen.begin(), seen.end(), group) <= 1) {
        lastGroup_ = Insert(iec_, group, kFolderImage);
        return lastGroup_;
    }
    for (int child : Find(iec_)->children) {
        const Item* item = Find(child);
        if (item->image == kFolderImage && item->text == group)
            return child;
    }
    // Reached when no folder is found, e.g. when earlier entries of the group had no file name and
    // were skipped.
    lastGroup_ = Insert(iec_, group, kFolderImage);
    return lastGroup_;
}

void CFileViewCore::AddFileItems(const std::string& path, const std::string& group, bool inGroup,
                                 const std::vector<std::string>& seen)
{
    const int file = Insert(RebuildParent(group, seen), path, kFileImage);
    InsertIedItems(file, path, ReadAccessPoints(path), inGroup, group);
    for (int id : {iec_, selected_, lastGroup_, file})
        SetExpanded(id, true);
}

void CFileViewCore::RefreshTree()
{
    DeleteChildren(iec_);
    // Group names are rebuilt from files that have a name, each group once in first-seen order.
    groups_.loadedGroupNames.clear();
    groups_.groupNames.clear();
    for (const auto& file : doc_.m_icdFiles) {
        auto& loaded = groups_.loadedGroupNames;
        if (!file->fileName.empty() && !file->group.empty()
            && std::find(loaded.begin(), loaded.end(), file->group) == loaded.end())
            loaded.push_back(file->group);
    }
    groups_.groupNames = groups_.loadedGroupNames;
    std::vector<std::string> seen;
    for (const auto& file : doc_.m_icdFiles) {
        const bool exists = FileExists(file->path);
        // Pushed before the skip, so nameless entries still count toward their group.
        seen.push_back(file->group);
        if (file->fileName.empty())
            continue;
        if (exists) {
            AddFileItems(file->path, file->group, file->inGroup, seen);
        } else {
            // A missing file gets its own image and no IED items.
            Insert(RebuildParent(file->group, seen), file->path, kMissingFileImage);
            SetExpanded(lastGroup_, true);
        }
    }
    SetExpanded(iec_, true);
    // Access points of the deleted items are freed unless typeCheck_, which rebuilds keep, still
    // points at them.
    PruneAccessPoints();
    Notify();
}

void CFileViewCore::ClearIedFiles()
{
    DeleteChildren(iec_);
    doc_.m_icdFiles.clear();
    // Type records survive, and so do the access points they point at.
    PruneAccessPoints();
    Notify();
}

void CFileViewCore::ClearTypeCheckList()
{
    typeCheck_.clear();
    // The tree is unchanged, so there is no Notify.
    PruneAccessPoints();
}

void CFileViewCore::PruneAccessPoints()
{
    std::set<const CConnectedAP*> used;
    for (const SCD_IED& record : typeCheck_)
        used.insert(record.accessPoint);
    for (const auto& item : items_)
        if (item && item->record)
            used.insert(item->record->accessPoint);
    // Records hold raw pointers, so any access point still referenced by a record is kept.
    std::erase_if(accessPoints_, [&](const auto& ap) { return !used.contains(ap.get()); });
}

void CFileViewCore::AddGroup()
{
    const std::string name = groups_.AddGroupName(doc_.m_bMappings, doc_.m_bNewProject);
    // An empty name means no further group can be added.
    if (name.empty()) {
        TreeMessage(TreeTexts::kTooManyGroups);
        return;
    }
    lastGroup_ = Insert(iec_, name, kFolderImage);
    SetExpanded(iec_, true);
    Notify();
}

bool CFileViewCore::CanRename() const
{
    const Item* item = Find(selected_);
    return item && item->image == kFolderImage && item->parent == iec_;
}

bool CFileViewCore::BeginLabelEdit(int id)
{
    const Item* item = Find(id);
    if (!item || item->image != kFolderImage || item->parent != iec_)
        return false;
    oldLabel_ = item->text;
    return true;
}

bool CFileViewCore::EndLabelEdit(int id, const std::optional<std::string>& newText)
{
    Item* item = Get(id);
    // A cancelled edit (no text) or an unchanged name is not a rename.
    if (!item || !newText || *newText == oldLabel_)
        return false;
    const std::string& name = *newText;
    // A non-empty text from GroupNameRefusal rejects the name and is shown.
    if (const char* refusal = GroupNameRefusal(name, groups_.groupNames); *refusal) {
        TreeMessage(refusal);
        return false;
    }
    if (TreeMessage(TreeTexts::kRenameQuestion, MsgButtons::OkCancel) != MsgAnswer::Ok) {
        // The label is set back to the text saved by BeginLabelEdit.
        item->text = oldLabel_;
        return false;
    }
    const std::string old = oldLabel_;
    item->text = name;
    RenameGroupInProject(old, name);
    if (!doc_.GetProjectFileName().empty()) {
        // With a project file, the database must accept the rename before the project is saved; on
        // refusal, the in-memory rename is undone by renaming back.
        if (!MappingTables::RenameGroup(ProjectDatabase::PathForProject(doc_.GetProjectPath()), old, name)) {
            // The database keeps the old name: so do the project and the tree.
            RenameGroupInProject(name, old);
            item->text = old;
            Notify();
            return false;
        }
        doc_.SetModified(true);
        doc_.SaveProject();
    } else {
        doc_.SetModified(true);
    }
    Notify();
    return true;
}

void CFileViewCore::RenameGroupInProject(const std::string& oldName, const std::string& newName)
{
    // Entries without a file or IED name keep their group.
    for (auto& file : doc_.m_icdFiles)
        if (!file->fileName.empty() && file->group == oldName)
            file->group = newName;
    for (auto& slot : doc_.m_iedSlots)
        if (!slot->sclIedName.empty() && slot->group == oldName)
            slot->group = newName;
    std::replace(groups_.groupNames.begin(), groups_.groupNames.end(), oldName, newName);
    // The type rule of the group goes with its name.
    for (SCD_IED& record : typeCheck_)
        if (record.group == oldName)
            record.group = newName;
}

bool CFileViewCore::CanRemove() const
{
    const Item* selected = Find(selected_);
    if (!selected)
        return false;
    const bool group = selected->image == kFolderImage && selected->parent == iec_;
    const bool file = selected->image == kFileImage || selected->image == kMissingFileImage;
    if (!group && !file)
        return false;
    // Walks every descendant, so a group is checked through its files down to their IEDs.
    std::vector<int> stack(selected->children);
    while (!stack.empty()) {
        const Item* item = Find(stack.back());
        stack.pop_back();
        stack.insert(stack.end(), item->children.begin(), item->children.end());
        if (item->image != kIedImage)
            continue;
        // An IED item whose name is the device name of any non-free slot blocks removal.
        for (const auto& slot : doc_.m_iedSlots)
            if (slot->state != SlotState::Free && slot->deviceName == item->text)
                return false;
    }
    return true;
}

void CFileViewCore::Remove()
{
    if (!CanRemove())
        return;
    const Item* selected = Find(selected_);
    // Copied because DeleteItem below destroys the item.
    const std::string text = selected->text;
    const bool group = selected->image == kFolderImage;
    // Cleared so the lookup below sees only entries RemoveIcdFile adds.
    doc_.m_icdIndex.clear();
    doc_.RemoveIcdFile(text);
    DeleteItem(selected_);
    ForgetFirst(doc_.m_addedIedFileNames, GetFileNameFromPath(text));
    if (group) {
        // For a group, file names indexed under its name are forgotten too, one entry each.
        const auto [first, last] = doc_.m_icdIndex.equal_range(text);
        for (auto it = first; it != last; ++it)
            ForgetFirst(doc_.m_addedIedFileNames, it->second);
    }
    groups_.RemoveGroupName(text);
    // Drops the records of the removed file, or, for a group, those flagged inGroup with its name.
    std::erase_if(typeCheck_, [&](const SCD_IED& record) {
        return record.sclFilePath == text || (group && record.inGroup && record.group == text);
    });
    PruneAccessPoints();
    Notify();
    doc_.SetModifiedAndUpdate();
}

void CFileViewCore::DisplaySelected() const
{
    const Item* item = Find(selected_);
    if (item && (item->image == kFileImage || item->image == kMissingFileImage))
        OpenWithDesktop(item->text);
}

std::string CFileViewCore::RelocateIedFile(const std::string& oldPath)
{
    const std::string name = GetFileNameFromPath(oldPath);
    FileDialogRequest request;
    request.filter = TreeTexts::kRelocateFilter;
    request.mustExist = true;
    std::vector<std::string> chosen;
    std::string moved;
    if (Ui().FileDialog(request, chosen) && !chosen.empty()) {
        moved = chosen.front();
        const std::string newName = GetFileNameFromPath(moved);
        // Matched by file name, not full path, so every project entry with that name moves to the
        // new path.
        for (auto& file : doc_.m_icdFiles) {
            if (file->fileName != name)
                continue;
            file->path = moved;
            file->fileName = newName;
        }
        std::replace(doc_.m_addedIedFileNames.begin(), doc_.m_addedIedFileNames.end(), name, newName);
        for (auto& slot : doc_.m_iedSlots)
            if (slot->state != SlotState::Free && GetFileNameFromPath(slot->sclFilePath) == name)
                slot->sclFilePath = moved;
        doc_.SetModifiedAndUpdate();
    }
    // The tree is rebuilt even when no file was chosen; the result is then empty.
    RefreshTree();
    return moved;
}

CFileViewCore::Menu CFileViewCore::ContextMenuFor(int hitItem)
{
    if (Find(hitItem))
        selected_ = hitItem;
    const Item* selected = Find(selected_);
    // A valid hit becomes the selection and an invalid one falls back to it, so hit and selected
    // are always the same item below.
    const Item* hit = Find(hitItem) ? Find(hitItem) : selected;
    if (!selected || !hit)
        return Menu::None;
    if (selected->image == kFileImage || selected->image == kMissingFileImage)
        return hit->image == kMissingFileImage ? Menu::MissingFile : Menu::File;
    if (hit->text == TreeTexts::kIecText)
        return Menu::Configurations;
    // A folder directly under iec_ gets the group menu.
    if (selected->image == kFolderImage && hit->parent == iec_)
        return Menu::Group;
    return Menu::None;
}

CFileViewCore::DragState CFileViewCore::Click(int id) const
{
    DragState state;
    const Item* item = Find(id);
    if (!item)
        return state;
    if (item->record) {
        state.kind = DeviceKind::Ied;
        state.sclFilePath = item->record->sclFilePath;
        state.iedName = item->record->iedName;
        state.accessPoint = item->record->accessPoint;
        const Item* file = Find(item->parent);
        // The file's parent is the group folder unless it is the iec_ node itself.
        const Item* group = file ? Find(file->parent) : nullptr;
        if (group && group->text != TreeTexts::kIecText) {
            state.inGroup = true;
            state.group = group->text;
        }
        return state;
    }
    // Other items are classified by model substrings of their text, tried in the order written.
    // The first one found wins, and none leaves the default kind.
    if (Contains(item->text, "1756-L85E"))
        state.kind = DeviceKind::L85E;
    else if (Contains(item->text, "ControlLogix"))
        state.kind = DeviceKind::ControlLogix;
    else if (Contains(item->text, "CompactLogix"))
        state.kind = DeviceKind::CompactLogix;
    return state;
}

std::optional<DeviceDragPayload> CFileViewCore::PayloadFor(const DragState& state)
{
    // An IED without an access point gives no payload.
    if (state.kind == DeviceKind::Ied && state.accessPoint)
        return DeviceDragPayload::ForIed(state.sclFilePath, *state.accessPoint, state.group, state.inGroup);
    if (IsControllerModel(state.kind))
        return DeviceDragPayload::ForController(state.kind);
    return std::nullopt;
}

void CFileViewCore::FilesDropped(const std::vector<std::string>& paths)
{
    // Only the first dropped path is considered, and only when it has an SCL extension.
    if (!paths.empty() && IsSclFile(paths.front()))
        doc_.AddIedFile(paths.front());
}
