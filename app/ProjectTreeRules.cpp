/*
 * Checks group names and IED type consistency for the project tree, and hands out new group names.
 * GroupNaming keeps the names in use and two counters: one for projects loaded with groups and
 * mappings, one for groups made in this session. AddGroupName picks the next free "Group_<n>", and
 * RemoveGroupName steps the session counter back.
 */
#include "ProjectTreeRules.h"

#include <algorithm>
#include <set>
#include <strings.h>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "Group_<counter>", the counter moved past the names already taken.
std::string FreeGroupName(int& counter, const std::vector<std::string>& taken)
{
    std::string name = "Group_" + std::to_string(counter);
    // At most taken.size() steps are needed, since n taken names cannot cover n + 1 candidates.
    // Example: counter 2 with Group_2 and Group_3 taken gives Group_4, counter 4.
    for (size_t i = 0; i < taken.size(); ++i) {
        if (!Contains(taken, name))
            break;
        name = "Group_" + std::to_string(++counter);
    }
    return name;
}

}  // namespace

const char* GroupNameRefusal(const std::string& name, const std::vector<std::string>& groupNames)
{
    // The case-insensitive duplicate test runs first, so "group_1" is refused when "Group_1"
    // exists.
    for (const std::string& group : groupNames)
        if (strcasecmp(group.c_str(), name.c_str()) == 0)
            return TreeTexts::kNameExists;
    if (name.empty())
        return TreeTexts::kNameEmpty;
    if (name.front() == '_')
        return TreeTexts::kNameUnderscore;
    if (IsDigit(name.front()))
        return TreeTexts::kNameDigit;
    if (name.find(' ') != std::string::npos)
        return TreeTexts::kNameSpace;
    if (!std::all_of(name.begin(), name.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }))
        return TreeTexts::kNameSpecial;
    // The empty text means the name is accepted.
    return "";
}

bool FileTypesMismatch(const std::vector<const CConnectedAP*>& accessPoints)
{
    if (accessPoints.empty())
        return false;
    std::set<std::string> seenNames;
    std::set<std::string> types;
    for (const CConnectedAP* ap : accessPoints)
        if (seenNames.insert(ap->ied.name).second)
            types.insert(ap->ied.type);
    // Several types mismatch only when the last access point's type is not the exempt type.
    return types.size() > 1 && accessPoints.back()->ied.type != TreeTexts::kExemptType;
}

bool GroupTypeMismatch(const std::vector<const CConnectedAP*>& accessPoints,
                       const std::vector<SCD_IED>& typeCheckList, const std::string& group)
{
    std::set<std::string> groupTypes;
    for (const SCD_IED& record : typeCheckList)
        if (record.group == group && record.accessPoint)
            groupTypes.insert(record.accessPoint->ied.type);
    for (const CConnectedAP* ap : accessPoints) {
        // Exempt access points are skipped, and a group with no typed records accepts any type.
        if (ap->ied.type == TreeTexts::kExemptType || groupTypes.empty())
            continue;
        // A group that already mixes types refuses every non-exempt access point.
        if (groupTypes.size() > 1 || *groupTypes.begin() != ap->ied.type)
            return true;
    }
    return false;
}

std::string GroupNaming::AddGroupName(bool mappingsPresent, bool& newProject)
{
    // A loaded project with groups and mappings numbers from its own counter, reset to 1 once per
    // new project.
    if (!loadedGroupNames.empty() && mappingsPresent) {
        if (newProject) {
            loadedProjectGroupCounter = 1;
            newProject = false;
        }
        const std::string name = FreeGroupName(loadedProjectGroupCounter, groupNames);
        if (groupNames.size() >= static_cast<size_t>(kMaxGroups))
            return std::string();
        groupNames.push_back(name);
        ++loadedProjectGroupCounter;
        return name;
    }
    // A new project without mappings drops every known group name and starts again at Group_1.
    if (newProject && !mappingsPresent) {
        groupCounter = 1;
        loadedGroupNames.clear();
        groupNames.clear();
        newProject = false;
    }
    const std::string name = FreeGroupName(groupCounter, groupNames);
    if (groupNames.size() >= static_cast<size_t>(kMaxGroups))
        return std::string();
    groupNames.push_back(name);
    // The counter follows the list size: after a second group is added it is 3.
    groupCounter = static_cast<int>(groupNames.size()) + 1;
    return name;
}

void GroupNaming::RemoveGroupName(const std::string& name)
{
    auto found = std::find(groupNames.begin(), groupNames.end(), name);
    if (found == groupNames.end())
        return;
    groupNames.erase(found);
    // The counter never drops below 1.
    groupCounter = std::max(1, groupCounter - 1);
}
