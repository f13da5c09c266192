#pragma once
// The project tree's rules as plain functions: group names, the SCL type rules and the naming of
// new groups.
#include "SCD_IED.h"

#include <string>
#include <vector>

namespace TreeTexts {
inline constexpr const char* kCaption = "KVX38D-61850Z Configuration Manager";
inline constexpr const char* kRootText = "Devices & Configurations";
inline constexpr const char* kFamilyText = "ControlLogix 5580 Controllers";
inline constexpr const char* kModelText = "1756-L85E";
inline constexpr const char* kIecText = "IEC 61850 Configurations";
inline constexpr const char* kExemptType = "RIO600";
inline constexpr const char* kFileMismatch =
    "Warning: IED File mismatch. The selected file contains IEDs\n"
    "                 with different type attribute values. All IEDs for \n"
    "                 this group must have the same type attribute value.";
inline constexpr const char* kTypeMismatch =
    "Warning: Type attribute mismatch. All IEDs \n"
    "                 for this group must have the \n"
    "                 same type attribute value.";
inline constexpr const char* kTooManyGroups = "Total number of groups can not exceed 20.";
inline constexpr const char* kNameExists = "Group name you entered already exists.";
inline constexpr const char* kNameEmpty = "Name cannot be empty.";
inline constexpr const char* kNameUnderscore = "Name cannot start with underscore.";
inline constexpr const char* kNameDigit = "Name cannot start with a number.";
inline constexpr const char* kNameSpace = "Name cannot have space character.";
inline constexpr const char* kNameSpecial = "Name cannot include special characters.";
inline constexpr const char* kRenameQuestion =
    "This operation will update the names\nof all UDTs shared by the IEDs of\nthis group.\n"
    "                   Continue?";
inline constexpr const char* kNoPlaceForFile =
    "Select \"IEC 61850 Configurations\" or a group before you add an IED file.";
inline constexpr const char* kRelocateFilter =
    "IED Configuration Files (*.scd, *.icd, *.cid)|*.scd;*.icd;*.cid|All Files (*.*)|*.*";
}  // namespace TreeTexts

inline constexpr int kMaxGroups = 20;
inline constexpr int kMaxGroupNameLength = 20;

// The refusal text of the first naming rule that a new group name breaks; "" when it breaks none.
const char* GroupNameRefusal(const std::string& name, const std::vector<std::string>& groupNames);

// True when the IEDs of one file (the first access point of each IED name counts) carry
// different type values and the file's last access point is not of the exempt type.
bool FileTypesMismatch(const std::vector<const CConnectedAP*>& accessPoints);

// True when an access point of a type other than the exempt one differs in type from a record of
// the type-check list that belongs to group.
bool GroupTypeMismatch(const std::vector<const CConnectedAP*>& accessPoints,
                       const std::vector<SCD_IED>& typeCheckList, const std::string& group);

// The names and counters behind Add Group.
struct GroupNaming {
    std::vector<std::string> loadedGroupNames;  // groups of the project as last rebuilt
    std::vector<std::string> groupNames;        // groups the tree holds (at most kMaxGroups)
    int groupCounter = 1;
    int loadedProjectGroupCounter = 1;

    // The name of a new group, entered in groupNames; "" when the limit refuses it. Uses and
    // clears newProject as Add Group does.
    std::string AddGroupName(bool mappingsPresent, bool& newProject);
    // Forgets a removed group.
    void RemoveGroupName(const std::string& name);
};
