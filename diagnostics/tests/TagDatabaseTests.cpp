/*
 * Tests CTagDatabase and the Tag rows of a CTagGrid against the module simulator. Load downloads
 * the configuration and turns it into type definitions and configured tags. LoadTagView puts rows
 * into the grid, and clicks on a row's box expand structured and array rows into member rows.
 * Expanding a row, or calling PollValues, sends gettagsvalue requests. Tag::FormatValue renders
 * raw values in decimal, hex or binary.
 */
#include "AppFolder.h"
#include "CDiagnosticTcpClient.h"
#include "CTagDatabase.h"
#include "LoadXml.h"
#include "SimulatorFixture.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

using Sim = ModuleSimulator;

// format_raw writes no indentation or line breaks, so two documents compare by content alone.
std::string Raw(const pugi::xml_document& doc)
{
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw);
    return text.str();
}

// A configuration with one structured type nesting another.
std::string NestedConfiguration(const std::string& dpsMembers)
{
    // DPS_1 takes its members from the caller. OUTER nests DPS_1 as "in" next to an INT "count".
    // "int" is a lower-case type name, EMPTY has no members, and the one tag, Out1, is an OUTER.
    return "<?xml version=\"1.0\"?>\n<DeviceConfig><TagDB><types>"
           "<type n=\"DPS_1\">" + dpsMembers + "</type>"
           "<type n=\"OUTER\"><fld t=\"DPS_1\" n=\"in\"/><fld t=\"INT\" n=\"count\"/></type>"
           "<type n=\"int\"><fld t=\"INT\" n=\"v\"/></type>"
           "<type n=\"EMPTY\"></type>"
           "</types><tags><tag t=\"OUTER\" n=\"Out1\"/></tags></TagDB></DeviceConfig>\n";
}

// The database and TCP client come from global accessors, so SetUp clears the configured tags and
// hooks a poll-failure counter, and TearDown unhooks and clears them before the base teardown,
// leaving nothing for the next test.
class TagDatabaseTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        // Load writes its copy "current-<address>.xml" into this folder, as the annotation test
        // checks.
        SetAppFolder(folder.Path());
        sim.SetConfiguration(Sim::TagConfiguration());
        GetDiagnosticTcpClient().SetHost(sim.Address());
        db->ClearConfiguredTags();
        db->SetPollFailureHandler([this] { ++pollFailures; });
    }
    void TearDown() override
    {
        db->SetPollFailureHandler(nullptr);
        db->ClearConfiguredTags();
        GetDiagnosticTcpClient().Close();
        SetAppFolder("");
        SimulatorTest::TearDown();
    }
    // Returns Load's code. The tests expect 0 on success, kMissingSection when a section is
    // missing and -1000 when the download fails.
    int LoadFrom(const std::string& xml)
    {
        sim.SetConfiguration(xml);
        db->ClearConfiguredTags();
        return db->Load(sim.Address().c_str());
    }
    // Every row gets an empty group. types must have at least as many entries as names, because it
    // is indexed by the same i.
    void ShowView(const std::vector<std::string>& names, const std::vector<std::string>& types)
    {
        std::vector<ConfiguredTag> view;
        for (size_t i = 0; i < names.size(); ++i)
            view.push_back({"", names[i], types[i]});
        db->LoadTagView(&grid, view);
    }
    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        // Tag rows are numbered from 1, and RowCount includes row 0, so three rows give a RowCount
        // of 4.
        for (int r = 1; r < grid.RowCount(); ++r)
            names.push_back(grid.TagAt(r)->Name());
        return names;
    }
    std::vector<std::string> TagsRequests() const
    {
        std::vector<std::string> found;
        // Keeps only gettagsvalue transactions and drops testconnection and readconfig, so tests
        // can inspect the last tag request.
        for (const std::string& text : sim.RequestTexts())
            if (Sim::TransactionName(text) == "gettagsvalue")
                found.push_back(text);
        return found;
    }

    TempDir folder;
    CTagDatabase* db = GetTagDatabase();
    CTagGrid grid;
    int pollFailures = 0;
};

