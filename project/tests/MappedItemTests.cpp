/*
 * Tests MappedItem's defaults, plain copying and AssignKeepingPayload, its kind flags, and its
 * archive layout through ArchiveWriter and ArchiveReader. Filled builds an item with every field
 * set to a distinct, numbered value. Archived turns an item into bytes, and the tests compare
 * bytes as hex through BytesToHex so that a failure prints a readable difference. Older layouts
 * are given as hand-written hex and read with an explicit version; version 16 is the layout the
 * writer produces. The map tests check that ReadMap replaces its target only when the read
 * succeeds, and that a repeated key keeps the last item.
 */
#include "ArchiveReader.h"
#include "ArchiveWriter.h"
#include "HexBytes.h"
#include "MappedItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Every field set: texts to prefix + field number, flags to `flags` (the CDC flag to its opposite,
// so that it differs from its default too), ints to distinct values.
MappedItem Filled(const std::string& p, bool flags)
{
    MappedItem m;
    // The offset depends on flags, so items filled with true and with false also differ in every
    // integer field; for example, payloadInt1 is 127 or 227.
    int n = flags ? 100 : 200;
    m.dataPath = p + "1";
    m.tagPath = p + "2";
    m.payloadFlag1 = flags;
    m.cdcSupported = !flags;
    m.payloadFlag2 = flags;
    m.payloadText1 = p + "6";
    m.payloadText2 = p + "7";
    m.spareText1 = p + "8";
    m.treeText = p + "9";
    m.fillText3 = p + "10";
    m.fillText2 = p + "11";
    m.functionalConstraint = p + "12";
    m.lnName = p + "13";
    m.doName = p + "14";
    m.spareText2 = p + "15";
    m.daName = p + "16";
    m.ldInstance = p + "17";
    m.attributeReference = p + "18";
    m.controlModelName = p + "19";
    m.controlModelNumber = p + "20";
    m.payloadMarker = flags;
    m.isControlItem = flags;
    m.isControlBlockItem = flags;
    m.isGooseItem = flags;
    m.spareFlag = flags;
    m.spareInt1 = n + 26;
    m.payloadInt1 = n + 27;
    m.spareInt2 = n + 28;
    m.payloadInt2 = n + 29;
    m.spareInt3 = n + 30;
    m.blockNumber1 = n + 31;
    // The value is negated so that a signed number goes through the archive: -132 or -232.
    m.blockNumber2 = -(n + 32);
    m.members = {{p + "m1a", p + "m1b", p + "m1c", p + "m1d", p + "m1e", p + "m1f"},
                 {p + "m2a", p + "m2b", p + "m2c", p + "m2d", p + "m2e", p + "m2f"}};
    m.buffered = flags;
    m.domain = p + "35";
    m.reportReference = p + "36";
    m.rptId = p + "37";
    m.bufTime = p + "38";
    m.confRev = p + "39";
    m.reportText = p + "40";
    m.intgPd = n + 41;
    m.triggerDchg = flags;
    m.triggerQchg = flags;
    m.triggerDupd = flags;
    m.triggerPeriod = flags;
    m.spareTrigger = flags;
    m.triggerGi = flags;
    // Each optional field and GOOSE text is filled by index, numbered on from 48 and 61, so that
    // every one holds a distinct text.
    for (size_t i = 0; i < m.optionalFields.size(); ++i)
        m.optionalFields[i] = p + std::to_string(48 + i);
    m.payloadText3 = p + "57";
    m.lnClass = p + "58";
    m.lnInst = p + "59";
    m.payloadInt3 = n + 60;
    for (size_t i = 0; i < m.gooseTexts.size(); ++i)
        m.gooseTexts[i] = p + std::to_string(61 + i);
    return m;
}

// Writes one item on its own and hands back the bytes, either for comparing layouts or for feeding
// an ArchiveReader.
std::string Archived(const MappedItem& item)
{
    ArchiveWriter out;
    item.Write(out);
    return out.TakeBytes();
}

} // namespace

// A default item must have cdcSupported set and the control model "0"; the flags, numbers, texts
// and lists checked here start false, zero or empty.
TEST(MappedItem, Defaults)
{
    const MappedItem m;
    EXPECT_TRUE(m.cdcSupported);
    EXPECT_EQ(m.controlModelNumber, "0");
    EXPECT_EQ(m.ControlModel(), "0");
    EXPECT_FALSE(m.payloadFlag1 || m.payloadFlag2 || m.payloadMarker || m.isControlItem ||
                 m.isControlBlockItem || m.isGooseItem || m.spareFlag || m.buffered || m.spareTrigger);
    for (int32_t v : {m.spareInt1, m.payloadInt1, m.spareInt2, m.payloadInt2, m.spareInt3, m.blockNumber1,
                      m.blockNumber2, m.intgPd, m.payloadInt3})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(m.dataPath.empty() && m.tagPath.empty() && m.payloadText1.empty());
    EXPECT_TRUE(m.members.empty());
    EXPECT_EQ(m.optionalFields, decltype(m.optionalFields){});
    EXPECT_EQ(m.gooseTexts, decltype(m.gooseTexts){});
}

