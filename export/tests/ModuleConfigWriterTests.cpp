#include "CModuleConfigWriter.h"
#include "ExportFixture.h"
#include "ProjectCodes.h"

namespace {

class ModuleConfigWriterTests : public ExportFixture {
protected:
    bool Write(const std::string& path)
    {
        db.reset();
        return CModuleConfigWriter(doc, state, l5x).WriteModuleConfig(path);
    }
    void AddWorkedExample()
    {
        AddTag("P1", "LD0$XCBR1$ST$Pos", "", "DPS_1", 1);
        AddTag("P1.stVal", "stVal", "Dbpos", "DPS_1", 0);
        AddTag("P1.q", "q", "Quality", "DPS_1", 0);
        AddTag("P1.t", "t", "Timestamp", "DPS_1", 0);
        AddTag("T1", "LD0$MMXU1$MX$TotW$mag$f", "FLOAT32", "", 3);
    }
    // A structure "S" of 256 bytes that n GOOSE rows subscribe: one per input image.
    void AddGooseStructures(int n)
    {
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
        return RunTool({"xmllint", "--noout", path}) == 0;
    }

    ModuleConfigState state;
    L5xExportState l5x;
};

TEST_F(ModuleConfigWriterTests, WorkedExampleGivesTypesAndTagsExactly)
{
    AddWorkedExample();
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
        "  <Resources></Resources>\n"
        "</DeviceConfig>";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_EQ(state.TypeSizes["DPS_1"], 16);
    EXPECT_EQ(state.TypeRawSizes["DPS_1"], 11);
    EXPECT_EQ(state.TypeAlignments["DPS_1"], 8);
    EXPECT_EQ(state.TypeMemberTypes["DPS_1"], (std::vector<std::string>{"stVal_UBYTE", "q_UINT", "t_DATETIME"}));
    EXPECT_EQ(state.TagTypes["T1"], "REAL");
    if (!HaveTool("xmllint"))
        ORVANTA_SKIP() << "xmllint is missing";
    EXPECT_TRUE(XmlWellFormed(dir / "P.cfg"));
}

TEST_F(ModuleConfigWriterTests, TypeAndTagEdgeCases)
{
    AddTag("IED1$LD0$CSWI1$CO$Pos$Oper", "Oper", "", "SPC_1", 1);
    AddTag("IED1$LD0$CSWI1$CO$Pos$Oper.ctlVal", "ctlVal", "BOOLEAN", "SPC_1", 0);
    AddTag("IED1$LD0$CSWI1$CO$Pos$Oper.origin", "origin", "Octet64", "SPC_1", 0);
    AddTag("IED1$LD0$CSWI1$CO$Pos$Oper.origin", "origin$orIdent", "Octet64", "SPC_1", 0);
    AddTag("IED1$LD0$CSWI2$CO$Pos$Oper", "Oper", "", "SPC_1", 1);
    AddTag("IED1$LD0$CSWI2$CO$Pos$Oper.ctlVal", "ctlVal", "BOOLEAN", "SPC_1", 0);
    AddTag("IED1$LD0$CSWI2$CO$Pos$Oper.extra", "extra", "INT32", "SPC_1", 0);
    AddTag("IED1$LD0$GGIO1$CO$SPCSO1$Oper$ctlVal", "ctlVal", "BOOLEAN", "", 3, 1);
    AddTag("U1", "u", "NoSuchType", "", 3);
    AddTag("U1b", "u", "NoSuchType", "", 3);
    Exec("CREATE TABLE GooseOjbects (GooseName TEXT, DatasetName TEXT)");
    Exec("INSERT INTO GooseOjbects VALUES ('G1', 'DS2'), ('G2', 'DS1'), ('G3', 'DS1')");
    Exec("CREATE TABLE FCDAObject (DatasetName TEXT, Datatype TEXT, DataCount INTEGER, StartOffset INTEGER, "
         "Is_kvx38d_61850z INTEGER)");
    Exec("INSERT INTO FCDAObject VALUES ('DS1', 'BOOL', 3, 5, 0), ('DS1', 'BOOL', 2, 6, 0), "
         "('DS2', 'SINT', 1, 1, 1), ('DS1', 'INT', 1, 0, 0)");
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
        "        <fld t=\"PubWithQ_INT\" n=\"I0000\" />\n"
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
    EXPECT_EQ(state.TypeSizes["SPC_1"], 68);
    EXPECT_EQ(state.PublishedMembers.size(), 5u);
    EXPECT_EQ(state.CommandParents.size(), 2u);
    EXPECT_EQ(state.TagRows.size(), 8u);  // the plain tags of unknown type are gone
}

TEST_F(ModuleConfigWriterTests, ConnectionLimitLeavesNoFileAndAnExistingOneUnchanged)
{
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
    EXPECT_EQ(RunTool({"test", "-e", dir / "new.cfg"}), 1);
}

TEST_F(ModuleConfigWriterTests, RunAfterAFailedOneMatchesAFreshProgram)
{
    AddGooseStructures(56);
    EXPECT_THROW(Write(dir / "a.cfg"), ErrorCode);
    Exec("DELETE FROM GOOSE WHERE rowid > 55");
    ASSERT_TRUE(Write(dir / "a.cfg"));
    EXPECT_EQ(state.ConnectionCount, 100);

    ModuleConfigState fresh;
    L5xExportState freshL5x;
    ASSERT_TRUE(CModuleConfigWriter(doc, fresh, freshL5x).WriteModuleConfig(dir / "b.cfg"));
    EXPECT_EQ(ReadFileText(dir / "a.cfg"), ReadFileText(dir / "b.cfg"));
}

}  // namespace
