/*
 * Checks how CMySuperGrid stores an IED's mapping in an SQLite project database and reads it back.
 * The fixture loads the payload fixture's IED into a CIEDTreeModel, gives it to the grid and
 * points the grid's context at a new database file. The tests fill the grid with AddGridRow, call
 * CreateTagTables or SaveMapping, and inspect the result through the sqlite3 command-line tool.
 * Later tests reload the rows with LoadIedRows, upgrade older tables, roll back a failed insert
 * and handle a project without a path.
 */
#include "CIEDTreeModel.h"
#include "CMySuperGrid.h"
#include "ControlTypeMap.h"
#include "FileHelpers.h"
#include "PayloadFixture.h"
#include "ProjectDatabase.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class GridTables : public testing::Test {
protected:
    ScopedScriptedUi ui;
    TempDir dir;
    ControlTypeMap controlTypes;
    CIEDTreeModel tree{controlTypes};
    CMySuperGrid grid;
    std::string db;

    void SetUp() override
    {
        // Every check reads the database through the sqlite3 executable, so without it the fixture
        // is skipped rather than failed.
        if (!HaveTool("sqlite3"))
            ORVANTA_SKIP() << "sqlite3 is not installed";
        db = dir / "P.db";
        std::string manufacturer = "Maker";
        ASSERT_TRUE(tree.LoadSclFile(dir.Write("ied.scd", PayloadFixtureScl("IED1")), "IED1", manufacturer));
        grid.SetupColumns();
        grid.SetIedModel(&tree);
        // The grid needs the IED model before saving, because the report and GOOSE columns are
        // filled from the loaded SCL rather than from the grid rows.
        grid.SetContext({db, "IED1", "", false, 16, {}, {}});
    }
    // Returns the tool's default list output, with columns joined by '|' and each row ending in a
    // newline. A nonzero exit fails the calling test and prints the statement.
    std::string Sql(const std::string& statement) const
    {
        std::string output;
        EXPECT_EQ(RunTool({"sqlite3", db, statement}, &output), 0) << statement;
        return output;
    }
    // iedName is left empty, yet saved rows carry IED1 in IEDName, as the save test shows.
    static _TAG_ROW Row(const std::string& mms, const std::string& tag, const std::string& type = "",
                        const std::string& nonIndex = "")
    {
        _TAG_ROW row;
        row.mmsPath = mms;
        row.tagName = tag;
        row.dataType = type;
        row.doType = "IED1$ST$DPC_1";
        row.nonIndexReportName = nonIndex;
        return row;
    }
    // A root with members, a root alone, a report root and a GOOSE root.
    void FillGrid()
    {
        // The second argument is the level: 1 and 3 start a root, and 0 joins the last root. So
        // stVal and q go under the breaker root, and each later stVal goes under the report or
        // GOOSE root just above it.
        grid.AddGridRow(Row("IED1LD0/XCBR1$ST$Pos", "IED1$LD0$XCBR1$ST$Pos"), 1);
        grid.AddGridRow(Row("stVal", "IED1$LD0$XCBR1$ST$Pos.stVal", "Dbpos"), 0);
        grid.AddGridRow(Row("q", "IED1$LD0$XCBR1$ST$Pos.q", "Quality"), 0);
        grid.AddGridRow(Row("IED1LD0/MMXU1$MX$TotW$mag$f", "IED1$LD0$MMXU1$MX$TotW$mag$f", "FLOAT32"), 3);
        grid.AddGridRow(Row("RPT/rpt1:IED1LD0/XCBR1$ST$Pos", "IED1$LD0$XCBR1$ST$Pos", "", "LD0_LLN0_rpt1"), 1);
        grid.AddGridRow(Row("stVal", "IED1$LD0$XCBR1$ST$Pos.stVal", "Dbpos", "LD0_LLN0_rpt1"), 0);
        grid.AddGridRow(Row("GSE/gcb2:IED1LD0/XCBR1$ST$Pos", "IED1$LD0$XCBR1$ST$Pos", "", "LD0_LLN0_gcb2"), 1);
        grid.AddGridRow(Row("stVal", "IED1$LD0$XCBR1$ST$Pos.stVal", "Dbpos", "LD0_LLN0_gcb2"), 0);
    }
};