// AssignKeepingPayload takes every field from the source except the ones listed below, which are
// marked with the numbers Filled gives them; those keep the target's values.
TEST(MappedItem, CopyIsFullAssignKeepingPayloadKeepsPayloadFields)
{
    const MappedItem source = Filled("s", true);
    const MappedItem copy(source);
    EXPECT_EQ(copy, source);

    const MappedItem before = Filled("t", false);
    MappedItem target = before;
    EXPECT_EQ(target, before) << "copy construction";
    target.AssignKeepingPayload(source);

    MappedItem expected(source);
    expected.cdcSupported = before.cdcSupported;     // 4
    expected.payloadFlag2 = before.payloadFlag2;     // 5
    expected.payloadText1 = before.payloadText1;     // 6
    expected.payloadText2 = before.payloadText2;     // 7
    expected.treeText = before.treeText;             // 9
    expected.spareFlag = before.spareFlag;           // 25
    expected.payloadInt1 = before.payloadInt1;       // 27
    expected.spareInt2 = before.spareInt2;           // 28
    expected.payloadInt2 = before.payloadInt2;       // 29
    expected.spareTrigger = before.spareTrigger;     // 46
    expected.payloadText3 = before.payloadText3;     // 57
    expected.lnClass = before.lnClass;               // 58
    expected.lnInst = before.lnInst;                 // 59
    expected.payloadInt3 = before.payloadInt3;       // 60
    EXPECT_EQ(target, expected);

    // Assigning an item to itself through an alias must leave all of its fields as they were.
    MappedItem self = Filled("x", true);
    const MappedItem& alias = self;
    self.AssignKeepingPayload(alias);
    EXPECT_EQ(self, Filled("x", true));
}

// SetKind must set all three flags, clearing any that Filled set to true, and GetKind must map
// them back; a default item reads as DataAttribute.
TEST(MappedItem, KindsAreTheFlagsTheTreeFillsSet)
{
    using Kind = MappedItem::Kind;
    struct Case {
        Kind kind;
        bool control, controlBlock, goose;
    };
    for (const Case& c : {Case{Kind::DataAttribute, false, false, false}, Case{Kind::ControlObject, true, false, false},
                          Case{Kind::Report, false, true, false}, Case{Kind::Goose, false, true, true}}) {
        MappedItem item = Filled("k", true);
        item.SetKind(c.kind);
        EXPECT_EQ(item.isControlItem, c.control);
        EXPECT_EQ(item.isControlBlockItem, c.controlBlock);
        EXPECT_EQ(item.isGooseItem, c.goose);
        EXPECT_EQ(item.GetKind(), c.kind);
    }
    EXPECT_EQ(MappedItem().GetKind(), Kind::DataAttribute);
}

// Plain assignment, unlike AssignKeepingPayload, must copy the payload fields too, because vector
// erase and sort move items by assignment and would otherwise mix fields of different items.
TEST(MappedItem, AssignmentCopiesEveryFieldSoContainersMayMoveItems)
{
    MappedItem target = Filled("t", false);
    const MappedItem source = Filled("s", true);
    target = source;
    EXPECT_EQ(target, source);

    // Erasing from and sorting a vector assign items over each other.
    std::vector<MappedItem> items{Filled("c", true), Filled("a", false), Filled("b", true)};
    const std::vector<MappedItem> originals = items;
    items.erase(items.begin());
    EXPECT_EQ(items, (std::vector<MappedItem>{originals[1], originals[2]}));
    items.insert(items.begin(), originals[0]);
    std::sort(items.begin(), items.end(),
              [](const MappedItem& x, const MappedItem& y) { return x.dataPath < y.dataPath; });
    for (const MappedItem& item : items)
        EXPECT_TRUE(std::find(originals.begin(), originals.end(), item) != originals.end()) << item.dataPath;
    // Sorted by dataPath, "a1" comes first, and that item was originals[1].
    EXPECT_EQ(items.front(), originals[1]);
}

