#pragma once
// Packs the mapped items into connection images: high-priority connections (an input image of
// subscribed GOOSE data, an output image of control structures and published members) and
// normal-priority connections (command tags and reports within a 500-byte budget). The count,
// the connection writers, the tag definitions and the layout-only pass all pack through here and
// see each decision through their sink.
#include "ModuleConfigState.h"

#include <cstddef>
#include <string>

// The functional constraint of a mapped tag path: the text between its third and fourth "$".
std::string GetPathFc(const std::string& path);
// The position of the first field of path that stands between two "$" and equals segment; -1
// when none does.
int PathSegmentPosition(const std::string& path, const std::string& segment);
// True when segment stands between two "$" in path.
bool FindPathSegment(const std::string& path, const std::string& segment);

enum class PackSource { Goose, CommandParent, PublishedMember, TagRow, ReportRow };

class IPackingSink {
public:
    virtual ~IPackingSink() = default;
    // The connection's image takes up the source again from index (its size when the source
    // holds nothing more).
    virtual void SourceResumed(PackSource, std::size_t /*index*/, int /*connection*/) {}
    // The item (index into its source list) placed at offset of the connection's image.
    virtual void ItemPlaced(PackSource, std::size_t /*index*/, int /*connection*/, int /*offset*/,
                            const std::string& /*type*/) {}
    // The item travels by explicit messaging (or, an oversize control, not at all).
    virtual void ItemExcluded(PackSource, std::size_t /*index*/, const std::string& /*type*/) {}
    // A connection is complete; no further item goes into it.
    virtual void ConnectionClosed(int /*connection*/, bool /*highPriority*/) {}
};

class ConnectionPacker {
public:
    static constexpr int kMaxHighPriorityConnections = 55;
    static constexpr int kMaxConnections = 225;

    explicit ConnectionPacker(ModuleConfigState& state) : state_(state) {}

    // The first connection number plus the number of high-priority connections. Mode "conf"
    // empties ExplicitDataList and names the excluded GOOSE items in it.
    int CountInputConnections(int first, const std::string& mode, IPackingSink& sink);
    // The number of the last normal-priority connection in use, first - 1 when none. Mode "conf"
    // appends the excluded items to ExplicitDataList.
    int CountOutputConnections(int first, const std::string& mode, IPackingSink& sink);
    // Both counts in mode "conf", checked against the limits and rounded. Throws ErrorCode.
    int ComputeConnectionCount(IPackingSink& sink);
    static int RoundConnectionCount(int count);

    int AdvanceMemberOffset(int offset, const std::string& type, const std::string& nextType) const;
    bool TypeHasStringMember(const std::string& type) const;
    void AddExplicitMembers(const std::string& type, const std::string& tagName);

private:
    int Size(const std::string& type) const;
    int RawSize(const std::string& type) const;
    int Alignment(const std::string& type) const;
    std::string TagType(const std::string& tagName) const;
    // The type of a command tag or report value: its TagTypes entry, else its own DO type.
    std::string NormalType(const std::string& tagName, const std::string& doType) const;
    // Whether a GOOSE item is excluded; in mode "conf" names it in ExplicitDataList.
    bool ExcludeGoose(const _GOOSE_ROW& row, const std::string& type, bool conf);
    bool ExcludeNormal(const std::string& tagName, const std::string& type, bool plain, bool conf);
    void ListExcluded(const std::string& tagName, const std::string& type, bool plain, bool conf);
    // Whether an item of this type and size fits an input image holding nothing else.
    bool FitsEmptyInputImage(const std::string& type, int size) const;

    ModuleConfigState& state_;
};
