/*
 * Builds project databases row by row through ExportFixture, runs
 * CModuleConfigWriter::WriteModuleConfig, and checks the file it writes, either as exact text or
 * through xmllint XPath queries, together with the ModuleConfigState and L5xExportState it fills.
 * The state and l5x members last for a whole test, so repeated Write calls reuse them. The reset
 * tests compare that reuse against fresh state objects. WriteChecked adds the checks that every
 * connection test shares, and a failing run shows up as a thrown ErrorCode.
 */
#include "CModuleConfigWriter.h"
#include "ExportFixture.h"
#include "ProjectCodes.h"

namespace {

class ModuleConfigWriterTests : public ExportFixture {
protected:
    bool Write(const std::string& path)
    {
        // Drops the fixture's open database handle before the writer runs; a later Exec or Db()
        // opens it again.
        db.reset();
        return CModuleConfigWriter(doc, state, l5x).WriteModuleConfig(path);
    }
    // Adds the DPS_1 structure P1 with three members and the single FLOAT32 value T1; isCmdTag 1
    // on both makes them polled values.
    void AddWorkedExample(int isCmdTag = 0)
    {
        // The parent row has isParent 1 and an empty data type. Its members use isParent 0, the
        // tagName "P1." plus the member, and the member name as path.
        AddTag("P1", "LD0$XCBR1$ST$Pos", "", "DPS_1", 1, isCmdTag);
        AddTag("P1.stVal", "stVal", "Dbpos", "DPS_1", 0);
        AddTag("P1.q", "q", "Quality", "DPS_1", 0);
        AddTag("P1.t", "t", "Timestamp", "DPS_1", 0);
        // T1 is a plain value: isParent 3, a full path and no DO type.
        AddTag("T1", "LD0$MMXU1$MX$TotW$mag$f", "FLOAT32", "", 3, isCmdTag);
    }
    // A polled structure of doType with the members (name, IEC type).
    void AddStructure(const std::string& tagName, const std::string& doType,
                      const std::vector<std::pair<std::string, std::string>>& members)
    {
        // The parent uses its tagName as its path and always sets isCmdTag 1; the members keep 0.
        AddTag(tagName, tagName, "", doType, 1, 1);
        for (const auto& [name, type] : members)
            AddTag(tagName + "." + name, name, type, doType, 0);
    }
    void AddPublishedInt(int startOffset)
    {
        // IF NOT EXISTS lets this run on a database that already has these tables.
        Exec("CREATE TABLE IF NOT EXISTS GooseOjbects (GooseName TEXT, DatasetName TEXT, MacAddress TEXT)");
        Exec("CREATE TABLE IF NOT EXISTS FCDAObject (DatasetName TEXT, Datatype TEXT, DataCount INTEGER, "
             "StartOffset INTEGER, Is_kvx38d_61850z INTEGER)");
        Exec("INSERT INTO GooseOjbects VALUES ('G1', 'DS1', '01-0C-CD-01-00-01')");
        // Adds one INT of dataset DS1, published by G1. startOffset names the member, so 3 gives
        // S.I0003 in the output map.
        Exec("INSERT INTO FCDAObject VALUES ('DS1', 'INT', 1, ?1, 0)", {int64_t(startOffset)});
    }
    // Writes P.cfg and checks that the connections written, the rounded count and the
    // reconnection counters agree.
    std::string WriteChecked()
    {
        const std::string file = dir / "P.cfg";
        EXPECT_TRUE(Write(file));
        // Unlike the exact-text test, a missing xmllint fails the test here, because every check
        // below depends on it.
        if (!HaveTool("xmllint")) {
            ADD_FAILURE() << "xmllint is missing";
            return file;
        }
        EXPECT_TRUE(XmlWellFormed(file));
        const std::string conns = XPath(file, "string(//Implicit/@conns)");
        // conns must equal the number of reconnection counter tags. It may exceed the number of
        // connections actually written, for example 5 against 2 for the eight octet values below.
        EXPECT_EQ(conns, XPath(file, "count(//tag[starts-with(@n, 'StatusTessoltBP_ReconnectionCount_')])"));
        EXPECT_LE(std::stoi(XPath(file, "count(//Connection)")), std::stoi(conns));
        // The layout-only pass must list the same explicit names, in aid order, as the file's iid
        // 1024 maps from aid 10 on.
        EXPECT_EQ(LayoutList(), ExplicitNames(file));
        return file;
    }
    void ExpectXPaths(const std::string& file, std::initializer_list<std::pair<const char*, const char*>> cases)
    {
        for (const auto& [expression, value] : cases)
            EXPECT_EQ(XPath(file, expression), value) << expression;
    }
    // A structure "S" of 256 bytes that n GOOSE rows subscribe: one per input image.
    void AddGooseStructures(int n)
    {
        // Four Octet64 members give 4 × 64 = 256 bytes.
        AddTag("S", "S", "", "BIG", 1);
        for (const char* m : {"a", "b", "c", "d"})
            AddTag(std::string("S.") + m, m, "Octet64", "BIG", 0);
        Db().RunTransaction("fill", [&] {
            for (int i = 0; i < n; ++i)
                Exec("INSERT INTO GOOSE (IEDname, tagName) VALUES ('IED1', 'S')");
            return true;
        });
    }
    static bool XmlWellFormed(const std::string& path)
    {
        // --noout makes xmllint only parse the file; exit status 0 means the file is well formed.
        return RunTool({"xmllint", "--noout", path}) == 0;
    }