// Reading with version 16 must consume exactly the bytes written, and writing the read item again
// must reproduce those bytes.
TEST(MappedItem, EveryFieldSetRoundTripsToTheSameBytes)
{
    const MappedItem source = Filled("s", true);
    const std::string bytes = Archived(source);

    ArchiveReader in(bytes);
    MappedItem read;
    ASSERT_TRUE(read.Read(in, 16)) << in.Error();
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(BytesToHex(Archived(read)), BytesToHex(bytes));

    // What the archive does not keep comes back as the defaults.
    MappedItem expected(source);
    const MappedItem fresh;
    expected.payloadFlag1 = fresh.payloadFlag1;
    expected.cdcSupported = fresh.cdcSupported;
    expected.payloadFlag2 = fresh.payloadFlag2;
    expected.payloadText1 = fresh.payloadText1;
    expected.payloadText2 = fresh.payloadText2;
    expected.spareText1 = fresh.spareText1;
    expected.treeText = fresh.treeText;
    expected.functionalConstraint = fresh.functionalConstraint;
    expected.lnName = fresh.lnName;
    expected.doName = fresh.doName;
    expected.spareText2 = fresh.spareText2;
    expected.daName = fresh.daName;
    expected.ldInstance = fresh.ldInstance;
    expected.attributeReference = fresh.attributeReference;
    expected.controlModelName = fresh.controlModelName;
    expected.controlModelNumber = fresh.controlModelNumber;
    expected.payloadMarker = fresh.payloadMarker;
    expected.isControlItem = fresh.isControlItem;
    expected.spareFlag = fresh.spareFlag;
    expected.spareInt1 = fresh.spareInt1;
    expected.payloadInt1 = fresh.payloadInt1;
    expected.spareInt2 = fresh.spareInt2;
    expected.payloadInt2 = fresh.payloadInt2;
    expected.spareInt3 = fresh.spareInt3;
    expected.spareTrigger = fresh.spareTrigger;
    expected.payloadText3 = fresh.payloadText3;
    expected.lnClass = fresh.lnClass;
    expected.lnInst = fresh.lnInst;
    expected.payloadInt3 = fresh.payloadInt3;
    // Members are archived without their spare text.
    for (auto& member : expected.members)
        member.spare.clear();
    EXPECT_EQ(read, expected);
    // The control-block and GOOSE flags are archived, while isControlItem, reset above, is not.
    EXPECT_TRUE(read.isControlBlockItem && read.isGooseItem);
}

