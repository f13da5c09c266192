/*
 * Tests how CMainDoc's tag lists place tags at byte offsets across numbered connections. Tags are
 * placed either by AssignTags into a given connection or by AssignAllTags, which gets a Placement
 * built from the gateway model and a no-space flag. Group builds CTQVSortingList runs whose tags
 * share one IEC path, and Layout flattens a list into name, connection and offset triples, so
 * whole layouts compare in list order. Every UI message is recorded through ScopedScriptedUi, so
 * the tests also fix how many errors each call reports. Further tests cover removal and repacking,
 * message renumbering, unknown data types and the byte-wise path sort.
 */
#include "CMainDoc.h"
#include "CTQVSortingList.h"
#include "CTQVTagsList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using Tag = CMainDoc::_TAGS;
using List = CMainDoc::CTQVTagsList;
using Sorting = CMainDoc::CTQVSortingList;

// These texts are compared whole against the recorded UI messages, so any change of wording in the
// list code breaks these tests.
const char* const kNoSpace = "Error: No more space this connection!";
const char* const kNotEnough = "Not enough space for one or more tags to be assigned.";
const char* const kTooMany = "Too many tags!";

// An empty path falls back to the tag name, so tags made without a path each get their own path.
// Step defaults to 1, which gives RemoveTagsFrom a step to compare.
Tag MakeTag(const std::string& name, const std::string& type, const std::string& path = "",
            const std::string& access = "R", int step = 1)
{
    Tag tag;
    tag.tagName = name;
    tag.dataType = type;
    tag.iecPath = path.empty() ? name : path;
    tag.access = access;
    tag.step = step;
    return tag;
}

// n tags of one type named prefix0, prefix1, ... sharing one path.
Sorting Group(const std::string& prefix, const std::string& type, int n, const std::string& path,
              const std::string& access = "R")
{
    Sorting list;
    for (int i = 0; i < n; ++i)
        list.Add(MakeTag(prefix + std::to_string(i), type, path, access));
    return list;
}

// Copies tags onto the end in their order, so a test controls which group AssignAllTags meets
// first.
void Append(Sorting& to, const Sorting& from)
{
    for (const Tag& tag : from.Tags())
        to.Add(tag);
}

// The defaulted operator== lets EXPECT_EQ compare whole layout vectors field by field.
struct Placed {
    std::string name;
    int connection;
    int offset;
    bool operator==(const Placed&) const = default;
};

// Walks the list in its stored order, so the expectations also check where a tag was inserted in
// the list, not only its connection and offset.
std::vector<Placed> Layout(const List& list)
{
    std::vector<Placed> out;
    for (const auto& tag : list.Tags())
        out.push_back({tag->tagName, tag->connection, tag->startOffset});
    return out;
}

// gtest finds this overload by argument-dependent lookup and uses it to print a failing Placed as
// name@connection:offset instead of raw bytes.
void PrintTo(const Placed& p, std::ostream* os)
{
    *os << p.name << "@" << p.connection << ":" << p.offset;
}

// The list references are initialised from doc, which is declared before them, so they bind to the
// document of this test.
class TagListTest : public ::testing::Test {
protected:
    CMainDoc doc;
    ScopedScriptedUi ui;
    List& inputs = doc.Class1Inputs();
    List& outputs = doc.Class1Outputs();
    List& messages = doc.Class3Msgs();

    // Rebuilt on each call, so a test that changes gatewayModel before calling it gets the new
    // limit.
    List::Placement Limits() { return {doc.m_project.gatewayModel, doc.m_bNoSpaceMessageShown}; }

    // Counts exact matches among all recorded messages, which shows that a message appeared once
    // over several calls.
    int Count(const std::string& text)
    {
        int n = 0;
        for (const std::string& message : ui->Messages())
            n += message == text;
        return n;
    }
};