    ModuleConfigState state;
    L5xExportState l5x;
};

TEST_F(ModuleConfigWriterTests, WorkedExampleGivesTypesAndTagsExactly)
{
    AddWorkedExample();
    // Two configured IEDs, each followed by a free slot, give exactly two node status tags, _00
    // and _01.
    AddConfiguredIeds(2);
    ASSERT_TRUE(Write(dir / "P.cfg"));
    const std::string text = ReadFileText(dir / "P.cfg");
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<DeviceConfig moduleName=\"Plant\" productName=\"KV138D-61850Z\" DriverAutoRestart=\"Yes\" "
        "ProjectSignature=\"0A1B2C3D-0000-4000-8000-00000000ABCD\">\n"
        "  <TagDB>\n"
        "    <types>\n"
        "      <type n=\"DPS_1\">\n"
        "        <fld t=\"UBYTE\" n=\"stVal\" x=\"513\" />\n"
        "        <fld t=\"UINT\" n=\"q\" x=\"512\" />\n"
        "        <fld t=\"DATETIME\" n=\"t\" x=\"256\" />\n"
        "      </type>\n"
        "    </types>\n"
        "    <tags>\n"
        "      <tag t=\"DPS_1\" n=\"P1\" />\n"
        "      <tag t=\"REAL\" n=\"T1\" x=\"20\" />\n"
        "      <tag t=\"STATUSModule\" n=\"StatusModule\" sg=\"c\" />\n"
        "      <tag t=\"STATUSPRP\" n=\"StatusPRP\" sg=\"c\" />\n"
        "      <tag t=\"STATUSTessoltBP\" n=\"StatusTessoltBP\" sg=\"c\" />\n"
        "      <tag t=\"STATUSIEC61850ZBase\" n=\"StatusIEC61850ZBase_Eth0\" sg=\"c\" />\n"
        "      <tag t=\"STATUSIEC61850ZNode\" n=\"StatusIEC61850ZNode_Eth0_00\" sg=\"c\" />\n"
        "      <tag t=\"STATUSIEC61850ZNode\" n=\"StatusIEC61850ZNode_Eth0_01\" sg=\"c\" />\n"
        "      <tag t=\"INT\" n=\"StatusTessoltBP_ReconnectionCount_001\" sg=\"c\" />\n"
        "    </tags>\n"
        "  </TagDB>\n"
        "  <Resources>\n";
    // Only the head up to <Resources> is compared exactly; later parts are searched for.
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    // With no polled values, Implicit has no content, yet conns is 1, matching the single
    // ReconnectionCount_001 tag.
    EXPECT_NE(text.find("\n          <Implicit conns=\"1\"></Implicit>\n"), std::string::npos) << text;
    EXPECT_EQ(state.TypeSizes["DPS_1"], 16);
    // The raw size 11 is the sum of UBYTE, UINT and DATETIME, 1 + 2 + 8 bytes. The size 16 above
    // is 11 rounded up to the alignment 8.
    EXPECT_EQ(state.TypeRawSizes["DPS_1"], 11);
    EXPECT_EQ(state.TypeAlignments["DPS_1"], 8);
    // Member types are stored as name_type, in row order.
    EXPECT_EQ(state.TypeMemberTypes["DPS_1"], (std::vector<std::string>{"stVal_UBYTE", "q_UINT", "t_DATETIME"}));
    // FLOAT32 becomes the Logix type REAL.
    EXPECT_EQ(state.TagTypes["T1"], "REAL");
    // Only the well-formedness check is skipped without xmllint; the text checks above have
    // already run.
    if (!HaveTool("xmllint"))
        ORVANTA_SKIP() << "xmllint is missing";
    EXPECT_TRUE(XmlWellFormed(dir / "P.cfg"));
}

TEST_F(ModuleConfigWriterTests, TypeAndTagEdgeCases)
{
    AddTag("IED1$LD0$CSWI1$CO$Pos$Oper", "Oper", "", "SPC_1", 1);
    AddTag("IED1$LD0$CSWI1$CO$Pos$Oper.ctlVal", "ctlVal", "BOOLEAN", "SPC_1", 0);
    AddTag("IED1$LD0$CSWI1$CO$Pos$Oper.origin", "origin", "Octet64", "SPC_1", 0);
    // This is a second row with the same tagName. The type keeps a single origin field, named by
    // this row's path, origin$orIdent.
    AddTag("IED1$LD0$CSWI1$CO$Pos$Oper.origin", "origin$orIdent", "Octet64", "SPC_1", 0);
    AddTag("IED1$LD0$CSWI2$CO$Pos$Oper", "Oper", "", "SPC_1", 1);
    AddTag("IED1$LD0$CSWI2$CO$Pos$Oper.ctlVal", "ctlVal", "BOOLEAN", "SPC_1", 0);
    // SPC_1 is already defined by CSWI1, so this extra INT32 member is not added to the type.
    AddTag("IED1$LD0$CSWI2$CO$Pos$Oper.extra", "extra", "INT32", "SPC_1", 0);
    // A plain value whose path ends in $Oper$ctlVal is written as the tag ending in $Oper, with
    // type BOOL.
    AddTag("IED1$LD0$GGIO1$CO$SPCSO1$Oper$ctlVal", "ctlVal", "BOOLEAN", "", 3, 1);
    // Two tags of an unknown type yield one error message, and neither tag is written.
    AddTag("U1", "u", "NoSuchType", "", 3);
    AddTag("U1b", "u", "NoSuchType", "", 3);
    Exec("CREATE TABLE GooseOjbects (GooseName TEXT, DatasetName TEXT, MacAddress TEXT)");
    // G2 and G3 both carry DS1 and G1 carries DS2; the expected type still lists each DS1 member
    // once.
    Exec("INSERT INTO GooseOjbects VALUES ('G1', 'DS2', '01-0C-CD-01-00-01'), ('G2', 'DS1', '01-0C-CD-01-00-02'), "
         "('G3', 'DS1', '01-0C-CD-01-00-03')");
    Exec("CREATE TABLE FCDAObject (DatasetName TEXT, Datatype TEXT, DataCount INTEGER, StartOffset INTEGER, "
         "Is_kvx38d_61850z INTEGER)");
    // Worked example: BOOL count 3 from offset 5 gives B0005 to B0007, and the BOOL run at 6 to 7
    // adds nothing new. INT at 2 gives I0002, and the flagged SINT at 1 comes last as BYTE I0001,
    // for five members in all.
    Exec("INSERT INTO FCDAObject VALUES ('DS1', 'BOOL', 3, 5, 0), ('DS1', 'BOOL', 2, 6, 0), "
         "('DS2', 'SINT', 1, 1, 1), ('DS1', 'INT', 1, 2, 0)");
    // Forty IEDs give node tags _00 to _39 and no _40.
    AddConfiguredIeds(40);
    ASSERT_TRUE(Write(dir / "P.cfg"));
    const std::string text = ReadFileText(dir / "P.cfg");
    const std::string types =
        "    <types>\n"
        "      <type n=\"SPC_1\">\n"
        "        <fld t=\"BOOL\" n=\"ctlVal\" x=\"1\" />\n"
        "        <fld t=\"UBYTE\" d0=\"64\" n=\"origin$orIdent\" x=\"768\" />\n"
        "      </type>\n"
        "      <type n=\"Server61850DB\">\n"
        "        <fld t=\"PubWithQ_BOOL\" n=\"B0005\" />\n"
        "        <fld t=\"PubWithQ_BOOL\" n=\"B0006\" />\n"
        "        <fld t=\"PubWithQ_BOOL\" n=\"B0007\" />\n"
        "        <fld t=\"PubWithQ_INT\" n=\"I0002\" />\n"
        "        <fld t=\"BYTE\" n=\"I0001\" sg=\"c\" />\n"
        "      </type>\n"
        "    </types>\n"
        "    <tags>\n"
        "      <tag t=\"SPC_1\" n=\"IED1$LD0$CSWI1$CO$Pos$Oper\" />\n"
        "      <tag t=\"SPC_1\" n=\"IED1$LD0$CSWI2$CO$Pos$Oper\" />\n"
        "      <tag t=\"BOOL\" n=\"IED1$LD0$GGIO1$CO$SPCSO1$Oper\" x=\"1\" />\n"
        "      <tag t=\"Server61850DB\" n=\"S\" />\n";
    EXPECT_NE(text.find(types), std::string::npos) << text;
    EXPECT_NE(text.find("StatusIEC61850ZNode_Eth0_39"), std::string::npos);
    EXPECT_EQ(text.find("StatusIEC61850ZNode_Eth0_40"), std::string::npos);
    EXPECT_EQ(text.find("U1"), std::string::npos);
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"ERROR(1): Unrecognized data type: 'NoSuchType'"}));
    // TypeSizes includes padding: the BOOL and the 64-byte field take 65 bytes, stored as 68.
    EXPECT_EQ(state.TypeSizes["SPC_1"], 68);
    EXPECT_EQ(state.PublishedMembers.size(), 5u);
    EXPECT_EQ(state.CommandParents.size(), 2u);
    // The ten TAGs rows added above, less the two of type NoSuchType, leave 8.
    EXPECT_EQ(state.TagRows.size(), 8u);  // the plain tags of unknown type are gone
}