// Each older version lacks later blocks. Version 5 has no member block and version 6 adds it.
// Version 10 appends the name block, where the second tag path replaces the first.
TEST(MappedItem, BlocksOfOlderVersions)
{
    // tag path "A", basic type "B", domain text "C", control block and GOOSE item, numbers 2 and 3
    const std::string head = "01 41 01 42 01 43 01 01 02 00 00 00 03 00 00 00";
    // one member: texts 3, 2, 5, 1, 4
    const std::string members = "01 31 01 4d 01 4e 01 4f 01 50 01 51";
    // buffered; domain "D", four empty texts, report text "0,3"; intgPd 1000; triggers 1 0 1 0 1;
    // optional fields with seqNum "S"; GOOSE texts with the domain "G"
    const std::string tail = "01 01 44 00 00 00 00 03 30 2c 33 e8 03 00 00 01 00 01 00 01"
                             " 00 00 00 00 00 00 01 53 00 00 01 47 00 00 00 00 00 00 00";
    // name "N", tag path again: "A2" wins over "A"; "A" as the writer writes it
    const std::string names = "01 4e 02 41 32";
    const std::string namesAsWritten = "01 4e 01 41";

    struct Case {
        int version;
        std::string hex;
        size_t memberCount;
        const char* dataPath;
        const char* tagPath;
    };
    const Case cases[] = {
        {5, head + tail, 0, "", "A"},
        {6, head + members + tail, 1, "", "A"},
        {10, head + members + tail + names, 1, "N", "A2"},
        {16, head + members + tail + namesAsWritten, 1, "N", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string bytes = HexToBytes(c.hex);
        // Each fixture must be at least the minimum size that Read expects for its version.
        EXPECT_GE(bytes.size(), MappedItem::MinArchiveBytes(c.version));
        ArchiveReader in(bytes);
        MappedItem m;
        ASSERT_TRUE(m.Read(in, c.version)) << in.Error();
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(m.dataPath, c.dataPath);
        EXPECT_EQ(m.tagPath, c.tagPath);
        EXPECT_EQ(m.fillText3, "B");
        EXPECT_EQ(m.fillText2, "C");
        EXPECT_TRUE(m.isControlBlockItem && m.isGooseItem);
        EXPECT_EQ(m.blockNumber1, 2);
        EXPECT_EQ(m.blockNumber2, 3);
        ASSERT_EQ(m.members.size(), c.memberCount);
        if (c.memberCount) {
            // The archived member texts fill the Member fields in a different order from the one
            // in which they are stored; the sixth field is not archived and stays empty.
            const MappedItem::Member expected{"P", "N", "M", "Q", "O", ""};
            EXPECT_EQ(m.members[0], expected);
        }
        EXPECT_TRUE(m.buffered);
        EXPECT_EQ(m.domain, "D");
        EXPECT_EQ(m.reportText, "0,3");
        EXPECT_EQ(m.intgPd, 1000);
        EXPECT_TRUE(m.triggerDchg && !m.triggerQchg && m.triggerDupd && !m.triggerPeriod && m.triggerGi);
        EXPECT_EQ(m.optionalFields[MappedItem::OptSeqNum], "S");
        EXPECT_EQ(m.gooseTexts[MappedItem::GooseDomain], "G");
        EXPECT_EQ(m.gooseTexts[MappedItem::GooseAppId], "");
        // Only version 16 writes back to the same bytes; the older layouts differ from what Write
        // produces.
        if (c.version == 16) {
            EXPECT_EQ(BytesToHex(Archived(m)), BytesToHex(bytes)) << "the writer's layout";
        }
    }
}

// A GOOSE item with no members still writes a member count.
TEST(MappedItem, GooseItemWithoutMembers)
{
    MappedItem m;
    m.isControlBlockItem = m.isGooseItem = true;
    const std::string bytes = Archived(m);
    // Offset 13 is reached after three empty texts of one byte each, two flag bytes and two
    // four-byte numbers: 3 + 2 + 8.
    EXPECT_EQ(BytesToHex(bytes.substr(13, 3)), "01 30 00") << "member count \"0\", then buffered";

    ArchiveReader in(bytes);
    // The item is read into one that already holds old data, so its old members must be replaced
    // by the empty list that was read.
    MappedItem read = Filled("old", true);
    ASSERT_TRUE(read.Read(in, 16));
    EXPECT_TRUE(read.members.empty());
    EXPECT_TRUE(read.isGooseItem);
}

// Map is ordered by key, so "LLN0..." comes before "XCBR1...". ReadMap must replace the stale
// entry rather than add to it.
TEST(MappedItem, MapRoundTripAndLaterKeyWins)
{
    MappedItem::Map items;
    items["LLN0$ST$Mod$stVal"] = Filled("a", true);
    items["XCBR1$ST$Pos$stVal"] = Filled("b", false);
    ArchiveWriter out;
    MappedItem::WriteMap(out, items);
    const std::string bytes = out.TakeBytes();

    ArchiveReader in(bytes);
    MappedItem::Map read{{"stale", MappedItem()}};
    ASSERT_TRUE(MappedItem::ReadMap(in, 16, read)) << in.Error();
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.begin()->first, "LLN0$ST$Mod$stVal");
    ArchiveWriter again;
    MappedItem::WriteMap(again, read);
    EXPECT_EQ(again.Bytes(), bytes);

    // Builds a map archive by hand with the key "K" twice. The second item must overwrite the
    // first, and the earlier contents of read must be gone.
    ArchiveWriter twice;
    twice.WriteNumber(2);
    twice.WriteText("K");
    Filled("first", true).Write(twice);
    twice.WriteText("K");
    Filled("second", true).Write(twice);
    ArchiveReader twiceIn(twice.Bytes());
    ASSERT_TRUE(MappedItem::ReadMap(twiceIn, 16, read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read["K"].dataPath, "second1");
}

// ReadMap and Read must read everything before changing their target: every truncated archive
// fails, and kept stays equal to before.
TEST(MappedItem, DamagedMapLeavesTheItemsAsTheyWere)
{
    MappedItem::Map items;
    items["k"] = Filled("a", true);
    ArchiveWriter out;
    MappedItem::WriteMap(out, items);
    const std::string bytes = out.Bytes();

    MappedItem::Map kept{{"kept", Filled("kept", false)}};
    const MappedItem::Map before = kept;
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        ArchiveReader in(bytes.substr(0, cut));
        EXPECT_FALSE(MappedItem::ReadMap(in, 16, kept)) << "cut at " << cut;
        EXPECT_EQ(kept, before);
    }

    // A count larger than the bytes can hold.
    std::string tooMany = bytes;
    // Byte 1 is the digit of the count "1", after its one-byte length, so the count becomes 9
    // while only one item follows; the error must mention the count.
    tooMany[1] = '9';
    ArchiveReader in(tooMany);
    EXPECT_FALSE(MappedItem::ReadMap(in, 16, kept));
    EXPECT_NE(in.Error().find("count"), std::string::npos);
    EXPECT_EQ(kept, before);

    // A damaged item block leaves the item it was read into as it was.
    ArchiveReader cutItem(bytes.substr(3, 20));
    MappedItem item = Filled("x", true);
    EXPECT_FALSE(item.Read(cutItem, 16));
    EXPECT_EQ(item, Filled("x", true));
}