// Codes 1..12 are given only to the exact upper-case basic names. Any other text, including "int",
// "Bool" and the empty name, gives 13.
TEST(TagCodes, PlcTypeCodesOfBasicAndUnknownNames)
{
    const std::pair<const char*, int> cases[] = {
        {"BOOL", 1},  {"BYTE", 2},    {"UBYTE", 3},    {"INT", 4},       {"UINT", 5},
        {"DINT", 6},  {"UDINT", 7},   {"REAL", 8},     {"DREAL", 9},     {"STRING", 10},
        {"DATETIME", 11}, {"SEMAPHONE", 12}, {"int", 13}, {"Bool", 13}, {"", 13}, {"NoSuchType", 13}};
    for (auto [name, code] : cases)
        EXPECT_EQ(GetPlcTypeCode(name), code) << name;
}

// Hex and Binary read a decimal number after leading spaces and a sign and stop at the first other
// character, so "12abc" becomes 12 and shows as 0xc. Too large a number saturates to 0xffffffff.
// Binary uses 16 digits for codes 4 and 5 and 32 for 6 and 7, and gives nothing for code 8.
// Decimal, and a base outside the named ones, return the raw text.
TEST(TagCodes, FormatValueTable)
{
    struct Case {
        int base;
        int code;
        const char* raw;
        const char* shown;
    };
    const Case cases[] = {
        {Tag::Hex, 4, "255", "0xff"},
        {Tag::Hex, 6, "-1", "0xffffffff"},
        {Tag::Hex, 4, "12abc", "0xc"},
        {Tag::Hex, 4, "abc", "0x0"},
        {Tag::Hex, 4, "  +16", "0x10"},
        {Tag::Hex, 7, "3000000000", "0xb2d05e00"},
        {Tag::Hex, 7, "99999999999999999999999", "0xffffffff"},
        {Tag::Binary, 4, "5", "0000000000000101"},
        {Tag::Binary, 4, "-1", "1111111111111111"},
        {Tag::Binary, 4, "40000", "1001110001000000"},
        {Tag::Binary, 5, "x", "0000000000000000"},
        {Tag::Binary, 6, "5", "00000000000000000000000000000101"},
        {Tag::Binary, 7, "3000000000", "10110010110100000101111000000000"},
        {Tag::Binary, 8, "5", ""},
        {Tag::Decimal, 8, "1.5", "1.5"},
        {Tag::Decimal, 7, "3000000000", "3000000000"},
        {7, 4, "12", "12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tag::FormatValue(c.base, c.code, c.raw), c.shown) << c.base << " " << c.code << " " << c.raw;
}

TEST_F(TagDatabaseTest, LoadReadsTypesTagsAndGroups)
{
    ASSERT_EQ(db->Load(sim.Address().c_str()), 0) << db->LastError();

    std::vector<std::string> typeNames;
    // Types() lists only named types, in name order, and scalar members carry an elementCount of
    // 0.
    for (const auto& [name, def] : db->Types())
        typeNames.push_back(name);
    EXPECT_EQ(typeNames, (std::vector<std::string>{"DPS_1", "MV_1"}));   // the nameless type is absent
    auto members = [&](const char* type) {
        std::vector<std::string> texts;
        for (const TagTypeMember& m : db->FindType(type)->members)
            texts.push_back(m.memberName + ":" + m.typeName + ":" + std::to_string(m.elementCount));
        return texts;
    };
    EXPECT_EQ(members("DPS_1"), (std::vector<std::string>{"stVal:UBYTE:0", "q:UINT:0", "t:DATETIME:0"}));
    EXPECT_EQ(members("MV_1"), (std::vector<std::string>{"mag:REAL:0", "raw:DINT:0"}));
    // After a load, a structured type's name maps to code 0, while an unknown name still maps to
    // 13.
    EXPECT_EQ(GetPlcTypeCode("DPS_1"), 0);
    EXPECT_EQ(GetPlcTypeCode("NOTYPE"), 13);

    std::vector<std::string> tags;
    for (const ConfiguredTag& t : db->ConfiguredTags())
        tags.push_back(t.group + "|" + t.name + "|" + t.type);
    // Tags keep the order they were read, not grouped, so the IED2 tag falls between two IED1
    // tags, and ungrouped tags have an empty group.
    EXPECT_EQ(tags, (std::vector<std::string>{
                        "IED1|IED1$LD0$GGIO1$ST$Ind1|DPS_1", "IED1|IED1$LD0$MMXU1$MX$A|MV_1",
                        "IED2|IED2$LD0$XCBR1$ST$Pos|DPS_1", "IED1|IED1$LD0$CSWI1$ST$Pos|DPS_1",
                        "|Bool1|BOOL", "|Byte1|BYTE", "|Ubyte1|UBYTE", "|Int1|INT", "|Uint1|UINT",
                        "|Dint1|DINT", "|Udint1|UDINT", "|Real1|REAL", "|Dreal1|DREAL",
                        "|String1|STRING", "|Datetime1|DATETIME", "|Semaphone1|SEMAPHONE",
                        "|Untyped1|NOTYPE", "|StatusModule|STATUSModule",
                        "|StatusIEC61850ZBase_Eth0|STATUSIEC61850ZBase",
                        "|StatusIED1|STATUSIEC61850ZNode"}));
}

TEST_F(TagDatabaseTest, LoadAnnotatesIndexedRowsAndWritesTheCopyBack)
{
    // The rows are shown before Load, so the load must annotate rows that already exist with their
    // register and data path.
    ShowView({"StatusModule", "StatusIED1", "IED1$LD0$GGIO1$ST$Ind1", "Uint1", "Real1", "Dint1", "Int1"},
             {"STATUSModule", "STATUSIEC61850ZNode", "DPS_1", "UINT", "REAL", "DINT", "INT"});
    ASSERT_EQ(db->Load(sim.Address().c_str()), 0) << db->LastError();

    EXPECT_EQ(db->FindCell("StatusModule")->Register(), "3");
    EXPECT_EQ(db->FindCell("StatusIED1")->Register(), "9");
    // Int1 is expected to get an empty register while the other rows are filled.
    EXPECT_EQ(db->FindCell("Int1")->Register(), "");   // its map has no DataTag
    EXPECT_EQ(db->FindCell("IED1$LD0$GGIO1$ST$Ind1")->DataPath(), "IED1LD0/GGIO1$ST$Ind1");
    EXPECT_EQ(db->FindCell("Uint1")->DataPath(), "IED1LD0/GGIO1$ST$Ind1$stVal");
    EXPECT_EQ(db->FindCell("Real1")->DataPath(), "IED1LD0/LLN0$GO$gcb1");
    EXPECT_EQ(db->FindCell("Dint1")->DataPath(), "IED1LD0/LLN0$BR$brcb1");

    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
        entries.push_back(e.path().filename().string());
    // Exactly one file is written: the copy. Its raw serialization must equal that of the
    // downloaded text, and it must carry a UTF-8 declaration.
    EXPECT_EQ(entries, std::vector<std::string>{"current-" + sim.Address() + ".xml"});
    XmlDocPtr copy;
    XmlDocPtr download;
    ASSERT_TRUE(LoadXmlFile(folder / ("current-" + sim.Address() + ".xml"), copy));
    ASSERT_TRUE(LoadXmlText(Sim::TagConfiguration(), download));
    EXPECT_EQ(Raw(*copy), Raw(*download));
    EXPECT_NE(ReadFileText(folder / ("current-" + sim.Address() + ".xml")).find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
              std::string::npos);
}

TEST_F(TagDatabaseTest, MissingSectionsAndFailedDownloads)
{
    // Types without tags: -999, no tags, the types read stay.
    EXPECT_EQ(LoadFrom("<DeviceConfig><TagDB><types><type n=\"A\"><fld t=\"INT\" n=\"v\"/></type></types>"
                       "</TagDB></DeviceConfig>"),
              CTagDatabase::kMissingSection);
    // The error text names the missing "tags" section, and the types read before it stay in the
    // table.
    EXPECT_NE(db->LastError().find("tags"), std::string::npos);
    EXPECT_TRUE(db->ConfiguredTags().empty());
    EXPECT_NE(db->FindType("A"), nullptr);

    // Tags without types are read.
    EXPECT_EQ(LoadFrom("<DeviceConfig><TagDB><tags><tag t=\"INT\" n=\"X\"/><tag t=\"INT\"/></tags></TagDB></DeviceConfig>"), 0);
    ASSERT_EQ(db->ConfiguredTags().size(), 2u);
    EXPECT_EQ(db->ConfiguredTags()[1].name, "");
    EXPECT_EQ(db->FindType("A"), nullptr);   // the table is emptied per load

    EXPECT_EQ(LoadFrom("<Other/>"), CTagDatabase::kMissingSection);

    // The time-out is cut to 1 s so that the silent readconfig reply fails quickly. The configured
    // tags are left empty after the failure.
    GetSettings().SetTimeOut(1);
    sim.SetReply("readconfig", Sim::Silence());
    EXPECT_EQ(LoadFrom(Sim::TagConfiguration()), -1000);
    EXPECT_TRUE(db->ConfiguredTags().empty());
    EXPECT_EQ(db->LastError(), "the download failed");
}

TEST_F(TagDatabaseTest, ExpandingPollsTheMembersAndCollapsingLeavesNothingBehind)
{
    ASSERT_EQ(LoadFrom(NestedConfiguration("<fld t=\"UBYTE\" n=\"stVal\"/><fld t=\"UINT\" n=\"q\"/><fld t=\"DATETIME\" n=\"t\"/>")), 0);
    ShowView({"Out1", "Int1"}, {"OUTER", "INT"});
    sim.SetTagValue("Out1.in.q", "12");
    Tag* outer = grid.TagAt(1);
    ASSERT_TRUE(outer->HasBox());
    EXPECT_FALSE(grid.TagAt(2)->HasBox());

    // The click at x 5 falls inside the level-1 box. Expanding polls the two new member rows in
    // one request.
    ASSERT_TRUE(outer->OnClick(5));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Out1", "Out1.in", "Out1.count", "Int1"}));
    EXPECT_EQ(TagsRequests().back(), "trn=gettagsvalue&count=2&tag0=Out1.in&tag1=Out1.count");

    Tag* inner = grid.TagAt(2);
    EXPECT_EQ(inner->Level(), 2);
    EXPECT_FALSE(inner->OnClick(15));   // a level-2 box reacts to 16..30 only
    ASSERT_TRUE(inner->OnClick(16));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Out1", "Out1.in", "Out1.in.stVal", "Out1.in.q",
                                                    "Out1.in.t", "Out1.count", "Int1"}));
    EXPECT_EQ(grid.TagAt(4)->Level(), 3);
    // The value set for "Out1.in.q" arrives at row 4, the row of that dotted name, at level 3.
    EXPECT_EQ(grid.TagAt(4)->RawValue(), "12");
    EXPECT_EQ(grid.TagAt(4)->Row(), 4);
    EXPECT_EQ(TagsRequests().back(),
              "trn=gettagsvalue&count=3&tag0=Out1.in.stVal&tag1=Out1.in.q&tag2=Out1.in.t");
    // IndexedNames counts every row's name: 7 rows are expanded here, and 2 remain after the
    // collapse.
    EXPECT_EQ(grid.IndexedNames(), 7u);

    // Collapsing Out1 while Out1.in is still open removes every descendant. FindCell no longer
    // finds them, and Int1 moves back to row 2.
    ASSERT_TRUE(outer->OnClick(15));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Out1", "Int1"}));
    EXPECT_EQ(grid.IndexedNames(), 2u);
    EXPECT_EQ(db->FindCell("Out1.in.q"), nullptr);
    EXPECT_FALSE(outer->Expanded());
    EXPECT_EQ(grid.TagAt(2)->Row(), 2);
    EXPECT_EQ(pollFailures, 0);
}