TEST_F(ModuleConfigWriterTests, ConnectionLimitLeavesNoFileAndAnExistingOneUnchanged)
{
    // Fifty-six subscribed structures exceed the high-priority connection limit.
    AddGooseStructures(56);
    const std::string existing = dir.Write("old.cfg", "<old/>\n");
    EXPECT_THROW(
        {
            try {
                Write(existing);
            } catch (ErrorCode code) {
                EXPECT_EQ(code, ErrorCode::HighPriorityConnectionLimit);
                throw;
            }
        },
        ErrorCode);
    EXPECT_EQ(ReadFileText(existing), "<old/>\n");
    EXPECT_THROW(Write(dir / "new.cfg"), ErrorCode);
    // test -e exits 1 when the path does not exist, so the failed run left no partial file.
    EXPECT_EQ(RunTool({"test", "-e", dir / "new.cfg"}), 1);
}

TEST_F(ModuleConfigWriterTests, RunAfterAFailedOneMatchesAFreshProgram)
{
    AddGooseStructures(56);
    // A failed run comes first, using the same state and l5x objects as the successful run after
    // it.
    EXPECT_THROW(Write(dir / "a.cfg"), ErrorCode);
    // Keeps 55 rows, one below the count that throws.
    Exec("DELETE FROM GOOSE WHERE rowid > 55");
    ASSERT_TRUE(Write(dir / "a.cfg"));
    EXPECT_EQ(state.ConnectionCount, 100);

    ModuleConfigState fresh;
    L5xExportState freshL5x;
    ASSERT_TRUE(CModuleConfigWriter(doc, fresh, freshL5x).WriteModuleConfig(dir / "b.cfg"));
    // The file must equal one written with fresh state objects, so the failed run left nothing
    // behind in state or l5x.
    EXPECT_EQ(ReadFileText(dir / "a.cfg"), ReadFileText(dir / "b.cfg"));
}

