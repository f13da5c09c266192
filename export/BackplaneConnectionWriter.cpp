/*
 * Turns the packer's callbacks into nested Connection, Input, Output and Map elements, opening a
 * connection the first time any callback names it. Goose items fill the input image, while command
 * parents and published members move a high-priority connection to its output image.
 * Normal-priority rows stay in the input image and are also reported to the recorder. For the
 * three high-priority sources, first and last indexes are kept in ranges_ and stored per
 * connection when it closes.
 */
#include "BackplaneConnectionWriter.h"

#include "CQorXml.h"
#include "UiServices.h"

namespace {

// The position of a source's first and last index among a connection's six ranges.
int RangeSlot(PackSource source)
{
    // Slots 0-1 are goose rows, 2-3 command parents and 4-5 published members; only high-priority
    // sources reach this.
    switch (source) {
    case PackSource::Goose:
        return 0;
    case PackSource::CommandParent:
        return 2;
    default:
        return 4;
    }
}

}  // namespace

std::string BackplaneConnectionWriter::NumberText(int connection)
{
    // Three digits with leading zeros, e.g. connection 7 gives "007"; used in No, ReconnCnt and
    // the recorder's group name.
    return Format("%03d", connection);
}

bool BackplaneConnectionWriter::HighPriority(PackSource source) const
{
    return source == PackSource::Goose || source == PackSource::CommandParent ||
           source == PackSource::PublishedMember;
}

std::size_t BackplaneConnectionWriter::SourceSize(PackSource source) const
{
    switch (source) {
    case PackSource::Goose:
        return state_.GooseRows.size();
    case PackSource::CommandParent:
        return state_.CommandParents.size();
    case PackSource::PublishedMember:
        return state_.PublishedMembers.size();
    case PackSource::TagRow:
        return state_.TagRows.size();
    case PackSource::ReportRow:
        return state_.ReportRows.size();
    }
    return 0;
}

int BackplaneConnectionWriter::EntrySize(const std::string& tagName, const std::string& type) const
{
    // A tag with no type of its own, or an empty one, has size 0; otherwise the given type's raw
    // size, 0 if unknown.
    auto own = state_.TagTypes.find(tagName);
    if (own == state_.TagTypes.end() || own->second.empty())
        return 0;
    auto size = state_.TypeRawSizes.find(type);
    return size == state_.TypeRawSizes.end() ? 0 : size->second;
}

void BackplaneConnectionWriter::Enter(int connection, PackSource source)
{
    const bool highPriority = HighPriority(source);
    // open_ is 0 while no connection is open; a new number starts the element, its input image and
    // fresh ranges, -1 meaning none.
    if (open_ != connection) {
        open_ = connection;
        xml_.WriteStartElementAttributes({"Connection", "No", NumberText(connection), "ReconnCnt",
                                          "StatusTessoltBP_ReconnectionCount_" + NumberText(connection)});
        if (highPriority)
            xml_.WriteStartElementAttributes({"Input", "packing", "U"});
        else
            xml_.WriteStartElement("Input");
        image_ = Image::Input;
        ranges_.fill(-1);
        recorder_.ConnectionStarted();
    }
    // Command parents and published members belong to the output image: the first of them closes
    // Input and opens Output, which stays for the rest of the connection.
    if (highPriority && source != PackSource::Goose && image_ == Image::Input) {
        xml_.WriteFullEndElement();
        xml_.WriteStartElementAttributes({"Output", "packing", "U"});
        image_ = Image::Output;
    }
}

void BackplaneConnectionWriter::SourceResumed(PackSource source, std::size_t index, int connection)
{
    Enter(connection, source);
    // Normal-priority sources keep no ranges.
    if (!HighPriority(source))
        return;
    const int slot = RangeSlot(source);
    // An index past the end leaves both ends of the slot at -1.
    if (index >= SourceSize(source))
        return;  // nothing left of it: "none"
    ranges_[slot] = static_cast<int>(index);
    // Last starts one below first, an empty range until items are placed; e.g. resuming at 5
    // stores 5 and 4.
    ranges_[slot + 1] = static_cast<int>(index) - 1;
}

void BackplaneConnectionWriter::ItemPlaced(PackSource source, std::size_t index, int connection, int offset,
                                           const std::string& type)
{
    Enter(connection, source);
    std::string name;
    switch (source) {
    case PackSource::Goose:
        name = state_.GooseRows[index].tagName;
        break;
    case PackSource::CommandParent:
        name = state_.CommandParents[index].tagName;
        break;
    case PackSource::PublishedMember:
        // Published members are mapped under an "S." prefix.
        name = "S." + state_.PublishedMembers[index].name;
        break;
    case PackSource::TagRow:
    case PackSource::ReportRow: {
        const bool tagRow = source == PackSource::TagRow;
        name = tagRow ? state_.TagRows[index].tagName : state_.ReportRows[index].tagName;
        const std::string& group = tagRow ? state_.TagRows[index].groupName : state_.ReportRows[index].groupName;
        // Normal-priority values go to the recorder with their offset and the group
        // "Connection_NNN".
        recorder_.ValuePlaced(tagRow ? ConnectionItemRecorder::Pass::Tags : ConnectionItemRecorder::Pass::Reports,
                              name, group, type, EntrySize(name, type), offset, "Connection_" + NumberText(connection));
        break;
    }
    }
    // The first index came from SourceResumed; each placed item moves the last index up to itself.
    if (HighPriority(source))
        ranges_[RangeSlot(source) + 1] = static_cast<int>(index);
    xml_.WriteEmptyElementAttributes({"Map", "o", std::to_string(offset), "n", name});
}

void BackplaneConnectionWriter::ItemExcluded(PackSource source, std::size_t index, const std::string& type)
{
    // An excluded high-priority item still extends its range; no XML is written for any excluded
    // item.
    if (HighPriority(source)) {
        ranges_[RangeSlot(source) + 1] = static_cast<int>(index);
        return;
    }
    const std::string& tagName =
        source == PackSource::TagRow ? state_.TagRows[index].tagName : state_.ReportRows[index].tagName;
    recorder_.ValueKeptOut(tagName, type, EntrySize(tagName, type));
}

void BackplaneConnectionWriter::ConnectionClosed(int connection, bool highPriority)
{
    // A connection that received no items is still written, with empty images.
    if (open_ != connection)
        Enter(connection, highPriority ? PackSource::Goose : PackSource::TagRow);
    // High priority: an input image never left gets an empty output image. Normal priority: all
    // values are in the input image, so it closes and an empty Output follows.
    if (highPriority && image_ == Image::Input) {
        xml_.WriteFullEndElement();
        xml_.WriteStartElementAttributes({"Output", "packing", "U"});
    } else if (!highPriority) {
        xml_.WriteFullEndElement();
        xml_.WriteStartElement("Output");
    }
    xml_.WriteFullEndElement();  // Output
    xml_.WriteFullEndElement();  // Connection
    // Only high-priority connections keep their ranges, keyed by connection number.
    if (highPriority)
        state_.HighPriorityConnectionRanges[connection] = ranges_;
    open_ = 0;
    image_ = Image::None;
}