TEST_F(TagDatabaseTest, ClicksOutsideTheBoxAndBoxGeometry)
{
    ASSERT_EQ(LoadFrom(NestedConfiguration("<fld t=\"UBYTE\" n=\"stVal\"/>")), 0);
    ShowView({"A", "E", "I"}, {"DPS_1", "EMPTY", "INT"});
    Tag* row = grid.TagAt(1);
    // These x values lie outside the level-1 box, which spans 1..15, so the clicks are ignored and
    // no row is added.
    for (int x : {0, 16, -3, 40})
        EXPECT_FALSE(row->OnClick(x)) << x;
    EXPECT_EQ(grid.RowCount(), 4);
    // Each click in 1..15 toggles the row. Fifteen toggles is an odd count, so A ends expanded, as
    // the next check shows.
    for (int x = 1; x <= 15; ++x) {
        EXPECT_TRUE(row->OnClick(x)) << x;
        EXPECT_EQ(grid.RowCount(), row->Expanded() ? 5 : 4) << x;
    }
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"A", "A.stVal", "E", "I"}));
    EXPECT_FALSE(db->FindCell("I")->OnClick(5));   // a basic type never expands

    // A structured type with no members still toggles to expanded, but it adds no rows and draws
    // no plus bar.
    Tag* empty = db->FindCell("E");
    EXPECT_TRUE(empty->OnClick(8));
    EXPECT_TRUE(empty->Expanded());
    EXPECT_EQ(empty->ChildRows(), 0);
    EXPECT_TRUE(empty->PlusBar(0, 0).empty());

    // For a row drawn at left 100 and top 20, the box runs from x 101 to 115 and from y 22 to 35,
    // and the text begins at 116, just right of the box.
    std::vector<Tag::Point> box = row->BoxOutline(100, 20);
    ASSERT_EQ(box.size(), 7u);
    EXPECT_EQ(box[0].x, 101);
    EXPECT_EQ(box[1].x, 115);
    EXPECT_EQ(box[3].y, 22);
    EXPECT_EQ(box[4].y, 35);
    EXPECT_EQ(row->TextLeft(100), 116);
}