TEST(TagByteSize, KnownTypesAndUnknown)
{
    EXPECT_EQ(MakeTag("a", "VisString255").GetByteSize(), 102);
    EXPECT_EQ(MakeTag("a", "FLOAT32").GetByteSize(), 4);
    EXPECT_EQ(MakeTag("a", "Timestamp").GetByteSize(), 8);
    ScopedScriptedUi ui;
    // Type names match with exact letter case, so "float32" is as unknown as the empty type; both
    // give -1.
    EXPECT_EQ(MakeTag("a", "float32").GetByteSize(), -1);
    EXPECT_EQ(MakeTag("a", "").GetByteSize(), -1);
    EXPECT_TRUE(ui->Messages().empty()) << "the caller reports an unknown type";
}

TEST_F(TagListTest, ManualPlacementRunsOffsetsInOneConnection)
{
    // The first string takes bytes 0 to 102 of connection 3. The floats that follow are appended
    // at 102 and 106, bringing the size to 110.
    inputs.AssignTags(Group("s", "VisString255", 1, "P"), List::kInputCapacity, 3);
    EXPECT_EQ(Layout(inputs), (std::vector<Placed>{{"s0", 3, 0}}));
    EXPECT_EQ(inputs.ConnectionSizes()[3], 102);
    EXPECT_TRUE(inputs.Tags()[0]->assigned);

    inputs.AssignTags(Group("f", "FLOAT32", 2, "Q"), List::kInputCapacity, 3);
    EXPECT_EQ(Layout(inputs), (std::vector<Placed>{{"s0", 3, 0}, {"f0", 3, 102}, {"f1", 3, 106}}));
    EXPECT_EQ(inputs.ConnectionSizes()[3], 110);
    EXPECT_EQ(inputs.CountTagsInConnection(3), 3);
    // Connection 0 is still empty, so it is the first empty one even though connection 3 holds
    // tags.
    EXPECT_EQ(inputs.FirstEmptyConnection(), 0);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(TagListTest, ManualPlacementInsertsBetweenNeighbourConnections)
{
    inputs.AssignTags(Group("a", "INT32", 2, "A"), List::kInputCapacity, 0);
    inputs.AssignTags(Group("c", "INT32", 1, "C"), List::kInputCapacity, 3);
    // Placing into connection 1 after 0 and 3 are in use puts b0 and b1 between a1 and c0 in the
    // list, so connections stay in ascending list order.
    inputs.AssignTags(Group("b", "INT16", 2, "B"), List::kInputCapacity, 1);
    EXPECT_EQ(Layout(inputs), (std::vector<Placed>{
                                  {"a0", 0, 0}, {"a1", 0, 4}, {"b0", 1, 0}, {"b1", 1, 2}, {"c0", 3, 0}}));

    // Into an empty connection before every other: the head of the list.
    outputs.AssignTags(Group("x", "INT32", 1, "X", "W"), List::kOutputCapacity, 5);
    outputs.AssignTags(Group("y", "INT32", 1, "Y", "W"), List::kOutputCapacity, 2);
    EXPECT_EQ(Layout(outputs), (std::vector<Placed>{{"y0", 2, 0}, {"x0", 5, 0}}));
}

TEST_F(TagListTest, FullConnectionStopsTheCallWithOneMessage)
{
    struct Case {
        List* list;
        int capacity;
        int fitting;
    };
    // 102-byte strings: four fit (408), a fifth would need 510 / 510.
    for (Case c : {Case{&inputs, List::kInputCapacity, 4}, Case{&outputs, List::kOutputCapacity, 4}}) {
        ui->Clear();
        // Six 102-byte strings go into connection 7. The fifth would take it from 408 to 510, past
        // the limit, so only four are placed and the whole call raises a single no-space message.
        c.list->AssignTags(Group("s", "VisString64", 6, "S"), c.capacity, 7);
        EXPECT_EQ(c.list->GetCount(), c.fitting);
        EXPECT_EQ(c.list->ConnectionSizes()[7], 408);
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{kNoSpace});
    }
    // Smaller tags still fit the rest of the connection in a later call.
    inputs.AssignTags(Group("i", "INT32U", 23, "I"), List::kInputCapacity, 7);
    EXPECT_EQ(inputs.ConnectionSizes()[7], 500);
    EXPECT_EQ(inputs.GetCount(), 4 + 23);
}

