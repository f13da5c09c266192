#pragma once
// One of the project's three connection tag lists: Class 1 INPUTs (1), Class 1 OUTPUTs (2),
// Class 3 MSGs (3). It owns its tags and keeps the bytes used in each connection.
//
// A tag whose data type has no byte size is never placed and never enters the offset or size
// arithmetic; each operation that meets such tags says so in one message.
#include "_TAGS.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CTQVSortingList;

class CTQVTagsList {
public:
    static constexpr int kConnections = 225;
    static constexpr int kInputCapacity = 500;      // a Class 1 input connection
    static constexpr int kOutputCapacity = 496;     // a Class 1 output connection
    static constexpr int kMessageCapacity = 49600;  // manual placement into the MSGs, connection 0
    static constexpr int kGroupThreshold = 500;     // automatic placement: small and large groups

    // What automatic placement needs of the project: its gateway model (1: one port) and the flag
    // that shows the no-space message once while the document lives.
    struct Placement {
        int gatewayModel = 2;
        bool& noSpaceMessageShown;
    };

    explicit CTQVTagsList(TagListId listId) : listId_(listId) {}

    int GetListId() const { return static_cast<int>(listId_); }
    int GetCount() const { return static_cast<int>(tags_.size()); }
    // Deletes every tag and zeroes the connection sizes.
    void RemoveAll();

    // Appends a copy of the tag, marked assigned (a project being read).
    void AddTagCopy(const _TAGS& tag);
    // The first tag of that name (case-sensitive); null when none.
    _TAGS* FindTag(const std::string& tagName) const;
    bool ContainsTag(const std::string& tagName) const { return FindTag(tagName) != nullptr; }
    // Removes the first tag of that name; true when there was one.
    bool RemoveTag(const std::string& tagName);
    // Removes every tag of this assignment step or a later one, unassigning each in the source
    // tag list, then recalculates the sizes. Returns the number removed.
    int RemoveTagsFrom(int step, std::vector<std::unique_ptr<_TAGS>>& sourceTags);
    int CountTagsInConnection(int connection) const;

    // Packs the named tags again, connection by connection in list order, from offset 0.
    void RecalculateOffsets();
    // Each connection's size becomes the largest end of its assigned, typed tags.
    void RecalculateConnectionSizes();
    // Message numbers 1, 2, 3 ... in list order (the MSGs list keeps them in the start offset).
    void Renumber();

    // Manual placement of every tag of the sorting list into one connection, each after the
    // connection's last byte; stops with a message at the first tag that does not fit.
    void AssignTags(const CTQVSortingList& source, int capacity, int connection);
    // Automatic placement group by group (a group: consecutive tags of equal IEC 61850 path).
    // Tags that find no room are marked unplaced in the sorting list.
    void AssignAllTags(CTQVSortingList& source, const Placement& placement);

    struct ConnectionEnd {
        int end = 0;            // largest start offset + size of the connection's tags
        size_t insertAt = 0;    // list position for a further tag of the connection
    };
    ConnectionEnd FindConnectionEnd(int connection) const;
    // The first connection from the given one on (below 10 on a one-port project, else 225) with
    // room for the tag (500 bytes for read access "R"/"r", else 496). On success connection and
    // offset are set and the tag's connection index too; otherwise the tag is marked unplaced and
    // the no-space message is shown once while the document lives.
    bool FindRoom(_TAGS& tag, int& connection, int& offset, const Placement& placement);
    // The first connection of size 0; kConnections when none.
    int FirstEmptyConnection() const;

    std::vector<std::unique_ptr<_TAGS>>& Tags() { return tags_; }
    const std::vector<std::unique_ptr<_TAGS>>& Tags() const { return tags_; }
    std::array<int, kConnections>& ConnectionSizes() { return sizes_; }
    const std::array<int, kConnections>& ConnectionSizes() const { return sizes_; }

private:
    // The MSGs list keeps message numbers in the start offsets, so its sizes count the bytes of
    // its tags instead of their ends.
    bool IsMessageList() const { return listId_ == TagListId::Class3Msgs; }
    static int AutomaticConnectionLimit(const Placement& placement);
    static int RoomSearchBound(const Placement& placement);

    TagListId listId_;
    std::vector<std::unique_ptr<_TAGS>> tags_;
    std::array<int, kConnections> sizes_{};
};