TEST_F(TagDatabaseTest, ArrayRowsExpandIntoTheirElements)
{
    ShowView({"Arr", "Next"}, {"INT", "REAL"});
    Tag* array = grid.TagAt(1);
    // Setting an element count turns the INT row into an array: it shows "INT[3]", gets a box and
    // loses its base choice. Its elements, at level 2, get the base choice instead and have no
    // box.
    array->SetElementCount(3);
    EXPECT_EQ(array->TypeColumnText(), "INT[3]");
    EXPECT_TRUE(array->HasBox());
    EXPECT_FALSE(array->HasBaseChoice());
    sim.SetTagValue("Arr[1]", "9");
    ASSERT_TRUE(array->OnClick(7));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Arr", "Arr[0]", "Arr[1]", "Arr[2]", "Next"}));
    EXPECT_EQ(TagsRequests().back(), "trn=gettagsvalue&count=3&tag0=Arr[0]&tag1=Arr[1]&tag2=Arr[2]");
    Tag* element = grid.TagAt(3);
    EXPECT_EQ(element->RawValue(), "9");
    EXPECT_EQ(element->Level(), 2);
    EXPECT_TRUE(element->HasBaseChoice());
    EXPECT_FALSE(element->HasBox());
    ASSERT_TRUE(array->OnClick(7));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Arr", "Next"}));
    EXPECT_EQ(grid.IndexedNames(), 2u);
}

