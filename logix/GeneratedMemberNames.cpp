/*
 * Derives the member names of generated leaf types and maps full leaf paths to them, so that the
 * type writer and the rung writer spell each member alike. The constructor runs LeafMembers over
 * each leaf type's texts and keys each result by the type's key plus the leaf's attribute path.
 * MemberPath rebuilds that same key from a tag name and turns a hit into a dotted member path.
 */
#include "GeneratedMemberNames.h"

#include "CL5xWriter.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Underscored(std::string text)
{
    std::replace(text.begin(), text.end(), '$', '_');
    return text;
}

std::string AttributePath(const std::string& leaf)
{
    // Drops the "#type#size" tail; a text without '#' is kept whole.
    return leaf.substr(0, leaf.find('#'));
}

} // namespace

std::vector<std::string> GeneratedMemberNames::LeafMembers(const std::vector<std::string>& leaves)
{
    std::vector<std::string> names;
    std::map<std::string, int> seen;  // name -> times repeated
    for (const std::string& leaf : leaves) {
        std::string path = AttributePath(leaf);
        // Logix names ignore case: a one-character name is written in upper case and takes both.
        std::string name = Underscored(path.empty() || path[0] != '$' ? path : path.substr(1));
        std::string lower;
        if (name.size() == 1) {
            lower = std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
            name = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
        }
        // A repeat gets the lowest free count: leaves "$q#..", "$q#..", "$q#.." give "Q", then
        // ++seen["Q"] makes "Q1", then "Q2". Each made name is itself recorded, so a later leaf
        // spelling it gets numbered too.
        if (seen.count(name)) {
            std::string base = name;
            do
                name = base + std::to_string(++seen[base]);
            while (seen.count(name));
            seen[name] = 1;
        } else {
            seen[name] = 0;
            if (!lower.empty())
                seen[lower] = 0;
        }
        names.push_back(name);
    }
    return names;
}

std::string GeneratedMemberNames::DataObjectMember(const std::string& fcDo)
{
    return Underscored(fcDo);
}

GeneratedMemberNames::GeneratedMemberNames(const std::map<std::string, std::vector<std::string>>& typeLeaves)
{
    for (const auto& [key, leaves] : typeLeaves) {
        std::vector<std::string> names = LeafMembers(leaves);
        for (std::size_t i = 0; i < leaves.size(); ++i)
            leafMembers_.emplace(key + AttributePath(leaves[i]), names[i]);
    }
}

std::string GeneratedMemberNames::MemberPath(const std::string& tagName) const
{
    // Cut as the type tree was built from the type entries.
    L5xDataItem item = CL5xWriter::ParseEntry(tagName, true);
    auto member = leafMembers_.find(item.Root + "$" + item.Ld + "$" + item.Ln + "$" + item.FcDo + item.Rest);
    if (member == leafMembers_.end())
        return std::string();
    return item.Ld + "." + item.Ln + "." + DataObjectMember(item.FcDo) + "." + member->second;
}