TEST_F(TagListTest, ManualPlacementAfterAutomaticSpillUsesTheConnectionsWholeEnd)
{
    Sorting first = Group("a", "FLOAT32", 2, "A");   // 0: 0..8
    Sorting second = Group("b", "VisString255", 5, "B");  // 510 bytes: large group -> connection 1
    Sorting third = Group("c", "INT16", 1, "C");     // back into 0 at 8
    Sorting all;
    Append(all, first);
    Append(all, second);
    Append(all, third);
    // One call places all three groups in their order in the sorting list.
    inputs.AssignAllTags(all, Limits());
    // b0 to b3 fill connection 1 to 408, and b4 would make it 510, so b4 spills to connection 2 at
    // 0. c0 goes back to connection 0 at offset 8 yet sits after b4 in the list.
    EXPECT_EQ(Layout(inputs), (std::vector<Placed>{{"a0", 0, 0}, {"a1", 0, 4}, {"b0", 1, 0}, {"b1", 1, 102},
                                                   {"b2", 1, 204}, {"b3", 1, 306}, {"b4", 2, 0}, {"c0", 0, 8}}));

    // The end is c0's 8 + 2 = 10, and insertAt 8 is the index just after c0, the last list entry
    // of connection 0, even though the connection 1 and 2 tags come between.
    const List::ConnectionEnd end = inputs.FindConnectionEnd(0);
    EXPECT_EQ(end.end, 10);
    EXPECT_EQ(end.insertAt, 8u);
    // So the manual INT32 lands at 10 rather than 8, and connection 0 grows to 14.
    inputs.AssignTags(Group("m", "INT32", 1, "M"), List::kInputCapacity, 0);
    EXPECT_EQ(Layout(inputs).back(), (Placed{"m0", 0, 10}));
    EXPECT_EQ(inputs.ConnectionSizes()[0], 14);
}