TEST_F(TagDatabaseTest, DuplicateRowsAllGetValuesAndKeepTheirMembers)
{
    ASSERT_EQ(LoadFrom(NestedConfiguration("<fld t=\"UBYTE\" n=\"stVal\"/><fld t=\"UINT\" n=\"q\"/>")), 0);
    // Two rows share the name D. Each expands on its own, and collapsing the first leaves the
    // second's members in place.
    ShowView({"D", "D"}, {"DPS_1", "DPS_1"});
    ASSERT_TRUE(grid.TagAt(1)->OnClick(5));
    ASSERT_TRUE(grid.TagAt(4)->OnClick(5));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"D", "D.stVal", "D.q", "D", "D.stVal", "D.q"}));
    ASSERT_TRUE(grid.TagAt(1)->OnClick(5));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"D", "D", "D.stVal", "D.q"}));
    sim.SetTagValue("D.q", "3");
    sim.SetTagValue("D", "x");
    // Rows 1 to 4 are polled. Every row named D gets "x", and the only D.q row left, row 4, gets
    // "3".
    db->PollValues(1, 4);
    EXPECT_EQ(grid.TagAt(1)->RawValue(), "x");
    EXPECT_EQ(grid.TagAt(2)->RawValue(), "x");
    EXPECT_EQ(grid.TagAt(4)->RawValue(), "3");
}

