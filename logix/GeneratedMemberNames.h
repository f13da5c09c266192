#pragma once
// The member names of the generated data types: the one source for the type writer and for the
// rungs that write into tags of those types.
#include <map>
#include <string>
#include <vector>

class GeneratedMemberNames {
public:
    // The members of a leaf type, one per text "$attr$parts#type#size", in order: "$" becomes
    // "_", a one-character name is upper case and a repeated name gets its repeat count appended.
    static std::vector<std::string> LeafMembers(const std::vector<std::string>& leaves);
    // The member of a logical node's type for the data object "FC$DO".
    static std::string DataObjectMember(const std::string& fcDo);

    // The leaf types of the type tree, leaf key -> leaf texts.
    explicit GeneratedMemberNames(const std::map<std::string, std::vector<std::string>>& typeLeaves);

    // The member path "LD.LN.FC_DO.member" that the tag name "root$LD$LN$FC$DO$attr..." reaches in
    // the generated type root; empty when that type declares no such member.
    std::string MemberPath(const std::string& tagName) const;

private:
    std::map<std::string, std::string> leafMembers_;  // leaf key "$attr..." -> member
};
