/*
 * Tests that CModuleConfigWriter::LoadProjectTables fills ModuleConfigState from the project
 * database: tag rows with their control paths cut and command parents picked out, report and GOOSE
 * rows, the publishing tables, and a missing file. Each test writes rows through the ExportFixture
 * helpers, then calls Load. Load resets the fixture's db and builds a writer over doc, state and
 * l5x; state keeps its contents between loads within one test.
 */
#include "CModuleConfigWriter.h"
#include "ExportFixture.h"

namespace {

class ProjectTablesLoaderTests : public ExportFixture {
protected:
    void Load()
    {
        db.reset();
        CModuleConfigWriter writer(doc, state, l5x);
        EXPECT_NE(writer.LoadProjectTables(), nullptr);
    }
    ModuleConfigState state;
    L5xExportState l5x;
};

TEST_F(ProjectTablesLoaderTests, TagsRowsCutControlPathsAndFindCommandParents)
{
    struct Case {
        const char* tagName;
        const char* mmsPath;
        const char* doType;
        int isParent;  // -1: NULL
        const char* wantPath;
        int wantParent;
        const char* wantDoType;
    };
    // The expected values trace the cuts. Under tag 'A$Oper.x' the path 'A$Oper$ctlVal' keeps
    // '$ctlVal'; under a member tag ending '$Oper$origin$orIdent' it keeps 'origin$orIdent'; a
    // path ending at '$Oper' becomes empty. A tag with nothing before '$Oper', or a path without
    // '$Oper', stays whole. One trailing '$' leaves DOType ('T$$' becomes 'T$'), and a NULL
    // isParent reads 0.
    const Case cases[] = {
        {"A$Oper.x", "A$Oper$ctlVal", "T", 0, "$ctlVal", 0, "T"},
        // A member of a control dropped on the mapping grid, and one whose path ends at the cut.
        {"IED1$LD0$XCBR1$CO$Pos$Oper$origin$orIdent", "IED1LD0/XCBR1$CO$Pos$Oper$origin$orIdent", "T", 0,
         "origin$orIdent", 0, "T"},
        {"IED1$LD0$XCBR1$CO$Pos$Oper$x", "IED1LD0/XCBR1$CO$Pos$Oper", "T", 0, "", 0, "T"},
        {"$Oper.x", "A$Oper$ctlVal", "T", 0, "A$Oper$ctlVal", 0, "T"},
        {"IED1$LD0$XCBR1$Pos$Oper.ctlVal", "ctlVal", "SPC$", 0, "ctlVal", 0, "SPC"},
        {"A$Cancel.x", "A$Cancel$ctlVal", "T$$", -1, "$ctlVal", 0, "T$"},
        {"A$Oper", "A$Oper$ctlVal", "SPC_1", 1, "A$Oper$ctlVal", 1, "SPC_1"},
        {"P1.stVal", "stVal", "DPS_1", -1, "stVal", 0, "DPS_1"},
        {"T1", "LD0$MMXU1$MX$TotW$mag$f", "", 3, "LD0$MMXU1$MX$TotW$mag$f", 3, ""},
    };
    for (const Case& c : cases)
        AddTag(c.tagName, c.mmsPath, "BOOLEAN", c.doType, c.isParent);
    Load();
    // Rows come back in the order they were added, so they are compared by index.
    ASSERT_EQ(state.TagRows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].tagName);
        EXPECT_EQ(state.TagRows[i].mmsPath, cases[i].wantPath);
        EXPECT_EQ(state.TagRows[i].isParent, cases[i].wantParent);
        EXPECT_EQ(state.TagRows[i].doType, cases[i].wantDoType);
        // Tags such as 'A$Oper.x' do not contain 'IED1', so the IED name is not taken from
        // tagName.
        EXPECT_EQ(state.TagRows[i].iedName, "IED1");
    }
    // Only 'A$Oper', the row with isParent 1, becomes a command parent, and its path is kept
    // whole.
    ASSERT_EQ(state.CommandParents.size(), 1u);
    EXPECT_EQ(state.CommandParents[0].tagName, "A$Oper");
    EXPECT_EQ(state.CommandParents[0].mmsPath, "A$Oper$ctlVal");
    EXPECT_EQ(state.CommandParents[0].doType, "SPC_1");
}

