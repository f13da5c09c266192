/*
 * Places tags into the numbered connections of one list and keeps each connection's byte count in
 * sizes_. Manual placement puts each tag after its connection's current end, found by
 * FindConnectionEnd. Automatic placement walks the sorting list in groups of equal IEC path and
 * asks FindRoom for the first connection with room. The recalculations rebuild offsets or sizes
 * from the tags after removals. Every operation that sizes tags reports the unsized data types
 * once, through an UnknownTypes collector that shows its message when it goes out of scope.
 */
#include "CTQVTagsList.h"

#include "CTQVSortingList.h"
#include "UiServices.h"

#include <algorithm>

namespace {

using Tag = _TAGS;

// Every index into sizes_ is checked here first, so a tag with connection -1 (unplaced) or 225 and
// up is skipped instead of indexing past the array.
bool IsValidConnection(int connection)
{
    return connection >= 0 && connection < CTQVTagsList::kConnections;
}

// Collects the data types without a byte size met by one operation and names them once.
class UnknownTypes {
public:
    ~UnknownTypes()
    {
        // The message is shown once, when the operation's collector goes out of scope; two unsized
        // types A and B give "ERROR: Unsupported data type: 'A', 'B'".
        if (names_.empty())
            return;
        std::string joined;
        for (const std::string& name : names_)
            joined += (joined.empty() ? "" : "', '") + name;
        ShowMessage(Format("ERROR: Unsupported data type: '%s'", joined.c_str()));
    }
    // The tag's byte size; -1 (remembered for the message) when its type has none.
    int SizeOf(const Tag& tag)
    {
        const int size = tag.GetByteSize();
        if (size < 0 && std::find(names_.begin(), names_.end(), tag.dataType) == names_.end())
            names_.push_back(tag.dataType);
        return size;
    }

private:
    std::vector<std::string> names_;
};

}  // namespace

void CTQVTagsList::RemoveAll()
{
    tags_.clear();
    sizes_.fill(0);
}

void CTQVTagsList::AddTagCopy(const _TAGS& tag)
{
    auto copy = std::make_unique<_TAGS>(tag);
    copy->assigned = true;
    tags_.push_back(std::move(copy));
}

_TAGS* CTQVTagsList::FindTag(const std::string& tagName) const
{
    for (const auto& tag : tags_)
        if (tag->tagName == tagName)
            return tag.get();
    return nullptr;
}

bool CTQVTagsList::RemoveTag(const std::string& tagName)
{
    auto found = std::find_if(tags_.begin(), tags_.end(),
                              [&](const auto& tag) { return tag->tagName == tagName; });
    if (found == tags_.end())
        return false;
    tags_.erase(found);
    return true;
}

