/*
 * Edits one dataset's data object groups on a copy of the model's group list. It tracks the
 * dataset's byte total, the BOOL and integer group names, and the offset ranges of integer groups.
 * OnInitDialog must run first, to take the copy and compute the starting total; the typing
 * handlers then refresh a preview of the path, tag range, bytes and attribute count. Apply adds or
 * replaces a group in the copy, and Delete removes one and recomputes the total. Only OK renames
 * the dataset's groups and writes the copy back into the model.
 */
#include "CEditDataSet.h"

#include "TextNumbers.h"
#include "UiServices.h"

#include <algorithm>
#include <climits>

namespace {

// The largest start offset and the largest group number share this one limit.
constexpr int kMaxOffset = kMaxStartOffset;

int TypeSize(const std::string& type)
{
    return PublishedTypeSize(type);
}

// The segment between the IED name and the offset: BOOL groups use Ind, and every other type uses
// IntIn.
std::string PathPart(bool isBool)
{
    return isBool ? "$GGIO$ST$Ind" : "$GGIO$ST$IntIn";
}

std::string Number(long long value)
{
    return std::to_string(value);
}

}  // namespace

void CEditDataSet::OnInitDialog()
{
    accepted = false;
    // Everything below edits this copy; the model's list changes only when OK succeeds.
    editFcdaObjects = model_.fcdaObjects;
    workingTotal = 0;
    boolGroupNames.clear();
    intGroupNames.clear();
    intGroupRanges.clear();
    groupEditMode = false;
    editedGroupIndex = -1;
    // The total counts only this dataset's groups, while names and integer ranges come from every
    // dataset, so new names and offset checks are unique across all datasets.
    for (const auto& group : editFcdaObjects) {
        if (group.datasetName == datasetName_)
            workingTotal += group.byteCount;
        if (group.dataType == "BOOL") {
            boolGroupNames.insert(group.tagName);
        } else {
            intGroupNames.insert(group.tagName);
            // The last offset is start plus count minus one: start 10 with count 5 covers 10 to
            // 14.
            intGroupRanges.push_back(
                {group.tagName, group.dataType, group.startOffset, group.startOffset + group.dataCount - 1});
        }
    }
    // LoadDataset
    nameField = datasetName_;
    totalField = Number(workingTotal);
    datasetNames.clear();
    rows.clear();
    // Every dataset name is collected for the duplicate-name check on OK.
    for (const auto& dataset : model_.datasets) {
        datasetNames.insert(dataset.name);
        if (dataset.name == datasetName_)
            descriptionField = dataset.description;
    }
    // The rows show only this dataset's groups, while editFcdaObjects still holds every dataset's
    // groups.
    for (const auto& group : editFcdaObjects)
        if (group.datasetName == datasetName_)
            rows.push_back({group.tagName, group.path61850, Number(group.dataCount), Number(group.byteCount)});
    dataType.clear();
    fcdaStVal = udtStVal = true;
    udtStValQEnabled = false;
}

void CEditDataSet::OnEnChangeName()
{
    if (GoosePublishingModel::StartsBadly(nameField)) {
        ShowMessage("Dataset Name can only be start with an alphabet!");
        nameField.clear();
    }
}

int CEditDataSet::GetGroupByteCount() const
{
    // Each object costs its type's published size, plus 10 bytes when quality and time are
    // included. With a size of 4 and a count of 3, that gives 12 for stVal only and 42 with q and
    // t. The product is clamped to the int range.
    const long long count = LeadingInt(countField);
    const long long bytes = count * (TypeSize(dataType) + (fcdaStVal ? 0 : 10));
    return static_cast<int>(std::clamp<long long>(bytes, INT_MIN, INT_MAX));
}

bool CEditDataSet::FullPreviewPossible() const
{
    // Only presence is checked here; the change handlers refuse bad values before calling.
    return !dataType.empty() && !startOffsetField.empty() && !countField.empty();
}

void CEditDataSet::ShowTotal(int groupBytes)
{
    // The group being edited is already counted in workingTotal, so its old bytes come off first:
    // a total of 120 with an old group of 20 and a new group of 30 shows 130.
    const long long total = static_cast<long long>(workingTotal) - editedGroupBytes + groupBytes;
    totalField = Number(total);
    totalMarker = total > kMaxDatasetBytes;
}

void CEditDataSet::UpdateBytes()
{
    const int bytes = GetGroupByteCount();
    byteCount = Number(bytes);
    ShowTotal(bytes);
}