TEST_F(ModuleConfigWriterTests, WorkedExamplePolledGivesOneNormalConnection)
{
    AddWorkedExample(1);
    const std::string file = WriteChecked();
    // Worked example: P1 starts at 0 and T1 at 11, the raw size of DPS_1 rather than its padded
    // 16. Input has no packing attribute.
    ExpectXPaths(file, {{"string(//Implicit/@conns)", "1"},
                        {"count(//Connection)", "1"},
                        {"string(//Connection/@No)", "001"},
                        {"string(//Connection/@ReconnCnt)", "StatusTessoltBP_ReconnectionCount_001"},
                        {"count(//Connection/Input/@packing)", "0"},
                        {"count(//Connection/Input/Map)", "2"},
                        {"string(//Connection/Input/Map[1]/@o)", "0"},
                        {"string(//Connection/Input/Map[1]/@n)", "P1"},
                        {"string(//Connection/Input/Map[2]/@o)", "11"},
                        {"string(//Connection/Input/Map[2]/@n)", "T1"},
                        {"count(//Connection/Output/node())", "0"}});
    // An empty Output is written as an open and a close tag, not as a self-closed tag.
    EXPECT_NE(ReadFileText(file).find("<Output></Output>"), std::string::npos);
}

TEST_F(ModuleConfigWriterTests, PolledOctetValuesFillTwoConnections)
{
    // Eight 64-byte values: seven fit in connection 1, at offsets 0 to 6 × 64 = 384, and the
    // eighth starts connection 2 at offset 0.
    for (int i = 0; i < 8; ++i)
        AddTag("IED1$LD0$GGIO1$ST$Oct" + std::to_string(i), "v", "Octet64", "", 3, 1);
    const std::string file = WriteChecked();
    ExpectXPaths(file, {{"string(//Implicit/@conns)", "5"},
                        {"count(//Connection)", "2"},
                        {"count(//Connection[1]/Input/Map)", "7"},
                        {"string(//Connection[1]/Input/Map[2]/@o)", "64"},
                        {"string(//Connection[1]/Input/Map[7]/@o)", "384"},
                        {"count(//Connection[2]/Input/Map)", "1"},
                        {"string(//Connection[2]/Input/Map/@o)", "0"},
                        {"string(//Connection[2]/Input/Map/@n)", "IED1$LD0$GGIO1$ST$Oct7"}});
    // Logix connection items read name#offset#type; Octet64 becomes UBYTE[64].
    EXPECT_EQ(l5x.ConnectionItems["Connection_002"],
              std::vector<std::string>{"IED1$LD0$GGIO1$ST$Oct7#0#UBYTE[64]"});
}

