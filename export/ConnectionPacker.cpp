/*
 * Decides how mapped items are spread over connections and reports each decision to an
 * IPackingSink; it keeps only a few flags and lists in ModuleConfigState. CountInputConnections
 * fills high-priority connections one at a time. Each connection takes GOOSE rows into its input
 * image, then control parents and, once those run out, published members into its output image,
 * resuming every source where the previous connection stopped. CountOutputConnections numbers
 * normal-priority connections on from there, filling each up to a byte budget. Excluded items are,
 * in mode "conf", named in ExplicitDataList.
 */
#include "ConnectionPacker.h"

#include "ProjectCodes.h"

#include <algorithm>

namespace {

// Input images begin at byte 4, so the first GOOSE row of each connection sits there.
constexpr int kInputFirstOffset = 4;
// An input image must end by byte 500, or by 496 when its largest alignment is 8, and its padding
// plus item weights must stay within 510.
constexpr int kInputEndLimit = 500;
constexpr int kInputEndLimitAligned8 = 496;
constexpr int kInputWeightLimit = 510;
// An output image must end by byte 496, with padding plus weights within 512.
constexpr int kOutputEndLimit = 496;
constexpr int kOutputWeightLimit = 512;
constexpr int kLargestItem = 500;
// The byte budget of one normal-priority connection, counted in raw sizes.
constexpr int kNormalBudget = 500;

int RoundUp(int value, int alignment)
{
    if (alignment <= 1)
        return value;
    // Example: RoundUp(13, 4) = 16; an alignment of 0 or 1 leaves the value as it is.
    return (value + alignment - 1) / alignment * alignment;
}

int Weight(const std::string& type)
{
    // A BOOL counts twice toward an image's weight limit; every other type counts once.
    return type == "BOOL" ? 2 : 1;
}

bool IsDescriptionFc(const std::string& fc)
{
    return fc == "DC" || fc == "EX";
}

bool HasString(const std::string& type)
{
    return type.find("STRING") != std::string::npos;
}

int Lookup(const std::map<std::string, int>& map, const std::string& key)
{
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

}  // namespace

std::string GetPathFc(const std::string& path)
{
    std::size_t position = 0;
    // Skips three "$" to reach the fourth field: "IED$LD$LN$ST$stVal" gives "ST". A path with
    // fewer than four "$" gives an empty string.
    for (int i = 0; i < 3; ++i) {
        position = path.find('$', position);
        if (position == std::string::npos)
            return "";
        ++position;
    }
    const std::size_t end = path.find('$', position);
    if (end == std::string::npos)
        return "";
    return path.substr(position, end - position);
}

int PathSegmentPosition(const std::string& path, const std::string& segment)
{
    const std::size_t at = path.find("$" + segment + "$");
    // The match needs a "$" on both sides, so a first or last field never counts; the result
    // points just past the leading "$".
    return at == std::string::npos ? -1 : static_cast<int>(at + 1);
}

bool FindPathSegment(const std::string& path, const std::string& segment)
{
    return PathSegmentPosition(path, segment) >= 0;
}

int ConnectionPacker::Size(const std::string& type) const { return Lookup(state_.TypeSizes, type); }
int ConnectionPacker::RawSize(const std::string& type) const { return Lookup(state_.TypeRawSizes, type); }
int ConnectionPacker::Alignment(const std::string& type) const { return Lookup(state_.TypeAlignments, type); }

std::string ConnectionPacker::TagType(const std::string& tagName) const
{
    auto it = state_.TagTypes.find(tagName);
    return it == state_.TagTypes.end() ? std::string() : it->second;
}

std::string ConnectionPacker::NormalType(const std::string& tagName, const std::string& doType) const
{
    std::string type = TagType(tagName);
    // An empty TagTypes entry also falls back to the DO type.
    return type.empty() ? doType : type;
}

int ConnectionPacker::AdvanceMemberOffset(int offset, const std::string& type, const std::string& nextType) const
{
    // The next item's alignment decides the step; when the next type has no alignment entry, the
    // offset comes back unchanged. Example: offset 0, a type of size 2, then a type aligned to 4
    // gives 4.
    const int alignment = Alignment(nextType);
    if (alignment == 0)
        return offset;
    return RoundUp(offset + Size(type), alignment);
}

bool ConnectionPacker::TypeHasStringMember(const std::string& type) const
{
    auto it = state_.TypeMemberTypes.find(type);
    if (it == state_.TypeMemberTypes.end())
        return false;
    for (const std::string& descriptor : it->second) {
        // Only the part after the first "_" of each descriptor is checked for STRING.
        const std::size_t cut = descriptor.find('_');
        if (cut != std::string::npos && HasString(descriptor.substr(cut + 1)))
            return true;
    }
    return false;
}

void ConnectionPacker::AddExplicitMembers(const std::string& type, const std::string& tagName)
{
    auto it = state_.TypeMemberNames.find(type);
    if (it == state_.TypeMemberNames.end())
        return;
    for (const std::string& member : it->second)
        state_.ExplicitDataList.push_back(tagName + "." + member);
}

void ConnectionPacker::ListExcluded(const std::string& tagName, const std::string& type, bool plain, bool conf)
{
    if (!conf)
        return;
    if (plain)
        state_.ExplicitDataList.push_back(tagName);
    else
        AddExplicitMembers(type, tagName);
}

bool ConnectionPacker::FitsEmptyInputImage(const std::string& type, int size) const
{
    // Works out the first placement in an empty input image, with an alignment of at least 4.
    // Example: size 490 with alignment 4 ends at 496, within 500; size 495 with alignment 8 ends
    // at 504, past 496.
    const int alignment = std::max(4, Alignment(type));
    const int end = RoundUp(kInputFirstOffset + size, alignment);
    const int limit = alignment == 8 ? kInputEndLimitAligned8 : kInputEndLimit;
    return end <= limit && end - (kInputFirstOffset + size) + Weight(type) <= kInputWeightLimit;
}

bool ConnectionPacker::ExcludeGoose(const _GOOSE_ROW& row, const std::string& type, bool conf)
{
    const int size = Size(type);
    // A BIT is sized one byte larger here, as in the placement loop.
    const bool excluded = IsDescriptionFc(GetPathFc(row.tagName)) || size > kLargestItem || HasString(type) ||
                          TypeHasStringMember(type) ||
                          !FitsEmptyInputImage(type, size + (type == "BIT" ? 1 : 0));
    if (excluded)
        ListExcluded(row.tagName, type, HasString(type), conf);
    return excluded;
}

bool ConnectionPacker::ExcludeNormal(const std::string& tagName, const std::string& type, bool plain, bool conf)
{
    // A string type excludes only a plain item; for any item, a string member, a description FC or
    // a raw size over 500 excludes it.
    const bool excluded = IsDescriptionFc(GetPathFc(tagName)) || RawSize(type) > kLargestItem ||
                          (plain && HasString(type)) || TypeHasStringMember(type);
    if (excluded)
        ListExcluded(tagName, type, plain, conf);
    return excluded;
}

int ConnectionPacker::CountInputConnections(int first, const std::string& mode, IPackingSink& sink)
{
    const bool conf = mode == "conf";
    if (conf)
        state_.ExplicitDataList.clear();
    const auto& goose = state_.GooseRows;
    const auto& commands = state_.CommandParents;
    const auto& published = state_.PublishedMembers;
    // With no GOOSE rows, command parents or published FCDA rows, no connection is counted and
    // first comes back.
    if (goose.empty() && commands.empty() && state_.PublishedFcdaRows.empty())
        return first;

    std::size_t gooseAt = 0, commandAt = 0, publishedAt = 0;
    bool gooseDone = false, commandsDone = false, publishedDone = false;
    int n = first;
    // Each round is one high-priority connection. The sources resume at gooseAt, commandAt and
    // publishedAt, and the loop ends once all three are done.
    for (;;) {
        // Input image.
        int offset = kInputFirstOffset;
        int largest = 4;
        int weight = 0;
        if (!gooseDone) {
            sink.SourceResumed(PackSource::Goose, gooseAt, n);
            std::size_t i = gooseAt;
            for (; i < goose.size(); ++i) {
                const std::string type = TagType(goose[i].tagName);
                // largest grows with every row looked at, excluded ones included, and keeps that
                // value for the rest of this image.
                largest = std::max(largest, Alignment(type));
                // Exclusion already demands a fit in an empty image. So a row that breaks one
                // image becomes the first row of the next, where largest, offset and weight match
                // that test, and it is placed.
                if (ExcludeGoose(goose[i], type, conf)) {
                    sink.ItemExcluded(PackSource::Goose, i, type);
                    continue;
                }
                const int size = Size(type) + (type == "BIT" ? 1 : 0);
                // next is worked out relative to the image start and then moved back by 4. It is 0
                // for the last row, and offset is not read again before being reset for the output
                // image.
                const int next = i + 1 < goose.size()
                                     ? AdvanceMemberOffset(offset - kInputFirstOffset, type,
                                                           TagType(goose[i + 1].tagName)) + kInputFirstOffset
                                     : 0;
                const int end = RoundUp(offset + size, largest);
                // This is the padding up to largest plus the weights so far and this row's weight.
                // Example: offset 4, size 3 and largest 4 give end 8 and padding 1.
                const int check = end - (offset + size) + weight + Weight(type);
                const int limit = largest == 8 ? kInputEndLimitAligned8 : kInputEndLimit;
                // A row that does not fit ends this image unplaced and stays at gooseAt for the
                // next connection.
                if (end > limit || check > kInputWeightLimit)
                    break;
                sink.ItemPlaced(PackSource::Goose, i, n, offset, type);
                weight += Weight(type);
                offset = next;
            }
            gooseAt = i;
            gooseDone = i >= goose.size();
        }
        // The flag is set on every round, so it is true whenever any connection is counted.
        state_.HasInputConnections = true;

        // Output image: control structures, then the published members.
        offset = 0;
        largest = 4;
        weight = 0;
        if (!commandsDone) {
            sink.SourceResumed(PackSource::CommandParent, commandAt, n);
            std::size_t j = commandAt;
            // lastSize is the size of the last control placed, or 0 when the last one looked at
            // was excluded; it is used only once the controls run out.
            int lastSize = 0;
            for (; j < commands.size(); ++j) {
                const std::string type = TagType(commands[j].tagName);
                largest = std::max(largest, Alignment(type));
                const int size = Size(type);
                lastSize = 0;
                // Controls over the output limit are skipped with no ExplicitDataList entry.
                if (size > kOutputEndLimit) {
                    sink.ItemExcluded(PackSource::CommandParent, j, type);
                    continue;
                }
                const int next = j + 1 < commands.size()
                                     ? AdvanceMemberOffset(offset, type, TagType(commands[j + 1].tagName))
                                     : 0;
                const int end = RoundUp(offset + size, largest);
                const int check = end - (offset + size) + weight + Weight(type);
                if (end > kOutputEndLimit || check > kOutputWeightLimit)
                    break;
                sink.ItemPlaced(PackSource::CommandParent, j, n, offset, type);
                weight += Weight(type);
                lastSize = size;
                // The last control gets next 0, so offset stays at its start.
                if (next > 0)
                    offset = next;
            }
            commandAt = j;
            if (j >= commands.size()) {
                commandsDone = true;
                // Moves past the last control so published members start right behind it: a last
                // control at 40 of size 12 lets them start at 52.
                offset += lastSize;
            }
        }
        // Published members join an image only after every control has been placed, so one image
        // may hold the last controls and the first members.
        if (commandsDone && !publishedDone) {
            sink.SourceResumed(PackSource::PublishedMember, publishedAt, n);
            std::size_t k = publishedAt;
            for (; k < published.size(); ++k) {
                const std::string& type = published[k].type;
                largest = std::max(largest, Alignment(type));
                const int size = Size(type);
                const int next = k + 1 < published.size() ? AdvanceMemberOffset(offset, type, published[k + 1].type) : 0;
                const int end = RoundUp(offset + size, largest);
                const int check = end - (offset + size) + weight + Weight(type);
                if (end > kOutputEndLimit || check > kOutputWeightLimit)
                    break;
                sink.ItemPlaced(PackSource::PublishedMember, k, n, offset, type);
                weight += Weight(type);
                offset = next;
            }
            publishedAt = k;
            publishedDone = k >= published.size();
        }
        // Every round closes a connection, even one whose images took nothing new.
        sink.ConnectionClosed(n, true);
        // n is now one past the connection just closed, so the return value is first plus the
        // number of connections.
        ++n;
        if (gooseDone && commandsDone && publishedDone)
            return n;
    }
}

int ConnectionPacker::CountOutputConnections(int first, const std::string& mode, IPackingSink& sink)
{
    const bool conf = mode == "conf";
    int used = 0;
    int n = first;
    bool placed = false;
    auto place = [&](PackSource source, std::size_t index, const std::string& type) {
        // Normal-priority items are counted by raw size, with no alignment or padding.
        const int size = RawSize(type);
        state_.HasCommandConnections = true;
        placed = true;
        // An item that would overflow the budget closes the connection and opens the next at
        // offset 0. Example: with 480 bytes used, an item of 30 starts a new connection at 0.
        // Items over 500 are excluded beforehand, so each one fits an empty connection.
        if (used + size > kNormalBudget) {
            sink.ConnectionClosed(n, false);
            used = 0;
            ++n;
        }
        sink.ItemPlaced(source, index, n, used, type);
        used += size;
    };
    const auto& tags = state_.TagRows;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const _TAG_ROW& row = tags[i];
        // Only rows flagged as command tags are packed; those with FC "CO" or an "Oper" segment
        // are skipped without being listed.
        if (row.isCmdTag != 1)
            continue;
        if (GetPathFc(row.tagName) == "CO" || FindPathSegment(row.tagName, "Oper"))
            continue;
        const std::string type = NormalType(row.tagName, row.doType);
        // isParent 3 marks a plain row, which a string type excludes and which is listed whole.
        if (ExcludeNormal(row.tagName, type, row.isParent == 3, conf)) {
            sink.ItemExcluded(PackSource::TagRow, i, type);
            continue;
        }
        place(PackSource::TagRow, i, type);
    }
    const auto& reports = state_.ReportRows;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const _REPORT_ROW& row = reports[i];
        const std::string type = NormalType(row.tagName, row.doType);
        const bool plain = HasString(type);
        // Reports are checked as plain, so any string type excludes them. The listing then names a
        // string value whole and other types member by member. conf is false in the check, so only
        // ListExcluded here writes the list.
        if (ExcludeNormal(row.tagName, type, true, false)) {
            ListExcluded(row.tagName, type, plain, conf);
            sink.ItemExcluded(PackSource::ReportRow, i, type);
            continue;
        }
        place(PackSource::ReportRow, i, type);
    }
    if (placed)
        sink.ConnectionClosed(n, false);
    // When HasCommandConnections is false, as when nothing has been placed, first - 1 comes back.
    return state_.HasCommandConnections ? n : n - 1;
}

int ConnectionPacker::RoundConnectionCount(int count)
{
    // Rounds up to the next step: 26 becomes 50, and any count over 225 becomes kMaxConnections.
    for (int step : {1, 5, 10, 25, 50, 100, 125, 150, 200, 225})
        if (count <= step)
            return step;
    return kMaxConnections;
}

int ConnectionPacker::ComputeConnectionCount(IPackingSink& sink)
{
    const int input = CountInputConnections(1, "conf", sink);
    // Counting starts at 1, so input is one past the last high-priority number: 56 connections
    // give 57 and throw.
    if (input > kMaxHighPriorityConnections + 1)
        throw ErrorCode::HighPriorityConnectionLimit;
    // Normal-priority numbering continues from input, the first number after the high-priority
    // connections.
    const int all = CountOutputConnections(input, "conf", sink);
    if (all > kMaxConnections)
        throw ErrorCode::ConnectionLimit;
    return RoundConnectionCount(all);
}