TEST_F(TagListTest, AutomaticPlacementSmallGroupsSearchFromConnectionZero)
{
    Sorting all;
    Append(all, Group("g", "FLOAT32", 30, "GOOSE1"));  // 120 bytes
    Append(all, Group("r", "FLOAT32", 100, "RPT1"));   // 400 bytes
    inputs.AssignAllTags(all, Limits());

    // at() throws for a tag in connection 3 or above, which fails the test instead of writing out
    // of range.
    std::vector<int> perConnection(3);
    for (const auto& tag : inputs.Tags())
        ++perConnection.at(static_cast<size_t>(tag->connection));
    // Connection 0: 120 + 95 * 4 = 500; the other 5 tags of the second group go on in 1.
    EXPECT_EQ(inputs.ConnectionSizes()[0], 500);
    EXPECT_EQ(inputs.ConnectionSizes()[1], 20);
    EXPECT_EQ(perConnection, (std::vector<int>{30 + 95, 5, 0}));
    // The first tag of the second group starts right after the first group's 120 bytes, so that
    // group joined connection 0 rather than opening an empty one.
    EXPECT_EQ(inputs.Tags()[30]->startOffset, 120);
    for (const auto& tag : inputs.Tags())
        EXPECT_TRUE(tag->assigned);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(TagListTest, AutomaticPlacementFillsToTheCapacityOfTheAccess)
{
    Sorting reads = Group("r", "FLOAT32", 130, "R1");
    Sorting writes = Group("w", "FLOAT32", 130, "W1", "W");
    inputs.AssignAllTags(reads, Limits());    // large group: 125 tags per connection
    outputs.AssignAllTags(writes, Limits());  // 124 per connection
    // Reads fill 125 × 4 = 500 bytes and spill 5 tags (20 bytes). Writes stop at 124 × 4 = 496 and
    // spill 6 (24 bytes), so the output side holds less per connection.
    EXPECT_EQ(inputs.ConnectionSizes()[0], 500);
    EXPECT_EQ(inputs.ConnectionSizes()[1], 20);
    EXPECT_EQ(outputs.ConnectionSizes()[0], 496);
    EXPECT_EQ(outputs.ConnectionSizes()[1], 24);
}

TEST_F(TagListTest, OnePortProjectStaysBelowTenConnections)
{
    // With model 1 the test expects no tag in connection 10 or above.
    doc.m_project.gatewayModel = 1;
    Sorting all;
    for (int g = 0; g < 12; ++g)  // twelve groups of 408 bytes each need twelve connections
        Append(all, Group("g" + std::to_string(g) + "_", "VisString255", 4, "G" + std::to_string(g)));
    // Two 408-byte groups cannot share a connection (816 bytes), so ten groups fill connections 0
    // to 9 with 40 tags and two groups are left over.
    inputs.AssignAllTags(all, Limits());

    EXPECT_EQ(inputs.GetCount(), 40);
    for (const auto& tag : inputs.Tags())
        EXPECT_LT(tag->connection, 10);
    EXPECT_EQ(Count(kNotEnough), 1);
    // The tags that found no room are marked in the sorting list.
    const Tag& unplaced = all.Tags().back();
    EXPECT_FALSE(unplaced.assigned);
    EXPECT_EQ(unplaced.connection, -1);
    EXPECT_EQ(unplaced.step, 0);

    // The message comes once while the document lives.
    Sorting more = Group("x", "VisString255", 1, "X");
    Sorting big = Group("y", "VisString255", 5, "Y");
    // A single 102-byte string fits no connection at 408 (408 + 102 = 510), yet the count stays at
    // 1 because the document's flag is already set.
    inputs.AssignAllTags(more, Limits());
    EXPECT_EQ(Count(kNotEnough), 1);
    EXPECT_TRUE(doc.m_bNoSpaceMessageShown);

    // Large groups: no empty connection below 10.
    inputs.AssignAllTags(big, Limits());
    EXPECT_EQ(Count(kTooMany), 1);
    EXPECT_EQ(inputs.GetCount(), 40);
}

TEST_F(TagListTest, LargeGroupsStopAtTheConnectionLimitWithOneMessagePerCall)
{
    // Two-port project: large groups may open connections below 20.
    Sorting all;
    for (int g = 0; g < 22; ++g)
        Append(all, Group("g" + std::to_string(g) + "_", "VisString255", 5, "G" + std::to_string(g)));
    // Runs with the fixture's default gateway model, which the comment above calls a two-port
    // project.
    inputs.AssignAllTags(all, Limits());
    int highest = 0;
    for (const auto& tag : inputs.Tags())
        highest = std::max(highest, tag->connection);
    // Each group of 510 bytes takes an empty connection and spills one tag into the next, so
    // ten groups reach connection 19 and the other twelve find no empty one below 20.
    EXPECT_EQ(inputs.GetCount(), 50);
    EXPECT_EQ(highest, 19);
    // The first untouched index is 20, above the limit for large groups.
    EXPECT_EQ(inputs.FirstEmptyConnection(), 20);
    // Twelve groups are refused, but kTooMany is counted once for the whole call.
    EXPECT_EQ(Count(kTooMany), 1);
}

TEST_F(TagListTest, RoomSearchEndsAfterTheLastOf225Connections)
{
    // The list holds no tags, so the searches below can only see these sizes.
    for (int c = 0; c < List::kConnections; ++c)
        inputs.ConnectionSizes()[static_cast<size_t>(c)] = 498;
    // With no empty connection the result is kConnections, one past the last index.
    EXPECT_EQ(inputs.FirstEmptyConnection(), List::kConnections);

    Tag small = MakeTag("t", "INT16");
    int connection = 0;
    int offset = -1;
    // connection is an in-out argument. An INT16 needs 2 bytes, and 498 + 2 = 500 fits connection
    // 0, so room is found at offset 498.
    EXPECT_TRUE(inputs.FindRoom(small, connection, offset, Limits()));
    EXPECT_EQ(connection, 0);
    EXPECT_EQ(offset, 498);

    Tag wide = MakeTag("w", "INT32");
    wide.assigned = true;
    connection = 200;
    // An INT32 gives 498 + 4 = 502 everywhere. FindRoom returns false, leaves connection at 200,
    // and clears the tag's assigned flag and connection although the tag came in assigned.
    EXPECT_FALSE(inputs.FindRoom(wide, connection, offset, Limits()));
    EXPECT_EQ(connection, 200);
    EXPECT_FALSE(wide.assigned);
    EXPECT_EQ(wide.connection, -1);
    // Emptying 224, the last index, lets the same search succeed there. Only the failed search
    // raised kNotEnough.
    inputs.ConnectionSizes()[224] = 0;
    EXPECT_TRUE(inputs.FindRoom(wide, connection, offset, Limits()));
    EXPECT_EQ(connection, 224);
    EXPECT_EQ(Count(kNotEnough), 1);
}

TEST_F(TagListTest, RemovalRepacksAndRenumbers)
{
    // a0 to a2 sit at 0, 4 and 8 in connection 0; b0 and b1 sit at 0 and 102 in connection 1.
    inputs.AssignTags(Group("a", "INT32", 3, "A"), List::kInputCapacity, 0);
    inputs.AssignTags(Group("b", "VisString255", 2, "B"), List::kInputCapacity, 1);
    EXPECT_TRUE(inputs.RemoveTag("a1"));
    EXPECT_TRUE(inputs.RemoveTag("b0"));
    EXPECT_FALSE(inputs.RemoveTag("a1"));
    EXPECT_FALSE(inputs.ContainsTag("a1"));
    // Repacks each connection from 0: a2 moves from 8 to 4 and b1 from 102 to 0.
    inputs.RecalculateOffsets();
    EXPECT_EQ(Layout(inputs), (std::vector<Placed>{{"a0", 0, 0}, {"a2", 0, 4}, {"b1", 1, 0}}));
    EXPECT_EQ(inputs.ConnectionSizes()[0], 8);
    EXPECT_EQ(inputs.ConnectionSizes()[1], 102);

    // For message tags startOffset is a sequence number, not a byte offset. After m2 is removed,
    // Renumber gives m1 1 and m3 2.
    for (const char* name : {"m1", "m2", "m3"})
        messages.AddTagCopy(MakeTag(name, "VisString255"));
    messages.RemoveTag("m2");
    messages.Renumber();
    EXPECT_EQ(messages.FindTag("m1")->startOffset, 1);
    EXPECT_EQ(messages.FindTag("m3")->startOffset, 2);
    EXPECT_TRUE(messages.FindTag("m3")->assigned);
}

TEST_F(TagListTest, RemoveTagsFromUndoesLaterStepsOnly)
{
    // The source tags carry steps 1 and 2. The sorting lists take them through Add.
    doc.m_tags.push_back(std::make_unique<Tag>(MakeTag("a", "INT32")));
    doc.m_tags.push_back(std::make_unique<Tag>(MakeTag("b", "INT32")));
    for (auto& source : doc.m_tags) {
        source->assigned = true;
        source->step = source->tagName == "a" ? 1 : 2;
    }
    Sorting first;
    first.Add(*doc.m_tags[0]);
    Sorting second;
    second.Add(*doc.m_tags[1]);
    // Both go into connection 0, a at 0 and b at 4, for a size of 8.
    inputs.AssignTags(first, List::kInputCapacity, 0);
    inputs.AssignTags(second, List::kInputCapacity, 0);
    EXPECT_EQ(inputs.ConnectionSizes()[0], 8);

    // Only the step-2 tag goes; the return value counts it. Connection 0 shrinks to 4 without a
    // separate recalculation, the matching source tag loses assigned and step, and the step-1
    // source keeps its state.
    EXPECT_EQ(inputs.RemoveTagsFrom(2, doc.m_tags), 1);
    EXPECT_EQ(Layout(inputs), (std::vector<Placed>{{"a", 0, 0}}));
    EXPECT_EQ(inputs.ConnectionSizes()[0], 4);
    EXPECT_TRUE(doc.m_tags[0]->assigned);
    EXPECT_FALSE(doc.m_tags[1]->assigned);
    EXPECT_EQ(doc.m_tags[1]->step, 0);
}

TEST_F(TagListTest, UnknownTypesAreRefusedWithOneMessagePerOperation)
{
    Sorting mixed;
    mixed.Add(MakeTag("a", "INT32", "P"));
    mixed.Add(MakeTag("bad1", "Struct", "P"));
    mixed.Add(MakeTag("bad2", "Struct", "P"));
    mixed.Add(MakeTag("bad3", "int32", "P"));
    mixed.Add(MakeTag("b", "INT32", "P"));
    // Each unknown type appears once, in first-seen order: the two 'Struct' tags give one entry,
    // and 'int32' is unknown because case counts.
    const std::string message = "ERROR: Unsupported data type: 'Struct', 'int32'";

    inputs.AssignTags(mixed, List::kInputCapacity, 0);
    // Unknown tags take no space, so a and b are packed back to back.
    EXPECT_EQ(Layout(inputs), (std::vector<Placed>{{"a", 0, 0}, {"b", 0, 4}}));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{message});

    ui->Clear();
    outputs.AssignAllTags(mixed, Limits());
    EXPECT_EQ(Layout(outputs), (std::vector<Placed>{{"a", 0, 0}, {"b", 0, 4}}));
    EXPECT_EQ(outputs.ConnectionSizes()[0], 8);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{message});

    // A stored tag of unknown type keeps its offset and adds nothing to its connection.
    ui->Clear();
    // A tag of unknown type already placed at offset 4, inserted by hand between a and b.
    Tag stored = MakeTag("s", "Struct");
    stored.connection = 0;
    stored.startOffset = 4;
    stored.assigned = true;
    outputs.Tags().insert(outputs.Tags().begin() + 1, std::make_unique<Tag>(stored));
    // s keeps its stored offset 4 but counts as zero bytes, so b also starts at 4. Each of the two
    // recalculations reports 'Struct' once.
    outputs.RecalculateOffsets();
    EXPECT_EQ(Layout(outputs), (std::vector<Placed>{{"a", 0, 0}, {"s", 0, 4}, {"b", 0, 4}}));
    EXPECT_EQ(outputs.ConnectionSizes()[0], 8);
    outputs.RecalculateConnectionSizes();
    EXPECT_EQ(outputs.ConnectionSizes()[0], 8);
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"ERROR: Unsupported data type: 'Struct'",
                                                        "ERROR: Unsupported data type: 'Struct'"}));
}