TEST_F(ModuleConfigWriterTests, HighPriorityConnectionsComeFirst)
{
    // Three GOOSE rows give the high-priority connections 1 to 3. Connection 1 maps S at input
    // offset 4, and the polled float comes after them in connection 4.
    AddGooseStructures(3);
    AddTag("IED1$LD0$MMXU1$MX$TotW$mag$f", "f", "FLOAT32", "", 3, 1);
    // The published INT at offset 3 goes to the Output of connection 1 as S.I0003, with packing U.
    AddPublishedInt(3);
    const std::string file = WriteChecked();
    ExpectXPaths(file, {{"string(//Implicit/@conns)", "5"},
                        {"count(//Connection)", "4"},
                        {"string(//Connection[1]/@No)", "001"},
                        {"string(//Connection[3]/@No)", "003"},
                        {"string(//Connection[4]/@No)", "004"},
                        {"string(//Connection[4]/@ReconnCnt)", "StatusTessoltBP_ReconnectionCount_004"},
                        {"string(//Connection[1]/Input/Map/@o)", "4"},
                        {"string(//Connection[1]/Input/Map/@n)", "S"},
                        {"string(//Connection[1]/Output/@packing)", "U"},
                        {"string(//Connection[1]/Output/Map/@n)", "S.I0003"},
                        {"string(//Connection[1]/Output/Map/@o)", "0"},
                        {"count(//Connection[2]/Output/Map)", "0"},
                        {"string(//Connection[4]/Input/Map/@n)", "IED1$LD0$MMXU1$MX$TotW$mag$f"}});
    using Ranges = std::array<int, 6>;
    // The first two entries are the connection number less one. Connection 1, which carries the
    // Output map, is the one with the last two set to 0.
    EXPECT_EQ(state.HighPriorityConnectionRanges,
              (std::map<int, Ranges>{{1, {0, 0, -1, -1, 0, 0}}, {2, {1, 1, -1, -1, -1, -1}},
                                     {3, {2, 2, -1, -1, -1, -1}}}));
    EXPECT_EQ(l5x.ConnectionItems["Connection_004"],
              std::vector<std::string>{"IED1$LD0$MMXU1$MX$TotW$mag$f#0#REAL"});
}