void CEditDataSet::FullPreview()
{
    const bool isBool = dataType == "BOOL";
    const long long first = LeadingInt(startOffsetField);
    const long long count = LeadingInt(countField);
    // Offsets are padded to four digits: start 7 with count 3 gives 0007 to 0009, so a BOOL tag
    // range reads B0007 - B0009.
    const std::string s = Format("%04lld", first);
    const std::string e = Format("%04lld", first + count - 1);
    const std::string ied = model_.PathIedName();
    pathRange = ied + PathPart(isBool) + s + " - " + ied + PathPart(isBool) + e;
    const char* letter = isBool ? "B" : "I";
    tagRange = letter + s + " - " + letter + e;
    UpdateBytes();
    // With q and t, each object gives three attributes; with stVal only, it gives one.
    attributeCount = Number(fcdaStVal ? count : 3 * count);
}

void CEditDataSet::ClearPreview()
{
    pathRange.clear();
    tagRange.clear();
    byteCount.clear();
    attributeCount.clear();
}

void CEditDataSet::OnCbnSelchangeDataType(const std::string& type)
{
    dataType = type;
    if (FullPreviewPossible()) {
        FullPreview();
        return;
    }
    // Without a full preview, the partial group's bytes still enter the total, but the over-limit
    // marker is cleared anyway.
    ClearPreview();
    ShowTotal(GetGroupByteCount());
    totalMarker = false;
}

void CEditDataSet::OnEnChangeCount()
{
    // A count of zero or below is marked and leaves the preview as it was; empty text is not
    // marked and clears the preview.
    countMarker = !countField.empty() && LeadingInt(countField) <= 0;
    if (!countMarker)
        PreviewAfterChange();
}

void CEditDataSet::OnEnChangeStartOffset()
{
    const int offset = LeadingInt(startOffsetField);
    // An offset outside 1 to kMaxOffset is marked and leaves the preview untouched.
    offsetMarker = !startOffsetField.empty() && (offset < 1 || offset > kMaxOffset);
    if (!offsetMarker)
        PreviewAfterChange();
}

void CEditDataSet::PreviewAfterChange()
{
    if (FullPreviewPossible()) {
        FullPreview();
        return;
    }
    ClearPreview();
    // The shown total reverts to workingTotal, ignoring the group being typed.
    totalField = Number(workingTotal);
    totalMarker = false;
}

void CEditDataSet::OnBnClickedFcdaStVal()
{
    fcdaStVal = true;
    udtStVal = true;
    udtStValQEnabled = false;
    UpdateBytes();
    // In stVal mode the attribute count equals the object count, so the count text is copied as
    // typed.
    attributeCount = countField;
}

void CEditDataSet::OnBnClickedFcdaStValQT()
{
    fcdaStVal = false;
    // This enables the UDT stVal choice but leaves its value as it was.
    udtStValQEnabled = true;
    UpdateBytes();
    attributeCount = Number(3LL * LeadingInt(countField));
}

void CEditDataSet::OnLvnItemchangedGroups(int row)
{
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    // The group is looked up by tag name, because a row's position does not match its position in
    // the copy, which also holds other datasets' groups.
    const std::string name = rows[row].tagName;
    const auto found = std::find_if(editFcdaObjects.begin(), editFcdaObjects.end(),
                                    [&](const _FCDA_OBJECT_ROW& group) { return group.tagName == name; });
    if (found == editFcdaObjects.end())
        return;
    const _FCDA_OBJECT_ROW group = *found;
    // Clearing first resets the markers and editedGroupBytes before the selected group is loaded.
    OnBnClickedNew();
    // previousDataType lets Apply tell whether the group moved between BOOL and an integer type.
    dataType = previousDataType = group.dataType;
    // Kept so ShowTotal subtracts this group's old bytes.
    editedGroupBytes = group.byteCount;
    byteCount = Number(group.byteCount);
    startOffsetField = Number(group.startOffset);
    countField = Number(group.dataCount);
    pathRange = group.fcdaRange61850;
    tagRange = group.tagDbRange;
    groupName = group.tagName;
    fcdaStVal = group.isStVal == 1;
    udtStValQEnabled = !fcdaStVal;
    // UDT stVal is forced on whenever the group is stVal only.
    udtStVal = fcdaStVal || group.isKvx38d61850z == 1;
    attributeCount = Number((fcdaStVal ? 1LL : 3LL) * group.dataCount);
    groupEditMode = true;
    editedGroupIndex = static_cast<int>(found - editFcdaObjects.begin());
    selectedRow = row;
}