TEST_F(TagListTest, MessageCapacityCountsBytesAfterRenumbering)
{
    // 486 strings of 102 bytes fit 49600 bytes; numbering the messages must not make room.
    for (int i = 0; i < 486; ++i) {
        // One tag per call, renumbered each time, so startOffset runs 1 to 486 while the bytes
        // grow by 102 per tag.
        messages.AssignTags(Group("m" + std::to_string(i) + "_", "VisString255", 1, "M"),
                            List::kMessageCapacity, 0);
        messages.Renumber();
    }
    EXPECT_EQ(messages.GetCount(), 486);
    EXPECT_TRUE(ui->Messages().empty());
    messages.RecalculateConnectionSizes();
    // 486 × 102 = 49572 bytes.
    EXPECT_EQ(messages.ConnectionSizes()[0], 486 * 102);
    // A 487th string would make 49674 bytes, so it is refused with one no-space message.
    messages.AssignTags(Group("last", "VisString255", 1, "M"), List::kMessageCapacity, 0);
    EXPECT_EQ(messages.GetCount(), 486);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{kNoSpace});
}

TEST(TagSortingList, SortsPathsAsUnsignedBytes)
{
    Sorting list;
    // Sorting an empty list returns false.
    EXPECT_FALSE(list.Sort());
    for (const char* path : {"LD0/b", "LD0/a$x", "LD0/a", "LD0/B", "LD0/\xc3\xa4", "LD0/Z", "LD0/a$"})
        list.Add(MakeTag(path, "INT32", path));
    EXPECT_TRUE(list.Sort());
    std::vector<std::string> paths;
    for (const Tag& tag : list.Tags())
        paths.push_back(tag.iecPath);
    // Bytes compare as unsigned. Upper case sorts before lower case, and a prefix sorts before its
    // longer forms. The last path, whose byte after "LD0/" is above 0x7F, comes after every ASCII
    // path rather than first, as a signed char would put it.
    EXPECT_EQ(paths, (std::vector<std::string>{"LD0/B", "LD0/Z", "LD0/a", "LD0/a$", "LD0/a$x", "LD0/b",
                                               "LD0/\xc3\xa4"}));
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