TEST_F(GridTables, NewDatabaseHasTheTablesInColumnOrder)
{
    ASSERT_TRUE(grid.CreateTagTables(db));
    grid.SetContext({});
    EXPECT_NE(Sql(".schema").find("idx_IEDNames"), std::string::npos);
    auto columns = [&](const std::string& table) {
        return Sql("SELECT group_concat(name, ',') FROM pragma_table_info('" + table + "')");
    };
    EXPECT_EQ(columns("TAGs"), "groupName,isInGroup,MMSPath,tagName,IEDName,dataType,DOType,FC,ctrlModel,connNum,"
                               "isParent,isCmdTag,nonIndexReportName\n");
    EXPECT_EQ(columns("REPORTS"),
              "groupName,isInGroup,IEDname,tagName,dotype,datatype,domname,datapath,rptname,rptid,enable,intpd,"
              "confrev,buffered,bufferedReport,trgopdchg,trgopqchg,trgopdupd,trgopintpd,trgopgi,dynattribute,"
              "nonIndexReportName\n");
    EXPECT_EQ(columns("GOOSE"), "groupName,isInGroup,IEDname,tagName,dotype,datatype,datasetref,rptid,gcref,appid,"
                                "mcmacadd,confrev,enable,gooseFullName\n");
    EXPECT_EQ(columns("LDNAME"), "groupName,isInGroup,IEDname,ldInst,ldName\n");
}

TEST_F(GridTables, SaveWritesTheTablesAndLoadsBack)
{
    FillGrid();
    ASSERT_TRUE(grid.SaveMapping());
    // isParent keeps each level in insertion order: 1, 0, 0, 3, 1, 0, 1, 0. isCmdTag is 1 only for
    // the two roots that are neither report nor GOOSE. FC is filled (ST or MX) although Row never
    // sets it.
    EXPECT_EQ(Sql("SELECT MMSPath, isParent, isCmdTag, FC, dataType, IEDName FROM TAGs ORDER BY rowid"),
              "IED1LD0/XCBR1$ST$Pos|1|1|ST||IED1\n"
              "stVal|0|0|ST|Dbpos|IED1\n"
              "q|0|0|ST|Quality|IED1\n"
              "IED1LD0/MMXU1$MX$TotW$mag$f|3|1|MX|FLOAT32|IED1\n"
              "RPT/rpt1:IED1LD0/XCBR1$ST$Pos|1|0|ST||IED1\n"
              "stVal|0|0|ST|Dbpos|IED1\n"
              "GSE/gcb2:IED1LD0/XCBR1$ST$Pos|1|0|ST||IED1\n"
              "stVal|0|0|ST|Dbpos|IED1\n");
    // Only the report root yields a REPORTS row. rptid R1, confrev 3 and intpd 1000 come from the
    // SCL ReportControl rpt1, the block named in nonIndexReportName.
    EXPECT_EQ(Sql("SELECT IEDname, tagName, rptname, rptid, confrev, intpd, nonIndexReportName FROM REPORTS"),
              "IED1|IED1$LD0$XCBR1$ST$Pos|rpt1|R1|3|1000|LD0_LLN0_rpt1\n");
    EXPECT_EQ(Sql("SELECT IEDname, rptid, gcref, appid, confrev, enable, gooseFullName FROM GOOSE"),
              "IED1|gcb2|IED1LD0/LLN0$GO$gcb2|G2|5|Y|LD0_LLN0_gcb2\n");
    // The ldName values come from the SCL: IED1Ctrl for LD0 and IED1Prot for LD1.
    EXPECT_EQ(Sql("SELECT IEDname, ldInst, ldName FROM LDNAME"), "IED1|LD0|IED1Ctrl\nIED1|LD1|IED1Prot\n");

    CMySuperGrid loaded;
    loaded.SetContext(grid.GetContext());
    loaded.LoadIedRows();
    // The four rows with a nonzero level become roots again, and the four level-0 rows rejoin
    // them, two of them under the breaker root.
    ASSERT_EQ(loaded.GetRoots().size(), 4u);
    EXPECT_EQ(loaded.GetRoots()[0]->children.size(), 2u);
    EXPECT_EQ(loaded.GetRoots()[1]->record->tagRow.isParent, 1);  // saved alone, back as a root
    EXPECT_EQ(loaded.GetRoots()[2]->record->tagRow.mmsPath, "RPT/rpt1:IED1LD0/XCBR1$ST$Pos");
    EXPECT_EQ(loaded.SubscribedReports, std::vector<std::string>{"LD0_LLN0_rpt1"});
    EXPECT_EQ(loaded.SubscribedGoose, std::vector<std::string>{"LD0_LLN0_gcb2"});

    // Saving again replaces the IED's rows as a whole.
    ASSERT_TRUE(grid.SaveMapping());
    // The counts match the first save (8 and 1), not doubled ones.
    EXPECT_EQ(Sql("SELECT count(*) FROM TAGs"), "8\n");
    EXPECT_EQ(Sql("SELECT count(*) FROM REPORTS"), "1\n");
}