void CEditDataSet::OnBnClickedNew()
{
    dataType.clear();
    countField.clear();
    byteCount.clear();
    attributeCount.clear();
    startOffsetField.clear();
    pathRange.clear();
    tagRange.clear();
    groupName.clear();
    offsetMarker = countMarker = false;
    editedGroupBytes = 0;
    fcdaStVal = udtStVal = true;
    udtStValQEnabled = false;
    groupEditMode = false;
    totalField = Number(workingTotal);
    totalMarker = false;
}

std::string CEditDataSet::NewGroupName(bool isBool)
{
    auto& names = isBool ? boolGroupNames : intGroupNames;
    const int number = names.empty() ? 1 : LeadingInt(names.rbegin()->substr(1)) + 1;
    // Past the limit, the set is left unchanged and "" is returned.
    if (number > kMaxOffset)
        return {};
    std::string name = Format(isBool ? "B%04d" : "I%04d", number);
    names.insert(name);
    return name;
}

bool CEditDataSet::OnBnClickedApply()
{
    // The checks run in order, and only the first failure is reported.
    const int first = LeadingInt(startOffsetField);
    const int count = LeadingInt(countField);
    const char* refusal = nullptr;
    if (dataType.empty())
        refusal = "DataType can not be left blank.";
    else if (startOffsetField.empty())
        refusal = "Start Offset can not be left blank.";
    else if (first < 1 || first > kMaxOffset)
        refusal = "Start Offset is out of allowed range ( 1 to 9999)";
    else if (countField.empty())
        refusal = "Data Objects Count can not be left blank.";
    else if (count <= 0)
        refusal = "Data Objects Count can not be zero. ";
    if (refusal) {
        ShowMessage(refusal);
        return false;
    }
    // Rebuilt so that the total, byte and attribute counts match the inputs being applied.
    FullPreview();
    if (LeadingInt(totalField) > kMaxDatasetBytes) {
        ShowMessage("Byte count is greater than the Maximum allowed value.");
        totalMarker = true;
        return false;
    }

    const bool isBool = dataType == "BOOL";
    // Replacing a group needs both the selected row and the matched group index still in range.
    const bool editing = groupEditMode && selectedRow >= 0 && selectedRow < static_cast<int>(rows.size()) &&
                         editedGroupIndex >= 0 && editedGroupIndex < static_cast<int>(editFcdaObjects.size());
    std::string name;
    bool newName = true;
    // An edited group keeps its name only if it stays on the same side of BOOL versus integer;
    // otherwise it takes a fresh name from the other set.
    if (editing && isBool == (previousDataType == "BOOL")) {
        name = rows[selectedRow].tagName;
        newName = false;
    } else {
        name = NewGroupName(isBool);
        if (name.empty()) {
            ShowMessage("No more data object group names are available.");
            return false;
        }
    }
    const long long last = static_cast<long long>(first) + count - 1;
    // Only integer groups are checked for overlap; the end is clamped so a large count cannot
    // overflow int.
    if (!isBool && CheckRangeConflict(first, static_cast<int>(std::min<long long>(last, INT_MAX)), name)) {
        ShowMessage("There is already another tag with the same offset created.");
        // A name just taken for this group is given back on refusal, while a kept name stays.
        if (newName)
            intGroupNames.erase(name);
        return false;
    }
    // An integer group turned into BOOL drops its old range, so it no longer blocks other groups.
    if (editing && isBool && previousDataType != "BOOL") {
        const std::string old = rows[selectedRow].tagName;
        std::erase_if(intGroupRanges, [&](const GroupRange& range) { return range.name == old; });
    }

    _FCDA_OBJECT_ROW group;
    group.datasetName = datasetName_;
    group.tagName = name;
    // The path uses the offset text as typed, unlike the padded preview ranges, and ends in $stVal
    // only in stVal-only mode.
    group.path61850 = model_.PathIedName() + PathPart(isBool) + startOffsetField + (fcdaStVal ? "$stVal" : "");
    group.dataType = dataType;
    group.dataCount = count;
    group.startOffset = first;
    group.isStVal = fcdaStVal ? 1 : 0;
    group.isKvx38d61850z = udtStVal ? 1 : 0;
    group.dataAttributeCount = LeadingInt(attributeCount);
    group.byteCount = LeadingInt(byteCount);
    group.tagDbRange = tagRange;
    group.fcdaRange61850 = pathRange;
    // Takes the total FullPreview just computed, which already replaced an edited group's old
    // bytes.
    workingTotal = LeadingInt(totalField);

    const GroupRow row{name, group.path61850, Number(count), byteCount};
    if (editing) {
        rows[selectedRow] = row;
        editFcdaObjects[editedGroupIndex] = group;
    } else {
        rows.push_back(row);
        editFcdaObjects.push_back(group);
    }
    OnBnClickedNew();
    selectedRow = -1;
    return true;
}

