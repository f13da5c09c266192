/*
 * Turns each value the packer places or keeps out into text entries in L5xExportState. A placed
 * value adds "path#offset#type" lines to its connection's list and "path*type*size" entries to
 * ConnectedItems. A value kept out goes to UnconnectedItems, and AddTypeItems decides which placed
 * entries also feed TypeItems. A value whose type is not scalar is split into members, read from
 * TagBaseTypes and TypeMemberTypes with sizes from TypeRawSizes. ConnectionStarted clears the
 * per-pass group and path sets, while the structure member list and its groups last as long as the
 * recorder.
 */
#include "ConnectionItemRecorder.h"

#include "BasicTypeTables.h"

#include <algorithm>

namespace {

bool HasString(const std::string& type)
{
    return type.find("STRING") != std::string::npos;
}

// Scalar values get one entry; structured ones one entry per member. Both passes take "UBYTE[64]"
// as a value of its own, so that a polled Octet64 value reaches the Logix lists.
bool IsScalarValue(const std::string& type)
{
    return IsScalarType(type) || type == "BYTE" || type == "DATETIME" || type == "UBYTE[64]";
}

std::string IedNameOf(const std::string& tagName)
{
    // Gives the text before the first "$", or the whole name when it has none.
    return tagName.substr(0, tagName.find('$'));
}

std::string AfterFirstDollar(const std::string& text)
{
    const std::size_t at = text.find('$');
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

// The item entry with every occurrence of the IED name in its path replaced by the group name;
// its type and size stay as they are.
std::string GroupEntry(const std::string& entry, const std::string& iedName, const std::string& group)
{
    // The path stops at the first "*", which starts the type and size; an entry without one is all
    // path.
    const std::size_t pathEnd = std::min(entry.find('*'), entry.size());
    std::string path = entry.substr(0, pathEnd);
    if (!iedName.empty())
        for (std::size_t at = path.find(iedName); at != std::string::npos; at = path.find(iedName, at + group.size()))
            path.replace(at, iedName.size(), group);
    return path + entry.substr(pathEnd);
}

std::string ItemEntry(const std::string& path, const std::string& type, int size)
{
    return path + "*" + type + "*" + std::to_string(size);
}

}  // namespace

int ConnectionItemRecorder::RawSize(const std::string& type) const
{
    auto it = state_.TypeRawSizes.find(type);
    // A type without a recorded size counts 0 bytes, so it moves no member offset.
    return it == state_.TypeRawSizes.end() ? 0 : it->second;
}

std::vector<ConnectionItemRecorder::Member> ConnectionItemRecorder::MembersOf(const std::string& tagName) const
{
    std::vector<Member> members;
    auto base = state_.TagBaseTypes.find(tagName);
    if (base == state_.TagBaseTypes.end())
        return members;
    auto descriptors = state_.TypeMemberTypes.find(base->second);
    if (descriptors == state_.TypeMemberTypes.end())
        return members;
    for (const std::string& descriptor : descriptors->second) {
        // A descriptor is split into name and type at its first "_"; one without "_" gives a
        // member with an empty type.
        const std::size_t cut = descriptor.find('_');
        if (cut == std::string::npos)
            members.push_back({descriptor, ""});
        else
            members.push_back({descriptor.substr(0, cut), descriptor.substr(cut + 1)});
    }
    return members;
}

std::string ConnectionItemRecorder::ConnectionPath(const std::string& tagName)
{
    const std::size_t first = tagName.find('$');
    if (first == std::string::npos)
        return tagName;
    const std::size_t second = tagName.find('$', first + 1);
    const std::size_t end = second == std::string::npos ? tagName.size() : second;
    // Only a second field of more than 20 characters is shortened, to its first 10. Example: "A$",
    // then 25 characters, then "$B" keeps "A$", the first 10 characters and "$B".
    if (end - first - 1 <= 20)
        return tagName;
    return tagName.substr(0, first + 1 + 10) + tagName.substr(end);
}

void ConnectionItemRecorder::ConnectionStarted()
{
    for (PassSets& sets : sets_) {
        sets.groups.clear();
        sets.relativePaths.clear();
    }
}

void ConnectionItemRecorder::ValuePlaced(Pass pass, const std::string& tagName, const std::string& group,
                                         const std::string& type, int entrySize, int offset,
                                         const std::string& connectionLabel)
{
    // operator[] creates the connection's list on its first value.
    std::vector<std::string>& connection = l5x_.ConnectionItems[connectionLabel];
    // Each placement overwrites the IED's group, so the last one wins.
    l5x_.IedGroups[IedNameOf(tagName)] = group;
    std::vector<std::string> entries;
    const bool structured = !IsScalarValue(type);
    if (!structured) {
        // Scalars use the shortened ConnectionPath here, while the item entry keeps the full tag
        // name.
        connection.push_back(ConnectionPath(tagName) + "#" + std::to_string(offset) + "#" + type);
        entries.push_back(ItemEntry(tagName, type, entrySize));
    } else {
        // Member offsets follow each other with no alignment: members of raw sizes 4 and 2 placed
        // at offset 8 sit at 8 and 12.
        int memberOffset = offset;
        for (const Member& member : MembersOf(tagName)) {
            const std::string path = tagName + "$" + member.name;
            const int size = RawSize(member.type);
            connection.push_back(path + "#" + std::to_string(memberOffset) + "#" + member.type);
            entries.push_back(ItemEntry(path, member.type, size));
            memberOffset += size;
        }
    }
    l5x_.ConnectedItems.insert(l5x_.ConnectedItems.end(), entries.begin(), entries.end());
    AddTypeItems(pass, structured, tagName, group, entries);
}

void ConnectionItemRecorder::AddTypeItems(Pass pass, bool structured, const std::string& tagName,
                                          const std::string& group, const std::vector<std::string>& entries)
{
    auto& typeItems = l5x_.TypeItems;
    // Ungrouped values add all their entries with no duplicate check.
    if (group.empty()) {
        typeItems.insert(typeItems.end(), entries.begin(), entries.end());
        return;
    }
    const std::string iedName = IedNameOf(tagName);
    const std::string relativePath = AfterFirstDollar(tagName);
    PassSets& sets = sets_[static_cast<int>(pass)];
    // Grouped structures of the tag pass share one member list across connections, so an entry is
    // added only while its path after the IED name is new to that list.
    if (structured && pass == Pass::Tags) {
        // The member list holds one group's members: another group seen before starts it again.
        for (const std::string& seen : structureGroups_) {
            if (seen != group) {
                memberList_.clear();
                break;
            }
        }
        structureGroups_.insert(group);
        for (const std::string& entry : entries)
            if (memberList_.insert(AfterFirstDollar(entry)).second)
                typeItems.push_back(GroupEntry(entry, iedName, group));
    } else if (!sets.groups.count(group) || !sets.relativePaths.count(relativePath)) {
        // Other grouped values add their entries while this pass has not yet seen either the group
        // or the relative path since the connection started; once both have been seen, repeats are
        // left out.
        for (const std::string& entry : entries)
            typeItems.push_back(GroupEntry(entry, iedName, group));
    }
    // The group is recorded for every grouped value. The relative path is recorded only for
    // scalars and for the reports pass, so a structure of the tag pass never blocks a later value
    // by its path.
    sets.groups.insert(group);
    if (!structured || pass == Pass::Reports)
        sets.relativePaths.insert(relativePath);
}

void ConnectionItemRecorder::ValueKeptOut(const std::string& tagName, const std::string& type,
                                          int entrySize)
{
    // Scalars and string types are listed whole with the caller's size; other types are listed
    // member by member with their raw sizes.
    if (IsScalarValue(type) || HasString(type)) {
        l5x_.UnconnectedItems.push_back(ItemEntry(tagName, type, entrySize));
        return;
    }
    for (const Member& member : MembersOf(tagName))
        l5x_.UnconnectedItems.push_back(ItemEntry(tagName + "$" + member.name, member.type, RawSize(member.type)));
}