TEST_F(ProjectTablesLoaderTests, ReportAndGooseRowsTakeEitherIedNameSpelling)
{
    // confrev ' 12x' reads 12 and the NULL trgopgi reads 0.
    Exec("INSERT INTO REPORTS (IEDname, tagName, confrev, enable, trgopgi) VALUES ('R1', 'r', ' 12x', 1, NULL)");
    Exec("INSERT INTO GOOSE (IEDname, tagName, confrev) VALUES ('G1', 'g', '7')");
    // The GOOSE row just written goes with the dropped table; the new table spells its columns
    // IEDName and TagName.
    Exec("DROP TABLE GOOSE");
    Exec("CREATE TABLE GOOSE (IEDName TEXT, TagName TEXT)");
    Exec("INSERT INTO GOOSE VALUES ('G2', 'g2')");
    Load();
    ASSERT_EQ(state.ReportRows.size(), 1u);
    EXPECT_EQ(state.ReportRows[0].iedName, "R1");
    EXPECT_EQ(state.ReportRows[0].confRev, 12);
    EXPECT_EQ(state.ReportRows[0].enable, 1);
    EXPECT_EQ(state.ReportRows[0].trgOpGi, 0);
    ASSERT_EQ(state.GooseRows.size(), 1u);
    EXPECT_EQ(state.GooseRows[0].iedName, "G2");
    EXPECT_EQ(state.GooseRows[0].tagName, "");  // names match exactly
}

TEST_F(ProjectTablesLoaderTests, PublishingTablesAreReadWhenPresentAndEmptyWhenMissing)
{
    Exec("INSERT INTO LDNAME (IEDname, ldInst, ldName) VALUES ('IED1', 'LD0', 'IED1LD0')");
    Load();
    EXPECT_EQ(state.LdNameRows.size(), 1u);
    EXPECT_TRUE(state.ServerIedName.empty());
    EXPECT_TRUE(state.FcdaObjectRows.empty());
    EXPECT_TRUE(state.GooseObjectRows.empty());
    EXPECT_TRUE(state.SecurityRows.empty());

    // Of the two IED rows, the later one, not 'FIRST', becomes the server IED name.
    Exec("CREATE TABLE IED (IEDname TEXT)");
    Exec("INSERT INTO IED VALUES ('FIRST'), ('QORV_61850Z')");
    Exec("CREATE TABLE FCDAObject (DatasetName TEXT, Datatype TEXT, DataCount INTEGER, StartOffset INTEGER, "
         "Is_kvx38d_61850z INTEGER)");
    Exec("INSERT INTO FCDAObject VALUES ('DS1', 'BOOL', 3, 5, 0)");
    Exec("CREATE TABLE Security (CertificateName TEXT, Type TEXT, SubType TEXT, IEDName TEXT)");
    Exec("INSERT INTO Security VALUES ('/c/a_PUBLIC.pem', 'AuthCert', 'PUBLIC', 'IED1')");
    Load();
    EXPECT_EQ(state.ServerIedName, "QORV_61850Z");
    EXPECT_EQ(state.LdNameRows.size(), 1u);  // emptied before each read
    ASSERT_EQ(state.FcdaObjectRows.size(), 1u);
    EXPECT_EQ(state.FcdaObjectRows[0].dataCount, 3);
    EXPECT_EQ(state.FcdaObjectRows[0].startOffset, 5);
    ASSERT_EQ(state.SecurityRows.size(), 1u);
    EXPECT_EQ(state.SecurityRows[0].subType, "PUBLIC");
}

// Nothing is written to the database in this test, so the load finds no P.db. It returns null and
// creates neither a file nor a directory at that path.
TEST_F(ProjectTablesLoaderTests, MissingDatabaseIsNotCreated)
{
    CModuleConfigWriter writer(doc, state, l5x);
    EXPECT_EQ(writer.LoadProjectTables(), nullptr);
    EXPECT_TRUE(ReadFileText(dir / "P.db").empty());
    EXPECT_FALSE(TestSupportIsDirectory(dir / "P.db"));
}

}  // namespace