bool CEditDataSet::CheckRangeConflict(int first, int last, const std::string& name)
{
    for (const auto& range : intGroupRanges) {
        // Ranges with the same name, or with the same data type as the group being applied, are
        // skipped: an INT at 1 to 10 conflicts with a DINT at 5 to 8, but not with another INT
        // there.
        if (range.name == name || range.dataType == dataType)
            continue;
        // Inclusive overlap: 1 to 10 and 10 to 12 conflict.
        if (first <= range.last && range.first <= last)
            return true;
    }
    // With no conflict, the group's range is recorded, replacing any earlier range under the same
    // name.
    std::erase_if(intGroupRanges, [&](const GroupRange& range) { return range.name == name; });
    intGroupRanges.push_back({name, dataType, first, last});
    return false;
}

bool CEditDataSet::DeleteSelectedGroup()
{
    if (selectedRow < 0 || selectedRow >= static_cast<int>(rows.size()))
        return false;
    if (ShowMessage("This action will delete the selected FCDA object. Continue?", MsgButtons::YesNo,
                    MsgIcon::Question) != MsgAnswer::Yes)
        return false;
    const std::string name = rows[selectedRow].tagName;
    rows.erase(rows.begin() + selectedRow);
    selectedRow = -1;
    const auto found = std::find_if(editFcdaObjects.begin(), editFcdaObjects.end(),
                                    [&](const _FCDA_OBJECT_ROW& group) { return group.tagName == name; });
    if (found != editFcdaObjects.end())
        editFcdaObjects.erase(found);
    // The name stays in its name set, so later groups still get higher numbers.
    std::erase_if(intGroupRanges, [&](const GroupRange& range) { return range.name == name; });
    OnGroupDeleted();
    return true;
}

void CEditDataSet::OnGroupDeleted()
{
    OnBnClickedNew();
    // The total is recomputed from the remaining groups of this dataset, rather than by
    // subtracting.
    workingTotal = 0;
    for (const auto& group : editFcdaObjects)
        if (group.datasetName == datasetName_)
            workingTotal += group.byteCount;
    totalField = Number(workingTotal);
}

bool CEditDataSet::OnBnClickedOk()
{
    if (nameField.empty()) {
        ShowMessage("Dataset Name can not be empty!");
        return false;
    }
    if (!GoosePublishingModel::CheckName(nameField, kNameLength, "Dataset Name can only be start with an alphabet!"))
        return false;
    // Keeping the opened name is allowed; any other name already used by a dataset is refused.
    if (nameField != datasetName_ && datasetNames.count(nameField)) {
        ShowMessage(Format("Dataset with name \"%s\" already present. Please rename the dataset!", nameField.c_str()));
        return false;
    }
    // A dataset left with no groups may not close while a GOOSE publish object uses it; the first
    // such object is named.
    if (rows.empty())
        for (const auto& object : model_.gooseObjects)
            if (object.datasetName == datasetName_) {
                ShowMessage(Format("DO Groups can not be empty for Dataset:'%s' as this Dataset is configured in "
                                   "Goose Publish Object:'%s'.\n\n\nPlease delete the Goose Publish Object first.",
                                   datasetName_.c_str(), object.gooseName.c_str()),
                            MsgButtons::Ok, MsgIcon::Information);
                return false;
            }
    finalTotal = 0;
    int groups = 0;
    // Every group of this dataset moves to the new name, and its bytes are summed.
    for (auto& group : editFcdaObjects)
        if (group.datasetName == datasetName_) {
            group.datasetName = nameField;
            finalTotal += group.byteCount;
            ++groups;
        }
    groupCount = Number(groups);
    description = descriptionField;
    finalName = nameField;
    // Only here does the model receive the edited copy.
    model_.fcdaObjects = editFcdaObjects;
    accepted = true;
    return true;
}