TEST_F(TagDatabaseTest, ReconnectingExpandsToTheNewModulesMembers)
{
    ASSERT_EQ(LoadFrom(NestedConfiguration("<fld t=\"UBYTE\" n=\"stVal\"/>")), 0);
    // The second load replaces DPS_1's members, so expansion uses the latest definition: X.general
    // and X.q, not stVal.
    ASSERT_EQ(LoadFrom(NestedConfiguration("<fld t=\"BOOL\" n=\"general\"/><fld t=\"UINT\" n=\"q\"/>")), 0);
    ShowView({"X"}, {"DPS_1"});
    ASSERT_TRUE(grid.TagAt(1)->OnClick(5));
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"X", "X.general", "X.q"}));
}

TEST_F(TagDatabaseTest, LongListsAreSentInBatchesLastFirstOnOneConnection)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i) {
        std::string name = "Tag" + std::to_string(i) + "_";
        // Each name is padded to 42 characters, so the 20 names overflow one request and are
        // split.
        names.push_back(name + std::string(42 - name.size(), 'x'));
    }
    ShowView(names, std::vector<std::string>(20, "INT"));
    sim.SetTagValue(names[19], "20");
    sim.SetTagValue(names[0], "1");
    sim.ClearLog();
    // The expected log is two testconnection requests, then the 20th name alone, then the first
    // 19. All requests go over one connection, and the values of both batches reach their rows.
    db->PollValues(1, 20);

    std::string head = "trn=gettagsvalue&count=19";
    for (int i = 0; i < 19; ++i)
        head += "&tag" + std::to_string(i) + "=" + names[static_cast<size_t>(i)];
    std::vector<ModuleSimulator::Request> log = sim.Requests();
    std::vector<std::string> texts;
    for (const auto& r : log)
        texts.push_back(r.bytes);
    EXPECT_EQ(texts, (std::vector<std::string>{"trn=testconnection", "trn=testconnection",
                                               "trn=gettagsvalue&count=1&tag0=" + names[19], head}));
    for (const auto& r : log)
        EXPECT_EQ(r.connection, log.front().connection);
    EXPECT_EQ(grid.TagAt(20)->RawValue(), "20");
    EXPECT_EQ(grid.TagAt(1)->RawValue(), "1");

    sim.ClearLog();
    // When the first row is past the last, PollValues(5, 4) sends nothing. The log then holds only
    // the testconnection and gettagsvalue of PollValues(3, 5).
    db->PollValues(5, 4);
    db->PollValues(3, 5);
    EXPECT_EQ(sim.RequestTexts().size(), 2u);
    EXPECT_EQ(TagsRequests().size(), 1u);
}