TEST_F(GridTables, OldTablesAreUpgradedOrWrittenInTheirOwnForm)
{
    // These tables use an older layout: TAGs lacks groupName, isInGroup and nonIndexReportName,
    // and REPORTS and GOOSE hold two columns each.
    Sql("CREATE TABLE TAGs (MMSPath VARCHAR(60), tagName VARCHAR(60), IEDName VARCHAR(60), dataType VARCHAR(60),"
        " DOType VARCHAR(60), FC VARCHAR(10), ctrlModel VARCHAR(5), connNum INTEGER, isParent INTEGER,"
        " isCmdTag INTEGER);"
        "CREATE TABLE REPORTS (IEDname VARCHAR(60), tagName VARCHAR(60));"
        "CREATE TABLE GOOSE (IEDname VARCHAR(60), tagName VARCHAR(60));");
    grid.SetContext({db, "IED1", "", false, 13, {}, {}});
    grid.AddGridRow(Row("IED1LD0/XCBR1$ST$Pos$stVal", "IED1$LD0$XCBR1$ST$Pos$stVal", "Dbpos"), 3);
    ASSERT_TRUE(grid.SaveMapping());
    auto has = [&](const std::string& table, const std::string& column) {
        return Sql("SELECT count(*) FROM pragma_table_info('" + table + "') WHERE name = '" + column + "'") == "1\n";
    };
    EXPECT_TRUE(has("TAGs", "nonIndexReportName"));
    EXPECT_TRUE(has("REPORTS", "nonIndexReportName"));
    EXPECT_TRUE(has("GOOSE", "gooseFullName"));
    // Version 15, no group: the old table keeps its form and still receives the row.
    EXPECT_FALSE(has("TAGs", "groupName"));
    EXPECT_EQ(Sql("SELECT tagName, isParent FROM TAGs"), "IED1$LD0$XCBR1$ST$Pos$stVal|3\n");

    // A grouped IED adds the group columns.
    grid.SetContext({db, "IED1", "G1", true, 15, {}, {}});
    ASSERT_TRUE(grid.SaveMapping());
    EXPECT_TRUE(has("TAGs", "groupName"));
    // The earlier row is replaced, leaving a single row with group G1 and isInGroup 1.
    EXPECT_EQ(Sql("SELECT groupName, isInGroup FROM TAGs"), "G1|1\n");
}

TEST_F(GridTables, FailingInsertLeavesTheTablesAsTheyWere)
{
    FillGrid();
    ASSERT_TRUE(grid.SaveMapping());
    // The trigger aborts the third insert, the breaker's q member, so the next save fails partway
    // through.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON TAGs WHEN NEW.MMSPath = 'q' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const std::string before = Sql(".dump");
    grid.AddGridRow(Row("IED1LD0/CSWI1$ST$Pos", "IED1$LD0$CSWI1$ST$Pos"), 3);
    EXPECT_FALSE(grid.SaveMapping());
    // Identical dumps show that the failed save undid its deletes and inserts, leaving the first
    // save's rows in place.
    EXPECT_EQ(Sql(".dump"), before);
    ASSERT_FALSE(ui->Messages().empty());
    EXPECT_NE(ui->Messages().back().find("Saving the mapping of IED 'IED1'"), std::string::npos) << ui->Messages().back();
}

TEST_F(GridTables, ProjectWithoutPathHasNoDatabase)
{
    grid.SetContext({"", "IED1", "", false, 16, {}, {}});
    FillGrid();
    // With an empty database path, LoadIedRows clears the filled grid and SaveMapping fails.
    grid.LoadIedRows();
    EXPECT_TRUE(grid.GetRoots().empty());
    EXPECT_FALSE(grid.SaveMapping());
    grid.SetContext({db, "IED1", "", false, 16, {}, {}});
    grid.LoadIedRows();
    // Loading from a path that does not exist yet does not create the file.
    EXPECT_FALSE(FileExists(db));
}

} // namespace