TEST_F(ModuleConfigWriterTests, LargeAndKeptOutValues)
{
    // Worked sizes: B300 is 4 × 64 + 5 × 8 + 4 = 300 bytes, and B250 is 3 × 64 + 7 × 8 + 2 = 250.
    std::vector<std::pair<std::string, std::string>> b300, b250;
    for (int i = 0; i < 4; ++i)
        b300.push_back({"o" + std::to_string(i), "Octet64"});
    for (int i = 0; i < 3; ++i)
        b250.push_back({"o" + std::to_string(i), "Octet64"});
    for (int i = 0; i < 5; ++i)
        b300.push_back({"f" + std::to_string(i), "FLOAT64"});
    for (int i = 0; i < 7; ++i)
        b250.push_back({"f" + std::to_string(i), "FLOAT64"});
    b300.push_back({"i", "INT32"});
    b250.push_back({"i", "INT16"});
    AddStructure("IED1$LD0$GGIO1$ST$Big", "B300", b300);
    AddStructure("IED1$LD0$GGIO2$ST$Big", "B250", b250);
    // LLN0 values stay out of Implicit even when polled, and become explicit maps from aid 10 on.
    AddTag("IED1$LD0$LLN0$DC$NamPlt$vendor", "vendor", "VisString255", "", 3, 1);
    AddStructure("IED1$LD0$LLN0$EX$Ext", "EXT_T", {{"a", "INT32"}, {"b", "INT32"}});
    const std::string file = WriteChecked();
    EXPECT_EQ(state.TypeRawSizes["B300"], 300);
    EXPECT_EQ(state.TypeRawSizes["B250"], 250);
    // Each large structure gets a connection of its own, at offset 0.
    ExpectXPaths(file, {{"count(//Connection)", "2"},
                        {"string(//Connection[1]/Input/Map/@o)", "0"},
                        {"string(//Connection[1]/Input/Map/@n)", "IED1$LD0$GGIO1$ST$Big"},
                        {"string(//Connection[2]/Input/Map/@o)", "0"},
                        {"string(//Connection[2]/Input/Map/@n)", "IED1$LD0$GGIO2$ST$Big"},
                        {"count(//Implicit//Map[contains(@n, 'LLN0')])", "0"},
                        {"count(//Explicit/Map[@iid='1024' and @aid >= 10])", "3"},
                        {"string(//Explicit/Map[@aid='10']/@n)", "IED1$LD0$LLN0$DC$NamPlt$vendor"},
                        {"string(//Explicit/Map[@aid='11']/@n)", "IED1$LD0$LLN0$EX$Ext.a"},
                        {"string(//Explicit/Map[@aid='12']/@n)", "IED1$LD0$LLN0$EX$Ext.b"},
                        {"count(//Explicit/Map[@aid >= 10]/@acc | //Explicit/Map[@aid >= 10]/@comment)", "0"}});
    // Unconnected items read name*type*size and use $ in place of the member dot; for example,
    // INT32 becomes DINT*4.
    EXPECT_EQ(l5x.UnconnectedItems,
              (std::vector<std::string>{"IED1$LD0$LLN0$DC$NamPlt$vendor*STRING255*255",
                                        "IED1$LD0$LLN0$EX$Ext$a*DINT*4", "IED1$LD0$LLN0$EX$Ext$b*DINT*4"}));
    for (const std::string& item : l5x.ConnectedItems)
        EXPECT_EQ(item.find("LLN0"), std::string::npos) << item;
}

