/*
 * Reads and writes MappedItem blocks and whole item maps of the project archive. Layout names the
 * stored fields once, in file order, and Saving or Loading supplies Text, Flag, Int and Count for
 * one direction, so writing and reading follow the same sequence. The archive version decides
 * whether the members (from version 6) and the name pair (from version 10) are present, and Write
 * always uses version 16. Read fills a fresh item and copies it in with AssignKeepingPayload only
 * when the reader is still Ok.
 */
#include "MappedItem.h"

#include "ArchiveReader.h"
#include "ArchiveWriter.h"

MappedItem& MappedItem::AssignKeepingPayload(const MappedItem& other)
{
    // Self-assignment returns at once. The list below leaves out the payload fields and dataSet,
    // so the target keeps them.
    if (this == &other)
        return *this;
    dataPath = other.dataPath;
    tagPath = other.tagPath;
    payloadFlag1 = other.payloadFlag1;
    spareText1 = other.spareText1;
    fillText3 = other.fillText3;
    fillText2 = other.fillText2;
    functionalConstraint = other.functionalConstraint;
    lnName = other.lnName;
    doName = other.doName;
    spareText2 = other.spareText2;
    daName = other.daName;
    ldInstance = other.ldInstance;
    attributeReference = other.attributeReference;
    controlModelName = other.controlModelName;
    controlModelNumber = other.controlModelNumber;
    payloadMarker = other.payloadMarker;
    isControlItem = other.isControlItem;
    isControlBlockItem = other.isControlBlockItem;
    isGooseItem = other.isGooseItem;
    spareInt1 = other.spareInt1;
    spareInt3 = other.spareInt3;
    blockNumber1 = other.blockNumber1;
    blockNumber2 = other.blockNumber2;
    members = other.members;
    buffered = other.buffered;
    domain = other.domain;
    reportReference = other.reportReference;
    rptId = other.rptId;
    bufTime = other.bufTime;
    confRev = other.confRev;
    reportText = other.reportText;
    intgPd = other.intgPd;
    triggerDchg = other.triggerDchg;
    triggerQchg = other.triggerQchg;
    triggerDupd = other.triggerDupd;
    triggerPeriod = other.triggerPeriod;
    triggerGi = other.triggerGi;
    optionalFields = other.optionalFields;
    gooseTexts = other.gooseTexts;
    return *this;
}

MappedItem::Kind MappedItem::GetKind() const
{
    // The control-block flag is tested first, so flags 22 and 23 both set give Report.
    if (isControlBlockItem)
        return isGooseItem ? Kind::Goose : Kind::Report;
    return isControlItem ? Kind::ControlObject : Kind::DataAttribute;
}

void MappedItem::SetKind(Kind kind)
{
    // SetKind clears the flags that do not belong to the kind, so GetKind returns the same kind
    // afterwards.
    isControlItem = kind == Kind::ControlObject;
    isControlBlockItem = kind == Kind::Report || kind == Kind::Goose;
    isGooseItem = kind == Kind::Goose;
}

