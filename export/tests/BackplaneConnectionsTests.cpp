/*
 * Tests the backplane resource writer against states built by hand. The fixture fills type sizes
 * and adds tag and report rows, then counts connections and writes the resource alone into its own
 * XML file. The tests check the per-connection index ranges left in the state, the Logix lists
 * filled in l5x, the XML through XPath queries, and the cut applied to long second fields.
 */
#include "CModuleConfigWriter.h"
#include "ConnectionItemRecorder.h"
#include "CQorXml.h"
#include "ExportFixture.h"

namespace {

// Packs a state built by the test and writes its backplane resource.
class BackplaneConnections : public ExportFixture {
protected:
    BackplaneConnections()
    {
        // Basic types get equal padded and raw sizes, and an alignment equal to the size.
        for (auto [type, size, alignment] : std::initializer_list<std::tuple<const char*, int, int>>{
                 {"BOOL", 1, 1}, {"INT", 2, 2}, {"DREAL", 8, 8}, {"DATETIME", 8, 8}, {"PubWithQ_BOOL", 4, 4}}) {
            state.TypeSizes[type] = state.TypeRawSizes[type] = size;
            state.TypeAlignments[type] = alignment;
        }
        // SPS_T is padded to 16 with alignment 8 but has raw size 9, its BOOL plus its 8-byte
        // DATETIME. The connection offsets below advance by the raw size.
        state.TypeSizes["SPS_T"] = 16;
        state.TypeRawSizes["SPS_T"] = 9;
        state.TypeAlignments["SPS_T"] = 8;
        state.TypeMemberTypes["SPS_T"] = {"stVal_BOOL", "t_DATETIME"};
        state.TypeMemberNames["SPS_T"] = {"stVal", "t"};
    }
    void AddPolled(const std::string& tagName, const std::string& type, int isParent,
                   const std::string& group = "")
    {
        _TAG_ROW row;
        row.tagName = tagName;
        row.groupName = group;
        row.isParent = isParent;
        row.isCmdTag = 1;
        row.doType = type;
        state.TagRows.push_back(row);
        state.TagTypes[tagName] = state.TagBaseTypes[tagName] = type;
    }
    void AddReportRow(const std::string& tagName, const std::string& type, const std::string& group = "")
    {
        _REPORT_ROW row;
        row.tagName = tagName;
        row.groupName = group;
        row.doType = type;
        state.ReportRows.push_back(row);
        state.TagTypes[tagName] = state.TagBaseTypes[tagName] = type;
    }
    // Counts, then writes the backplane resource alone into a document of its own.
    std::string WriteBackplane()
    {
        CModuleConfigWriter writer(doc, state, l5x);
        state.ConnectionCount = writer.ComputeConnectionCount();
        const std::string path = dir / "backplane.xml";
        Dravken::Formats::CQorXml xml;
        // EXPECT rather than ASSERT is used, so a failed open or close is reported and the checks
        // on the file still run.
        EXPECT_TRUE(xml.Open(path, false));
        writer.WriteBackplaneResource(xml);
        EXPECT_TRUE(xml.Close());
        return path;
    }

