/*
 * Models the tag-view editor without a window. The constructor builds a flat tree from the
 * configured tags and, in edit mode, copies the named view into the working list. A drag takes two
 * calls: BeginDrag fills the drag set from one tree item, then DropOnList appends that set to the
 * working list. RemoveRows edits the working list after a confirmation, and OnOK moves the list
 * into the shared table under the chosen name. The configured list and the table are held by
 * reference, so both must outlive the model.
 */
#include "CEditTagViewModel.h"

#include "CModuleConnection.h"
#include "UiServices.h"

#include <algorithm>

namespace {
const char* const kLimitReached = "Maximum limit of Tags Selection is reached for a TagView.";
}

CEditTagViewModel::CEditTagViewModel(const std::vector<ConfiguredTag>& configured, TagViewTable& table,
                                     bool editMode, std::string viewName)
    : configured_(configured), table_(table), editMode_(editMode), viewName_(std::move(viewName))
{
    BuildTree();
    if (editMode_) {
        auto view = table_.find(viewName_);
        if (view != table_.end())
            working_ = view->second;
    }
}

void CEditTagViewModel::BuildTree()
{
    // The root sits at index 0 with parent -1. Group items name it as parent 0, and each tag item
    // names the group item added last, which is why every item comes after its parent.
    items_.push_back({kRootText, 1, -1, {}, {}});
    int groupItem = -1;
    int groups = 0;
    const std::string* previous = nullptr;
    for (const ConfiguredTag& tag : configured_) {
        // A group item starts at each change of group name between neighbours, so a group whose
        // tags are not contiguous gets one item per run. For example, groups A, A, B, A give the
        // items "IED 1: A", "IED 2: B" and "IED 3: A".
        bool newRun = !previous || *previous != tag.group;
        previous = &tag.group;
        // A tag with an empty group gets no item, but it still becomes the previous group. So A,
        // "", A starts a second A group item after the skipped tag.
        if (tag.group.empty())
            continue;
        if (newRun) {
            groupItem = static_cast<int>(items_.size());
            items_.push_back({Format("IED %d: ", ++groups) + tag.group, 2, 0, tag.group, {}});
        }
        items_.push_back({tag.name, 3, groupItem, {}, tag.name});
    }
}

bool CEditTagViewModel::BeginDrag(int item)
{
    dragSet_.clear();
    if (item < 0 || item >= static_cast<int>(items_.size()))
        return false;
    const TreeItem& dragged = items_[static_cast<size_t>(item)];
    if (dragged.depth == 1) {
        ShowMessage("Please select valid tags!");
        return false;
    }
    // A group drag picks up every configured tag of that group name, across all its runs, up to
    // kMaxTags. The tags already in the working list do not count toward this cap. For example,
    // 130 tags in the group give 100 picked up and the message.
    if (dragged.depth == 2) {
        for (const ConfiguredTag& tag : configured_) {
            if (tag.group != dragged.group)
                continue;
            if (dragSet_.size() == kMaxTags) {
                ShowMessage(kLimitReached);
                break;
            }
            dragSet_.push_back(tag);
        }
        return !dragSet_.empty();
    }
    // A single tag is refused once the working list already holds kMaxTags records.
    if (working_.size() >= kMaxTags) {
        ShowMessage(kLimitReached);
        return false;
    }
    // Every configured record with that name is picked up, so a duplicated name adds several rows
    // in one drop.
    for (const ConfiguredTag& tag : configured_)
        if (tag.name == dragged.tagName)
            dragSet_.push_back(tag);
    return !dragSet_.empty();
}

size_t CEditTagViewModel::DropOnList()
{
    // The count is taken before the drag set is cleared.
    size_t added = dragSet_.size();
    working_.insert(working_.end(), dragSet_.begin(), dragSet_.end());
    dragSet_.clear();
    return added;
}

bool CEditTagViewModel::RemoveRows(const std::vector<int>& selectedRows)
{
    if (ShowMessage("This action will delete the selected tags. Tag Mapping will be updated. Continue?",
                    MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return false;
    // The list shows the working list, so a row's name is the name of its record.
    std::vector<std::string> names;
    // Names are collected before any erase because each erase shifts the indexes, and out-of-range
    // rows are ignored. For example, rows 0 and 1 of [x, y, z] give x and y and leave [z]; erasing
    // by index would remove x and then z.
    for (int row : selectedRows)
        if (row >= 0 && row < static_cast<int>(working_.size()))
            names.push_back(working_[static_cast<size_t>(row)].name);
    for (const std::string& name : names) {
        auto first = std::find_if(working_.begin(), working_.end(),
                                  [&](const ConfiguredTag& tag) { return tag.name == name; });
        if (first != working_.end())
            working_.erase(first);
    }
    // Each collected name was read from the working list, so a non-empty name list means at least
    // one record was erased.
    return !names.empty();
}

CEditTagViewModel::OkResult CEditTagViewModel::OnOK(const std::string& name)
{
    // A disconnection while the editor was open emptied the table: nothing is stored.
    if (!IsModuleConnected()) {
        ShowMessage("Please connect to Module first to add TagView Table.");
        // Closed ends the dialog without storing anything, while Stay keeps it open for another
        // try.
        return OkResult::Closed;
    }
    if (name.empty()) {
        ShowMessage("TagView Name can not be empty!");
        return OkResult::Stay;
    }
    if (working_.empty()) {
        ShowMessage("TagView List can not be empty!");
        return OkResult::Stay;
    }
    // In edit mode, keeping the loaded name is not a clash with the view's own entry.
    bool renamed = !editMode_ || name != viewName_;
    if (renamed && table_.count(name)) {
        ShowMessage("TagView with same name already exist!");
        return OkResult::Stay;
    }
    // The old entry is erased first so that a rename moves the view rather than copying it.
    if (editMode_)
        table_.erase(viewName_);
    accepted_ = true;
    table_[name] = std::move(working_);
    // The working list is cleared after the move so that it is left in a known, empty state.
    working_.clear();
    return OkResult::Stored;
}