TEST_F(ModuleConfigWriterTests, ExplicitMapVlanAndModuleResource)
{
    // Twelve IEDs: 5 leading maps, 12 node maps with iid 801 to 812, and 2 trailing maps make the
    // 19.
    AddConfiguredIeds(12);
    std::string file = WriteChecked();
    // Each comment is the iid in hex with a trailing h: 801 is 321h, the tenth node 810 is 32Ah,
    // and 812 is 32Ch.
    ExpectXPaths(file, {{"count(//Explicit/Map)", "19"},
                        {"string(//Explicit/Map[6]/@iid)", "801"},
                        {"string(//Explicit/Map[6]/@n)", "StatusIEC61850ZNode_Eth0_00"},
                        {"string(//Explicit/Map[6]/@comment)", "321h"},
                        {"string(//Explicit/Map[15]/@comment)", "32Ah"},
                        {"string(//Explicit/Map[17]/@iid)", "812"},
                        {"string(//Explicit/Map[17]/@n)", "StatusIEC61850ZNode_Eth0_11"},
                        {"string(//Explicit/Map[17]/@comment)", "32Ch"},
                        {"count(/DeviceConfig/Resources/ResourceClass)", "3"},
                        {"string(/DeviceConfig/Resources/ResourceClass[1]/@id)", "Backplane"},
                        {"string(/DeviceConfig/Resources/ResourceClass[2]/@id)", "Eth"},
                        {"string(/DeviceConfig/Resources/*[last()]/@id)", "Module"}});
    const std::string text = ReadFileText(file);
    // These multi-line pieces check the order and indentation of neighbouring elements, not just
    // their presence.
    for (const char* line : {
             "<Map iid=\"197\" acc=\"W\" n=\"Config_AOP\" comment=\"0C5h\" />\n"
             "            <Map iid=\"768\" n=\"StatusModule\" comment=\"300h\" />\n"
             "            <Map iid=\"771\" n=\"StatusPRP\" comment=\"303h\" />\n"
             "            <Map iid=\"784\" n=\"StatusTessoltBP\" comment=\"310h\" />\n"
             "            <Map iid=\"800\" n=\"StatusIEC61850ZBase_Eth0\" comment=\"320h\" />\n",
             "<Map iid=\"1008\" n=\"ModuleDriverStatus\" comment=\"3F0h\" />\n"
             "            <Map iid=\"1024\" aid=\"8\" acc=\"W\" n=\"DisconnectIED\" />\n"
             "          </Explicit>\n"
             "          <VLAN enable=\"1\" vLanId=\"1\" priority=\"0\" domainNumber=\"0\" altEnable=\"1\" "
             "orgSubType=\"1\" utcOffset=\"0\" />\n"
             "        </Driver>\n",
             "    <ResourceClass id=\"Module\">\n"
             "      <ResourceInst id=\"0\">\n"
             "        <Driver id=\"PlatformService\" _statusIndex=\"0\"></Driver>\n"
             "      </ResourceInst>\n"
             "    </ResourceClass>\n"
             "  </Resources>\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\nin\n" << text;

    // The settings are copied as they are.
    doc.m_project.vlanId = "4094";
    // vlanId, utcOffset and an empty organizationSubtype are written unchanged; the empty one
    // still yields an orgSubType attribute.
    doc.m_project.utcOffset = "-12";
    doc.m_project.organizationSubtype = "";
    file = WriteChecked();
    ExpectXPaths(file, {{"string(//VLAN/@vLanId)", "4094"},
                        {"string(//VLAN/@utcOffset)", "-12"},
                        {"count(//VLAN/@orgSubType)", "1"}});
}

TEST_F(ModuleConfigWriterTests, RunsGiveTheSameLogixListsAfterAStoppedOne)
{
    // These are the lists that must agree between runs; HighPriorityConnectionRanges and the file
    // text are compared separately.
    auto lists = [](const L5xExportState& l5x) {
        return std::make_tuple(l5x.ConnectedItems, l5x.UnconnectedItems, l5x.TypeItems, l5x.ConnectionItems,
                               l5x.IedGroups);
    };
    AddGooseStructures(56);
    AddStructure("IED1$LD0$GGIO1$ST$Ind1", "SPS_T", {{"stVal", "BOOLEAN"}, {"t", "Timestamp"}});
    AddTag("IED1$LD0$LLN0$DC$NamPlt$vendor", "vendor", "VisString255", "", 3, 1);
    // Puts every TAGs row added so far in group G.
    Exec("UPDATE TAGs SET groupName = 'G'");
    // Adds a REPORTS row and a non-polled tag of the same name.
    AddReport("IED1$LD0$MMXU1$MX$TotW$mag$f", "");
    AddTag("IED1$LD0$MMXU1$MX$TotW$mag$f", "f", "FLOAT32", "", 3, 0);
    // The stopped run: 56 GOOSE rows throw.
    EXPECT_THROW(Write(dir / "a.cfg"), ErrorCode);
    // Two rows remain, so the later runs have two high-priority ranges.
    Exec("DELETE FROM GOOSE WHERE rowid > 2");
    ASSERT_TRUE(Write(dir / "a.cfg"));
    const auto first = lists(l5x);
    const auto ranges = state.HighPriorityConnectionRanges;
    EXPECT_EQ(ranges.size(), 2u);
    EXPECT_FALSE(l5x.TypeItems.empty());
    // A second run with the same objects must not add to the lists of the first.
    ASSERT_TRUE(Write(dir / "a.cfg"));
    EXPECT_EQ(lists(l5x), first);

    ModuleConfigState freshState;
    L5xExportState fresh;
    ASSERT_TRUE(CModuleConfigWriter(doc, freshState, fresh).WriteModuleConfig(dir / "b.cfg"));
    EXPECT_EQ(lists(fresh), first);
    EXPECT_EQ(freshState.HighPriorityConnectionRanges, ranges);
    // A fresh writer state must give the same lists, ranges and file.
    EXPECT_EQ(ReadFileText(dir / "a.cfg"), ReadFileText(dir / "b.cfg"));
}

}  // namespace