namespace {

// Passed to ReadCount as the fewest bytes one member takes.
constexpr size_t kMemberBytes = 5; // five empty texts
constexpr int kCurrentVersion = 16;

bool HasMembers(int version) { return version >= 6; }
bool HasName(int version) { return version >= 10; }

struct Saving {
    ArchiveWriter& out;
    // Write builds Saving with the output alone, so every block is written as version 16.
    int version = kCurrentVersion;
    void Text(const std::string& text) { out.WriteText(text); }
    void Flag(bool flag) { out.WriteFlag(flag); }
    void Int(int32_t value) { out.WriteInt(value); }
    void Count(const std::vector<MappedItem::Member>& members)
    {
        out.WriteNumber(static_cast<int64_t>(members.size()));
    }
};

struct Loading {
    ArchiveReader& in;
    int version;
    void Text(std::string& text) { text = in.ReadText(); }
    void Flag(bool& flag) { flag = in.ReadFlag(); }
    void Int(int32_t& value) { value = in.ReadInt(); }
    // The vector is resized first, and Layout's loop then reads each member into place.
    void Count(std::vector<MappedItem::Member>& members) { members.resize(in.ReadCount(kMemberBytes)); }
};

// The item block in file order; Item is const for saving.
template <class Io, class Item>
void Layout(Io& io, Item& m)
{
    // tagPath is written here and again at the end for version 10 and later. When reading, the
    // later copy overwrites this one.
    io.Text(m.tagPath);
    io.Text(m.fillText3);
    io.Text(m.fillText2);
    io.Flag(m.isControlBlockItem);
    io.Flag(m.isGooseItem);
    io.Int(m.blockNumber1);
    io.Int(m.blockNumber2);
    // Archives older than version 6 have no member list, so members stays empty.
    if (HasMembers(io.version)) {
        io.Count(m.members);
        for (auto& member : m.members) {
            io.Text(member.dottedName);
            io.Text(member.basicType);
            io.Text(member.domain);
            io.Text(member.fc);
            io.Text(member.referencePath);
        }
    }
    io.Flag(m.buffered);
    io.Text(m.domain);
    io.Text(m.reportReference);
    io.Text(m.rptId);
    io.Text(m.bufTime);
    io.Text(m.confRev);
    io.Text(m.reportText);
    io.Int(m.intgPd);
    io.Flag(m.triggerDchg);
    io.Flag(m.triggerQchg);
    io.Flag(m.triggerDupd);
    io.Flag(m.triggerPeriod);
    io.Flag(m.triggerGi);
    // These fixed-size arrays always store 9 and 8 texts, with no count before them.
    for (auto& text : m.optionalFields)
        io.Text(text);
    for (auto& text : m.gooseTexts)
        io.Text(text);
    if (HasName(io.version)) {
        io.Text(m.dataPath);
        io.Text(m.tagPath);
    }
}

} // namespace

// One byte per empty text, flag and count, and four per int. That gives 46 for versions below 6,
// 47 for versions 6 to 9, and 49 for version 10 and later.
size_t MappedItem::MinArchiveBytes(int version)
{
    // 3 texts, 2 flags, 2 ints, flag, 6 texts, int, 5 flags, 9 + 8 texts
    size_t bytes = 3 + 2 + 8 + 1 + 6 + 4 + 5 + OptionalFieldCount + GooseTextCount;
    if (HasMembers(version))
        bytes += 1;
    if (HasName(version))
        bytes += 2;
    return bytes;
}

void MappedItem::Write(ArchiveWriter& out) const
{
    Saving io{out};
    Layout(io, *this);
}

bool MappedItem::Read(ArchiveReader& in, int version)
{
    MappedItem item;
    Loading io{in, version};
    Layout(io, item);
    // The Ok check comes after the whole block, so a block that was only partly read is thrown
    // away with the local item.
    if (!in.Ok())
        return false;
    AssignKeepingPayload(item);
    return true;
}

void MappedItem::WriteMap(ArchiveWriter& out, const Map& items)
{
    // std::map writes the pairs in key order, each as the key text followed by its block.
    out.WriteNumber(static_cast<int64_t>(items.size()));
    for (const auto& [key, item] : items) {
        out.WriteText(key);
        item.Write(out);
    }
}

bool MappedItem::ReadMap(ArchiveReader& in, int version, Map& items)
{
    Map read;
    // Each item takes at least one byte of key plus its minimum block, so 50 bytes for version 16.
    const size_t count = in.ReadCount(1 + MinArchiveBytes(version));
    for (size_t i = 0; i < count && in.Ok(); ++i) {
        std::string key = in.ReadText();
        MappedItem item;
        // A repeated key overwrites the earlier item.
        if (item.Read(in, version))
            read[key] = item;
    }
    // Items are read into a local map, so a failure leaves the caller's map untouched.
    if (!in.Ok())
        return false;
    items = std::move(read);
    return true;
}
