// The DataTypes section of the Logix file: the fixed diagnostics types, then one type per level
// of the mapped data (root, logical device, logical node, data object) and the string and address
// types the leaves use.
#include "CL5xWriter.h"

#include "DiagnosticsTypes.h"
#include "GeneratedMemberNames.h"

#include <algorithm>
#include <set>

namespace {

struct LeafMember {
    std::string name;
    // Mapped from the IEC name in LeafMembers; fixed-size UBYTE arrays become SINT with a
    // dimension.
    std::string type;       // after conversion, e.g. "SINT" for "UBYTE"
    std::string dimension;
    std::string radix;
};

std::string Underscored(std::string text)
{
    // Generated type names use '_' where the keys use '$'.
    std::replace(text.begin(), text.end(), '$', '_');
    return text;
}

CXmlElement AddDataType(CXmlElement dataTypes, const std::string& name, const char* family)
{
    CXmlElement type = dataTypes.AddElement("DataType", "");
    type.SetAttribute("Name", name);
    type.SetAttribute("Family", family);
    // Every generated type is of class User.
    type.SetAttribute("Class", "User");
    return type;
}

// A member; an empty dimension is left out.
void AddMember(CXmlElement members, const std::string& name, const std::string& type, const std::string& dimension,
               const std::string& radix)
{
    CXmlElement member = members.AddElement("Member", "");
    member.SetAttribute("Name", name);
    member.SetAttribute("DataType", type);
    // Only PhyComAddr's scalar members pass an empty dimension; all others pass "0" or a count.
    if (!dimension.empty())
        member.SetAttribute("Dimension", dimension);
    member.SetAttribute("Radix", radix);
    member.SetAttribute("Hidden", "false");
    member.SetAttribute("ExternalAccess", "Read/Write");
}

void AddDependencies(CXmlElement type, const std::vector<std::string>& names)
{
    // With no names, no empty Dependencies element is written.
    if (names.empty())
        return;
    CXmlElement dependencies = type.AddElement("Dependencies", "");
    for (const std::string& name : names) {
        CXmlElement dependency = dependencies.AddElement("Dependency", "");
        dependency.SetAttribute("Type", "DataType");
        dependency.SetAttribute("Name", name);
    }
}

// A type whose members are all of other generated types.
void AddStructureType(CXmlElement dataTypes, const std::string& name,
                      const std::vector<std::pair<std::string, std::string>>& members)
{
    CXmlElement list = AddDataType(dataTypes, name, "NoFamily").AddElement("Members", "");
    for (const auto& [member, type] : members)
        AddMember(list, member, type, "0", "NullType");
}

bool IsStringType(const std::string& type)
{
    // "STRING" followed by one or more digits and nothing else: "STRING82" matches, while "STRING"
    // and "STRING_A" do not.
    return type.size() > 6 && type.compare(0, 6, "STRING") == 0
           && std::all_of(type.begin() + 6, type.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool NeedsOwnType(const std::string& type)
{
    // Any type containing "STRING", or exactly "PhyComAddr", is recorded as a dependency.
    return type.find("STRING") != std::string::npos || type == "PhyComAddr";
}

// The members of one leaf type from its texts "$attr$parts#type#size".
std::vector<LeafMember> LeafMembers(const std::vector<std::string>& leaves)
{
    // The names are indexed in step with leaves, so they must come back as many as there are
    // leaves.
    std::vector<std::string> names = GeneratedMemberNames::LeafMembers(leaves);
    std::vector<LeafMember> members;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const std::string& leaf = leaves[i];
        std::size_t hash = leaf.find('#');
        // Searching from npos finds nothing, so a leaf without '#' gets an empty type.
        std::size_t second = leaf.find('#', hash == std::string::npos ? hash : hash + 1);
        std::string type = hash == std::string::npos
                               ? std::string()
                               : leaf.substr(hash + 1, second == std::string::npos ? second : second - hash - 1);
        // Only exact names are mapped here, so "UBYTE[64]" and "UBYTE[8]" reach the array check
        // below unchanged. For example, "$stVal#UDINT#4" gives "DINT".
        if (type == "DATETIME")
            type = "LINT";
        else if (type == "UBYTE" || type == "BYTE")
            type = "SINT";
        else if (type == "UINT")
            type = "INT";
        else if (type == "UDINT")
            type = "DINT";
        std::string dimension = "0";
        if (type == "UBYTE[64]" || type == "UBYTE[8]") {
            dimension = type == "UBYTE[64]" ? "64" : "8";
            type = "SINT";
        }
        // INT, including a converted UINT, shows as binary, and LINT, including a converted
        // DATETIME, shows as a date.
        std::string radix = type == "INT" ? "Binary" : type == "LINT" ? "Date/Time" : "NullType";
        members.push_back({names[i], type, dimension, radix});
    }
    return members;
}

} // namespace

void CL5xWriter::WriteDataTypes(CXmlElement controller, const std::string& /*controllerName*/, CXmlDocument& doc)
{
    CXmlElement dataTypes = controller.AddElement("DataTypes", "");
    dataTypes.SetAttribute("Use", "Context");
    // The fixed diagnostics types come before any generated one.
    WriteFixedDiagnosticsTypes(dataTypes, doc);

    // Level 1: a root with its logical devices.
    for (const std::string& root : state_.TypeRoots) {
        std::vector<std::pair<std::string, std::string>> members;
        // Each member is named by its LD and typed "root_ld", which is the name the level-2 loop
        // gives that LD's type.
        for (const std::string& ld : state_.TypeLds[root])
            members.emplace_back(ld, root + "_" + ld);
        AddStructureType(dataTypes, root, members);
        ++state_.DataTypeCount;
    }
    // Level 2: a logical device with its logical nodes.
    for (const auto& [key, lns] : state_.TypeLns) {
        std::vector<std::pair<std::string, std::string>> members;
        for (const std::string& ln : lns)
            members.emplace_back(ln, Underscored(key + "_" + ln));
        // The key "root$ld" becomes "root_ld", and each member type "root_ld_ln" matches a level-3
        // type name. Map order sets the output order.
        AddStructureType(dataTypes, Underscored(key), members);
        ++state_.DataTypeCount;
    }

    // Leaf type names: keys of 40 characters or more are shortened and numbered in key order.
    std::map<std::string, std::vector<LeafMember>> leafMembers;
    int shortened = 0;
    for (const auto& [key, leaves] : state_.TypeLeaves) {
        leafMembers[key] = LeafMembers(leaves);
        std::string name = key;
        // The counter advances in map key order. For example, the first 45-character key keeps 38
        // characters, then '_' and "1", giving 40. When the cut ends in '$' or '_', no '_' is
        // added and the result is 39.
        if (key.size() >= 40) {
            std::string number = std::to_string(++shortened);
            name = key.substr(0, 39 - number.size());
            if (name.back() != '$' && name.back() != '_')
                name += '_';
            name += number;
        }
        state_.LeafTypeNames[key] = name;
    }

    // Level 3: a logical node with its data objects, each of its leaf type.
    std::set<std::string> leafKeys;
    for (const auto& [key, fcDos] : state_.TypeDos) {
        CXmlElement type = AddDataType(dataTypes, Underscored(key), "NoFamily");
        CXmlElement members = type.AddElement("Members", "");
        // A set, so each leaf type is listed once and sorted in the dependencies.
        std::set<std::string> used;
        for (const std::string& fcDo : fcDos) {
            std::string leafKey = key + "$" + fcDo;
            AddMember(members, GeneratedMemberNames::DataObjectMember(fcDo),
                      Underscored(state_.LeafTypeNames[leafKey]), "0", "NullType");
            used.insert(leafKey);
            // Collects every leaf referenced by any node, so each leaf type is written once below.
            leafKeys.insert(leafKey);
        }
        std::vector<std::string> dependencies;
        for (const std::string& leafKey : used)
            dependencies.push_back(Underscored(state_.LeafTypeNames[leafKey]));
        AddDependencies(type, dependencies);
        ++state_.DataTypeCount;
    }

    // Level 4: the leaves, members of elementary types and of the string and address types.
    std::set<std::string> ownTypes;
    for (const std::string& leafKey : leafKeys) {
        CXmlElement type = AddDataType(dataTypes, Underscored(state_.LeafTypeNames[leafKey]), "NoFamily");
        CXmlElement members = type.AddElement("Members", "");
        std::set<std::string> used;
        for (const LeafMember& m : leafMembers[leafKey]) {
            AddMember(members, m.name, m.type, m.dimension, m.radix);
            if (NeedsOwnType(m.type))
                used.insert(m.type);
        }
        AddDependencies(type, std::vector<std::string>(used.begin(), used.end()));
        // Collected across all leaves, so each string or address type is defined once, after every
        // leaf.
        ownTypes.insert(used.begin(), used.end());
        ++state_.DataTypeCount;
    }

    for (const std::string& name : ownTypes) {
        if (IsStringType(name)) {
            CXmlElement members = AddDataType(dataTypes, name, "StringFamily").AddElement("Members", "");
            AddMember(members, "LEN", "DINT", "0", "Decimal");
            // The length comes from the name's digits, so STRING82 holds 82 SINTs.
            AddMember(members, "DATA", "SINT", name.substr(6), "ASCII");
        } else if (name == "PhyComAddr") {
            CXmlElement members = AddDataType(dataTypes, name, "NoFamily").AddElement("Members", "");
            AddMember(members, "Addr", "USINT", "6", "Decimal");
            AddMember(members, "PRIORITY", "USINT", "", "Hex");
            AddMember(members, "VID", "UINT", "", "Decimal");
            AddMember(members, "APPID", "UINT", "", "Decimal");
        } else {
            // Any other name skips the count.
            continue;
        }
        ++state_.DataTypeCount;
    }
}