int CTQVTagsList::RemoveTagsFrom(int step, std::vector<std::unique_ptr<_TAGS>>& sourceTags)
{
    int removed = 0;
    for (auto it = tags_.begin(); it != tags_.end();) {
        // Tags of an earlier step stay; the sizes are recalculated after the loop because the
        // removed tags may have held a connection's last bytes.
        if ((*it)->step >= step) {
            UnassignTag(sourceTags, **it);
            it = tags_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    RecalculateConnectionSizes();
    return removed;
}

int CTQVTagsList::CountTagsInConnection(int connection) const
{
    return static_cast<int>(std::count_if(tags_.begin(), tags_.end(),
                                          [&](const auto& tag) { return tag->connection == connection; }));
}

void CTQVTagsList::RecalculateOffsets()
{
    UnknownTypes unknown;
    sizes_.fill(0);
    for (auto& tag : tags_) {
        // Example: named tags of 4, 2 and 8 bytes in connection 0 get offsets 0, 4 and 6 and a
        // connection size of 14; skipped tags keep their old offset.
        if (tag->tagName.empty() || !IsValidConnection(tag->connection))
            continue;
        const int size = unknown.SizeOf(*tag);
        if (size < 0)
            continue;
        tag->startOffset = sizes_[static_cast<size_t>(tag->connection)];
        sizes_[static_cast<size_t>(tag->connection)] += size;
    }
}

void CTQVTagsList::RecalculateConnectionSizes()
{
    UnknownTypes unknown;
    sizes_.fill(0);
    for (const auto& tag : tags_) {
        if (!tag->assigned || tag->dataType.empty() || !IsValidConnection(tag->connection))
            continue;
        const int size = unknown.SizeOf(*tag);
        if (size < 0)
            continue;
        int& connectionSize = sizes_[static_cast<size_t>(tag->connection)];
        // A 4-byte tag at offset 0 and a 2-byte tag at offset 10 give a size of 12 in the other
        // lists and 6 in the MSGs list.
        connectionSize = IsMessageList() ? connectionSize + size : std::max(connectionSize, tag->startOffset + size);
    }
}

void CTQVTagsList::Renumber()
{
    int number = 1;
    for (auto& tag : tags_)
        tag->startOffset = number++;
}

CTQVTagsList::ConnectionEnd CTQVTagsList::FindConnectionEnd(int connection) const
{
    ConnectionEnd result;
    bool found = false;
    bool insertFixed = false;
    // insertAt ends just after the connection's last tag; when the connection has no tags, just
    // before the first tag of a higher connection, else at the end. For connections 0, 0, 2,
    // connection 1 gets position 2 and connection 3 gets position 3.
    for (size_t i = 0; i < tags_.size(); ++i) {
        const _TAGS& tag = *tags_[i];
        if (tag.connection == connection) {
            found = true;
            result.insertAt = i + 1;
            const int size = tag.GetByteSize();
            // A tag without a byte size still moves insertAt but adds nothing to the end.
            if (size < 0)
                continue;
            result.end = IsMessageList() ? result.end + size : std::max(result.end, tag.startOffset + size);
        } else if (!found && !insertFixed && tag.connection > connection) {
            result.insertAt = i;
            insertFixed = true;
        }
    }
    if (!found && !insertFixed)
        result.insertAt = tags_.size();
    return result;
}

void CTQVTagsList::AssignTags(const CTQVSortingList& source, int capacity, int connection)
{
    if (!IsValidConnection(connection))
        return;
    UnknownTypes unknown;
    for (const _TAGS& sourceTag : source.Tags()) {
        const int size = unknown.SizeOf(sourceTag);
        if (size < 0)
            continue;
        // The end is found again for each tag, so the next tag goes after the one just inserted.
        const ConnectionEnd end = FindConnectionEnd(connection);
        // Example: capacity 500, end 496 and an 8-byte tag give 504, so this tag and every later
        // one stay unplaced while the earlier ones remain placed.
        if (end.end + size > capacity) {
            ShowMessage("Error: No more space this connection!");
            return;
        }
        auto tag = std::make_unique<_TAGS>(sourceTag);
        tag->connection = connection;
        tag->startOffset = end.end;
        tag->assigned = true;
        tags_.insert(tags_.begin() + static_cast<std::ptrdiff_t>(end.insertAt), std::move(tag));
        sizes_[static_cast<size_t>(connection)] = end.end + size;
    }
}

void CTQVTagsList::AssignAllTags(CTQVSortingList& source, const Placement& placement)
{
    UnknownTypes unknown;
    bool tooManyShown = false;
    std::vector<_TAGS>& tags = source.Tags();
    auto place = [&](const _TAGS& tag, int connection, int offset, int size) {
        auto placed = std::make_unique<_TAGS>(tag);
        placed->assigned = true;
        placed->connection = connection;
        placed->startOffset = offset;
        tags_.push_back(std::move(placed));
        sizes_[static_cast<size_t>(connection)] = offset + size;
    };

    for (size_t first = 0; first < tags.size();) {
        size_t last = first;
        int sum = 0;
        while (last < tags.size() && tags[last].iecPath == tags[first].iecPath) {
            // Unsized tags count 0 towards the group's sum.
            sum += std::max(0, unknown.SizeOf(tags[last]));
            ++last;
        }

        // A group under 500 bytes is placed tag by tag. connection is passed by reference and left
        // where FindRoom found room, so later tags of the group never go back to an earlier
        // connection.
        if (sum < kGroupThreshold) {
            int connection = 0;
            for (size_t i = first; i < last; ++i) {
                const int size = tags[i].GetByteSize();
                int offset = 0;
                if (size >= 0 && FindRoom(tags[i], connection, offset, placement))
                    place(tags[i], connection, offset, size);
            }
        } else {
            // A group of 500 bytes or more starts in the first empty connection, which must lie
            // below 10 (model 1) or 20; otherwise the group is skipped and "Too many tags!" is
            // shown once per call.
            int connection = FirstEmptyConnection();
            if (connection >= AutomaticConnectionLimit(placement)) {
                if (!tooManyShown)
                    ShowMessage("Too many tags!");
                tooManyShown = true;
            } else {
                for (size_t i = first; i < last; ++i) {
                    const int size = tags[i].GetByteSize();
                    if (size < 0)
                        continue;
                    _TAGS candidate = tags[i];
                    candidate.startOffset = sizes_[static_cast<size_t>(connection)];
                    int offset = 0;
                    // The rest of the group is dropped at the first tag without room.
                    if (!FindRoom(candidate, connection, offset, placement))
                        break;
                    place(candidate, connection, offset, size);
                }
            }
        }
        first = last;
    }
}

bool CTQVTagsList::FindRoom(_TAGS& tag, int& connection, int& offset, const Placement& placement)
{
    const int size = tag.GetByteSize();
    if (size >= 0) {
        const int capacity = tag.access == "R" || tag.access == "r" ? kInputCapacity : kOutputCapacity;
        for (int c = std::max(0, connection); c < RoomSearchBound(placement); ++c) {
            if (sizes_[static_cast<size_t>(c)] + size <= capacity) {
                connection = c;
                offset = sizes_[static_cast<size_t>(c)];
                tag.connection = c;
                return true;
            }
        }
        // The flag belongs to the document through the Placement reference, so the message appears
        // once across calls.
        if (!placement.noSpaceMessageShown) {
            ShowMessage("Not enough space for one or more tags to be assigned.");
            placement.noSpaceMessageShown = true;
        }
    }
    // An unsized tag also ends here, without the message.
    tag.assigned = false;
    tag.connection = -1;
    tag.step = 0;
    return false;
}

int CTQVTagsList::FirstEmptyConnection() const
{
    for (int c = 0; c < kConnections; ++c)
        if (sizes_[static_cast<size_t>(c)] == 0)
            return c;
    return kConnections;
}

int CTQVTagsList::AutomaticConnectionLimit(const Placement& placement)
{
    return placement.gatewayModel == 1 ? 10 : 20;
}

int CTQVTagsList::RoomSearchBound(const Placement& placement)
{
    return placement.gatewayModel == 1 ? 10 : kConnections;
}