TEST_F(TagDatabaseTest, StatusRowsArePolledWithTheirSuffix)
{
    ShowView({"StatusIED1", "Base1", "Node2", "Int1", "Int2"},
             {"STATUSIEC61850ZNode", "statusiec61850zbase", "STATUSIEC61850ZNODE", "INT", "INT"});
    sim.SetTagValue("StatusIED1.nodeStatus", "5");
    sim.SetTagValue("Base1.noReconnects", "2");
    sim.SetTagValue("Int1", "-1");
    sim.OmitTag("Int2");
    grid.TagAt(5)->SetValue("old");
    db->PollValues(1, 5);
    // The request shows which rows get a status suffix; the rows are sent in row order. Int2 is
    // absent from the reply, so its "old" value is kept.
    EXPECT_EQ(TagsRequests().back(), "trn=gettagsvalue&count=5&tag0=StatusIED1.nodeStatus"
                                     "&tag1=Base1.noReconnects&tag2=Node2&tag3=Int1&tag4=Int2");
    EXPECT_EQ(grid.TagAt(1)->RawValue(), "5");
    EXPECT_EQ(grid.TagAt(2)->RawValue(), "2");
    EXPECT_EQ(grid.TagAt(5)->RawValue(), "old");

    Tag* integer = grid.TagAt(4);
    // A basic row offers its type text followed by the three bases, while a status row offers no
    // entries.
    ASSERT_EQ(integer->TypeEntries(), (std::vector<std::string>{"INT", "Decimal", "Hex", "Binary"}));
    EXPECT_TRUE(grid.TagAt(1)->TypeEntries().empty());
    db->SetRowDisplayBase(4, 2);
    // With the display base of row 4 set, Int1's "-1" shows as 0xffffffff, 32 bits wide in hex. In
    // binary, an INT shows 16 ones.
    EXPECT_EQ(integer->ValueText(), "0xffffffff");
    // Entry 0 is the type text. Choosing it keeps the base that is in force, and the type column
    // still shows INT.
    integer->ChooseTypeEntry(0);   // the type text: base unchanged
    EXPECT_EQ(integer->TypeColumnText(), "INT");
    EXPECT_EQ(integer->DisplayBase(), Tag::Hex);
    integer->ChooseTypeEntry(3);
    EXPECT_EQ(integer->TypeColumnText(), "Binary");
    EXPECT_EQ(integer->ValueText(), "1111111111111111");
}

TEST_F(TagDatabaseTest, SilentTestDuringExpansionIsCountedNotThrown)
{
    ASSERT_EQ(LoadFrom(NestedConfiguration("<fld t=\"UBYTE\" n=\"stVal\"/>")), 0);
    ShowView({"A"}, {"DPS_1"});
    GetSettings().SetTimeOut(1);
    sim.SetReply("testconnection", Sim::Silence());
    // A silent testconnection during expansion is not thrown. It raises the poll-failure counter
    // once, and the member rows are still added.
    EXPECT_NO_THROW(grid.TagAt(1)->OnClick(5));
    EXPECT_EQ(pollFailures, 1);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"A", "A.stVal"}));
    // A direct poll over the same silent connection throws ConnectionLost before any gettagsvalue
    // is sent.
    EXPECT_THROW(db->PollValues(1, 2), CTagDatabase::ConnectionLost);
    EXPECT_TRUE(TagsRequests().empty());
}

TEST_F(TagDatabaseTest, LateReplyDoesNotReachTheNextPoll)
{
    ShowView({"A", "B"}, {"INT", "INT"});
    GetSettings().SetTimeOut(1);
    sim.SetTagValue("A", "1");
    // The 2500 ms delay outlasts the 1 s time-out, so the first poll gives up and leaves A empty.
    sim.DelayTagsValue(2500);
    db->PollValues(1, 2);
    EXPECT_EQ(grid.TagAt(1)->RawValue(), "");   // timed out: unchanged
    sim.SetTagValue("A", "2");
    sim.OmitTag("B");
    // If the late reply from the first poll were read here, A would show 1. The second poll must
    // read only its own reply, giving A "2" and leaving the omitted B empty.
    db->PollValues(1, 2);
    EXPECT_EQ(grid.TagAt(1)->RawValue(), "2");
    EXPECT_EQ(grid.TagAt(2)->RawValue(), "");
}

} // namespace