    ModuleConfigState state;
    L5xExportState l5x;
};

TEST_F(BackplaneConnections, HighPriorityConnectionsRecordTheirRanges)
{
    // 300 INT GOOSE values fill one input image and part of the next; three 300-byte controls
    // take one output image each; the published members follow the last control.
    for (int i = 0; i < 300; ++i) {
        _GOOSE_ROW row;
        row.tagName = "G" + std::to_string(i);
        state.GooseRows.push_back(row);
        state.TagTypes[row.tagName] = "INT";
    }
    state.TypeSizes["CMD"] = 300;
    state.TypeAlignments["CMD"] = 4;
    for (int i = 0; i < 3; ++i) {
        state.CommandParents.push_back({"C" + std::to_string(i), "", "CMD"});
        state.TagTypes["C" + std::to_string(i)] = "CMD";
    }
    for (const char* name : {"B0001", "B0002", "I0003"})
        state.PublishedMembers.push_back({"PubWithQ_BOOL", name});
    state.HighPriorityConnectionRanges[4] = {7, 7, 7, 7, 7, 7};
    AddPolled("IED1$LD0$GGIO1$ST$Ind1$stVal", "BOOL", 3);

    const std::string file = WriteBackplane();
    using Ranges = std::array<int, 6>;
    // Each range is the first and last index of GooseRows, CommandParents and PublishedMembers.
    // Connection 1 holds GOOSE values 0 to 247 and control 0. Connection 2 holds values 248 to 299
    // and control 1. Connection 3 holds control 2 and all three published members.
    EXPECT_EQ(state.HighPriorityConnectionRanges[1], (Ranges{0, 247, 0, 0, -1, -1}));
    EXPECT_EQ(state.HighPriorityConnectionRanges[2], (Ranges{248, 299, 1, 1, -1, -1}));
    EXPECT_EQ(state.HighPriorityConnectionRanges[3], (Ranges{-1, -1, 2, 2, 0, 2}));
    EXPECT_EQ(state.HighPriorityConnectionRanges[4], (Ranges{7, 7, 7, 7, 7, 7}));  // a normal one: untouched
    // The range checks above have already run, so they hold even without xmllint.
    if (!HaveTool("xmllint"))
        ORVANTA_SKIP() << "xmllint is missing";
    // Input maps start at offset 4 and an INT takes 2 bytes, so the 248th map of connection 1 sits
    // at 4 + 247 * 2 = 498. In connection 3's output the published members follow the 300-byte
    // control at offset 300, and their names carry the prefix "S.".
    const struct {
        const char* expression;
        const char* value;
    } cases[] = {
        {"string(//Implicit/@conns)", "5"},
        {"count(//Connection)", "4"},
        {"string(//Connection[3]/@No)", "003"},
        {"string(//Connection[4]/@No)", "004"},
        {"string(//Connection[4]/@ReconnCnt)", "StatusTessoltBP_ReconnectionCount_004"},
        {"string(//Connection[1]/Input/@packing)", "U"},
        {"string(//Connection[1]/Input/Map[1]/@o)", "4"},
        {"string(//Connection[1]/Input/Map[248]/@o)", "498"},
        {"count(//Connection[1]/Input/Map)", "248"},
        {"count(//Connection[2]/Input/Map)", "52"},
        {"count(//Connection[3]/Input/Map)", "0"},
        {"string(//Connection[1]/Output/@packing)", "U"},
        {"string(//Connection[3]/Output/Map[1]/@n)", "C2"},
        {"string(//Connection[3]/Output/Map[1]/@o)", "0"},
        {"string(//Connection[3]/Output/Map[2]/@o)", "300"},
        {"string(//Connection[3]/Output/Map[4]/@n)", "S.I0003"},
        {"count(//Connection[4]/Input/@packing)", "0"},
        {"count(//Connection[4]/Output/*)", "0"},
        {"string(//Connection[4]/Input/Map/@n)", "IED1$LD0$GGIO1$ST$Ind1$stVal"},
    };
    // Each failure prints the expression it came from.
    for (const auto& c : cases)
        EXPECT_EQ(XPath(file, c.expression), c.value) << c.expression;
}

TEST_F(BackplaneConnections, NormalConnectionsFillTheLogixLists)
{
    const std::string longField = "IED1$LD0123456789ABCDEFGHI$MMXU1$MX$W$f";  // second field: 21 characters
    AddPolled(longField, "DREAL", 3);
    AddPolled("IED1$LD0$MMXU1$MX$A$i", "INT", 3);
    AddPolled("IED1$LD0$GGIO1$ST$Ind1", "SPS_T", 1);
    AddPolled("IED1$LD0$CSWI1$CO$Pos$Oper", "SPS_T", 1);       // a control: nothing here
    AddPolled("IED1$LD0$CSWI1$ST$Pos$Oper$x", "INT", 3);        // "Oper" as a segment: nothing here
    AddPolled("IED1$LD0$LLN0$DC$NamPlt$vendor", "STRING32", 3); // kept out
    AddPolled("IED1$LD0$LLN0$EX$Ind2", "SPS_T", 1);             // kept out, structured
    AddReportRow("IED1$LD0$LLN0$ST$Txt", "STRING64");
    AddReportRow("IED1$LD0$GGIO2$ST$Ind3", "SPS_T");
    state.TypeSizes["STRING32"] = state.TypeRawSizes["STRING32"] = 32;
    state.TypeSizes["STRING64"] = state.TypeRawSizes["STRING64"] = 64;

    WriteBackplane();
    // Entries read path#offset#type, with raw sizes packed back to back. The DREAL at 0 takes 8,
    // the INT at 8 takes 2, stVal at 10 takes 1 and the DATETIME at 11 takes 8, so the next tag
    // starts at 19. The long second field appears cut to its first ten characters.
    const std::vector<std::string> connection = {
        "IED1$LD01234567$MMXU1$MX$W$f#0#DREAL",
        "IED1$LD0$MMXU1$MX$A$i#8#INT",
        "IED1$LD0$GGIO1$ST$Ind1$stVal#10#BOOL",
        "IED1$LD0$GGIO1$ST$Ind1$t#11#DATETIME",
        "IED1$LD0$GGIO2$ST$Ind3$stVal#19#BOOL",
        "IED1$LD0$GGIO2$ST$Ind3$t#20#DATETIME",
    };
    EXPECT_EQ(l5x.ConnectionItems, (std::map<std::string, std::vector<std::string>>{{"Connection_001", connection}}));
    // Item lists keep the full tag name and read name*type*size, with each structured tag expanded
    // into its members.
    const std::vector<std::string> items = {
        longField + "*DREAL*8",
        "IED1$LD0$MMXU1$MX$A$i*INT*2",
        "IED1$LD0$GGIO1$ST$Ind1$stVal*BOOL*1",
        "IED1$LD0$GGIO1$ST$Ind1$t*DATETIME*8",
        "IED1$LD0$GGIO2$ST$Ind3$stVal*BOOL*1",
        "IED1$LD0$GGIO2$ST$Ind3$t*DATETIME*8",
    };
    EXPECT_EQ(l5x.ConnectedItems, items);
    EXPECT_EQ(l5x.TypeItems, items);  // no groups: every entry as it is
    // The tags kept out of the connection land here, and so does the STRING64 report row.
    EXPECT_EQ(l5x.UnconnectedItems, (std::vector<std::string>{
                                         "IED1$LD0$LLN0$DC$NamPlt$vendor*STRING32*32",
                                         "IED1$LD0$LLN0$EX$Ind2$stVal*BOOL*1",
                                         "IED1$LD0$LLN0$EX$Ind2$t*DATETIME*8",
                                         "IED1$LD0$LLN0$ST$Txt*STRING64*64",
                                     }));
    EXPECT_EQ(l5x.IedGroups, (std::map<std::string, std::string>{{"IED1", ""}}));
    // In the explicit list, a structured tag's members are joined with a dot rather than a dollar.
    EXPECT_EQ(state.ExplicitDataList,
              (std::vector<std::string>{"IED1$LD0$LLN0$DC$NamPlt$vendor", "IED1$LD0$LLN0$EX$Ind2.stVal",
                                        "IED1$LD0$LLN0$EX$Ind2.t", "IED1$LD0$LLN0$ST$Txt"}));
}

TEST_F(BackplaneConnections, GroupsGiveOneTypeEntryPerRelativePath)
{
    // A and B share group G, and C has none.
    AddPolled("A$LD0$GGIO1$ST$Ind1", "SPS_T", 1, "G");
    AddPolled("B$LD0$GGIO1$ST$Ind1", "SPS_T", 1, "G");
    AddPolled("A$LD0$MMXU1$MX$W$i", "INT", 3, "G");
    AddPolled("B$LD0$MMXU1$MX$W$i", "INT", 3, "G");
    AddPolled("C$LD0$MMXU1$MX$W$i", "INT", 3);
    AddReportRow("A$LD0$GGIO2$ST$Ind2", "SPS_T", "G");
    AddReportRow("B$LD0$GGIO2$ST$Ind2", "SPS_T", "G");
    WriteBackplane();
    // Entries from A and B collapse into one G entry, in order of first appearance, while C keeps
    // its own name.
    EXPECT_EQ(l5x.TypeItems, (std::vector<std::string>{
                                 "G$LD0$GGIO1$ST$Ind1$stVal*BOOL*1",
                                 "G$LD0$GGIO1$ST$Ind1$t*DATETIME*8",
                                 "G$LD0$MMXU1$MX$W$i*INT*2",
                                 "C$LD0$MMXU1$MX$W$i*INT*2",
                                 "G$LD0$GGIO2$ST$Ind2$stVal*BOOL*1",
                                 "G$LD0$GGIO2$ST$Ind2$t*DATETIME*8",
                             }));
    EXPECT_EQ(l5x.IedGroups, (std::map<std::string, std::string>{{"A", "G"}, {"B", "G"}, {"C", ""}}));
    // Every entry still reaches the connected list: four from the grouped SPS_T tags, three INTs
    // and four from the report rows.
    EXPECT_EQ(l5x.ConnectedItems.size(), 11u);
}

TEST_F(BackplaneConnections, ConnectionPathCutsOnlyLongSecondFields)
{
    // Only a second field longer than 20 characters is cut, to its first 10. A field of exactly 20
    // characters and a tag with no "$" stay whole.
    const std::pair<std::string, std::string> cases[] = {
        {"IED1$LD0123456789ABCDEFGHI$X$Y", "IED1$LD01234567$X$Y"},
        {"IED1$LD0123456789ABCDEFGH$X$Y", "IED1$LD0123456789ABCDEFGH$X$Y"},  // 20: kept
        {"IED1$LD0123456789ABCDEFGHI", "IED1$LD01234567"},
        {"IED1", "IED1"},
    };
    for (const auto& [tagName, path] : cases)
        EXPECT_EQ(ConnectionItemRecorder::ConnectionPath(tagName), path) << tagName;
}

}  // namespace
