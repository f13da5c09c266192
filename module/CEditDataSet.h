#pragma once
// The "Edit Dataset" editor: the dataset's name, description and data object groups, with the
// preview of the group being typed. It works on a copy of the groups; only OK hands them back.
#include "GoosePublishingModel.h"
#include "PublishingLimits.h"

#include <set>
#include <string>
#include <vector>

class CEditDataSet {
public:
    static constexpr std::size_t kNameLength = 32;
    static constexpr const char* kDataTypes[] = {"BOOL", "DINT", "INT", "SINT", "UINT", "USINT"};

    struct GroupRange {
        std::string name;
        std::string dataType;
        int first = 0;
        int last = 0;
    };
    struct GroupRow {
        std::string tagName, path, count, bytes;
    };

    CEditDataSet(GoosePublishingModel& model, std::string datasetName)
        : model_(model), datasetName_(std::move(datasetName)) {}

    void OnInitDialog();
    void OnEnChangeName();
    void OnCbnSelchangeDataType(const std::string& type);
    void OnEnChangeStartOffset();
    void OnEnChangeCount();
    void OnBnClickedFcdaStVal();
    void OnBnClickedFcdaStValQT();
    void SelectUdtStVal(bool stValOnly) { udtStVal = stValOnly || !udtStValQEnabled; }
    // A group row became the selected one.
    void OnLvnItemchangedGroups(int row);
    void OnBnClickedNew();
    // True when the group was added or replaced.
    bool OnBnClickedApply();
    // Asks, then removes the selected group; true when removed.
    bool DeleteSelectedGroup();
    void OnGroupDeleted();
    bool CheckRangeConflict(int first, int last, const std::string& name);
    // True when the dialog may close with OK.
    bool OnBnClickedOk();
    int GetGroupByteCount() const;

    const std::string& DatasetName() const { return datasetName_; }

    // The fields.
    std::string nameField;
    std::string descriptionField;
    std::vector<GroupRow> rows;
    int selectedRow = -1;
    std::string totalField = "0";
    bool totalMarker = false;
    std::string dataType;
    std::string startOffsetField;
    bool offsetMarker = false;
    std::string countField;
    bool countMarker = false;
    bool fcdaStVal = true;
    bool udtStVal = true;
    bool udtStValQEnabled = false;
    std::string pathRange, tagRange, attributeCount, byteCount, groupName;

    // After OK.
    bool accepted = false;
    std::string finalName, description, groupCount;
    long long finalTotal = 0;  // summed wide: the groups come from the database

    // The working state.
    std::vector<_FCDA_OBJECT_ROW> editFcdaObjects;
    std::set<std::string> boolGroupNames, intGroupNames, datasetNames;
    std::vector<GroupRange> intGroupRanges;
    bool groupEditMode = false;
    int editedGroupIndex = -1;
    int editedGroupBytes = 0;
    long long workingTotal = 0;
    std::string previousDataType;

private:
    bool FullPreviewPossible() const;
    void FullPreview();
    void ClearPreview();
    // The preview after a valid offset or count: full, or emptied.
    void PreviewAfterChange();
    void ShowTotal(int groupBytes);
    void UpdateBytes();
    // A new group name of the type's class; "" when the numbering is used up.
    std::string NewGroupName(bool isBool);

    GoosePublishingModel& model_;
    std::string datasetName_;
};
