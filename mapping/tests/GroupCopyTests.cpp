/*
 * Tests how CMySuperGrid copies the mapping of one IED to the other members of its group. The
 * fixture loads Bay1's SCL file into a CIEDTreeModel and gives the grid a MappingContext with the
 * database P.db, the mapped IED Bay1, group G and three members. Each test fills the grid by hand,
 * calls SaveMapping or SaveIedTables to write the tables, and reads them back through the sqlite3
 * command-line tool. The saveProject callback counts its calls, so a test can tell whether a
 * project save was asked for.
 */
#include "CIEDTreeModel.h"
#include "CMainDoc.h"
#include "CMySuperGrid.h"
#include "ControlTypeMap.h"
#include "PayloadFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Bay1 is mapped; Bay2 and Feeder3 (named "Bay3" in its SCL file) are the other members of group G.
class GroupCopy : public testing::Test {
protected:
    ScopedScriptedUi ui;
    TempDir dir;
    ControlTypeMap controlTypes;
    CIEDTreeModel tree{controlTypes};
    CMySuperGrid grid;
    std::string db;
    // Counts saveProject calls. The callback set in SetUp increments it and returns true.
    int saves = 0;

    void SetUp() override
    {
        // The tests read the database through the sqlite3 program, so without it they are skipped
        // rather than failed.
        if (!HaveTool("sqlite3"))
            ORVANTA_SKIP() << "sqlite3 is not installed";
        db = dir / "P.db";
        // Each member gets its own SCL file with its own IED name and GOOSE address. The dashed
        // address given here is what the copied gcb1 row later holds with spaces, for example 01
        // 0C CD 01 00 02 for Bay2.
        const std::string bay1 = dir.Write("Bay1.icd", PayloadFixtureScl("Bay1", "01-0C-CD-01-00-01"));
        const std::string bay2 = dir.Write("Bay2.icd", PayloadFixtureScl("Bay2", "01-0C-CD-01-00-02"));
        const std::string bay3 = dir.Write("Bay3.icd", PayloadFixtureScl("Bay3", "01-0C-CD-01-00-03"));
        std::string manufacturer;
        ASSERT_TRUE(tree.LoadSclFile(bay1, "Bay1", manufacturer));
        grid.SetupColumns();
        grid.SetIedModel(&tree);
        CMySuperGrid::MappingContext context{db, "Bay1", "G", true, 16, {}, {}};
        // Each member is {device name, SCL IED name, file}. The first goes into IEDName and the
        // DOType prefix, and the second into MMS paths, tag names and domains, as Feeder3's rows
        // with Bay3LD0 paths show.
        context.groupMembers = {{"Bay1", "Bay1", bay1}, {"Bay2", "Bay2", bay2}, {"Feeder3", "Bay3", bay3}};
        // ++saves > 0 is true on every call, so the callback only records that a save was asked
        // for.
        context.saveProject = [this] { return ++saves > 0; };
        grid.SetContext(context);
    }
    std::string Sql(const std::string& statement, const std::string& file = "") const
    {
        std::string output;
        // sqlite3 prints each row as columns joined by '|' and ended by a newline, the form every
        // expected string below uses. A nonzero exit fails the check, but the output is still
        // returned.
        EXPECT_EQ(RunTool({"sqlite3", file.empty() ? db : file, statement}, &output), 0) << statement;
        return output;
    }
    // level is the row's depth in the grid and is stored as isParent, so the calls in FillGrid
    // give 3, 1, 0, 3, 3.
    void Add(const std::string& mms, const std::string& tag, const std::string& doType, const std::string& nonIndex,
             int level)
    {
        _TAG_ROW row;
        row.mmsPath = mms;
        row.tagName = tag;
        row.doType = doType;
        row.nonIndexReportName = nonIndex;
        grid.AddGridRow(row, level);
    }
    // A logical node whose name holds the IED's name, a report with a member and two GOOSE messages.
    void FillGrid()
    {
        // The LN name Bay1MMXU1 contains the IED name, yet the copy replaces only the leading IED
        // and domain names, so Bay2's row reads Bay2LD0/Bay1MMXU1.
        Add("Bay1LD0/Bay1MMXU1$MX$TotW$mag$f", "Bay1$LD0$Bay1MMXU1$MX$TotW$mag$f", "Bay1$MX$MV_1", "", 3);
        Add("RPT/rpt1:Bay1LD0/XCBR1$ST$Pos", "Bay1$LD0$XCBR1$ST$Pos", "Bay1$ST$DPC_1", "LD0_LLN0_rpt1", 1);
        // A level-0 child under the report row holds only its attribute name as MMS path; its full
        // name is in the tag.
        Add("stVal", "Bay1$LD0$XCBR1$ST$Pos.stVal", "Bay1$ST$DPC_1", "LD0_LLN0_rpt1", 0);
        Add("GSE/gcb1:Bay1LD0/LLN0$ST$Mod$stVal", "Bay1$LD0$LLN0$ST$Mod$stVal", "Bay1$ST$ENS_Mod", "LD0_LLN0_gcb1", 3);
        Add("GSE/gcb2:Bay1LD0/XCBR1$ST$Pos$stVal", "Bay1$LD0$XCBR1$ST$Pos$stVal", "Bay1$ST$DPC_1", "LD0_LLN0_gcb2", 3);
    }
};

TEST_F(GroupCopy, MembersGetTheRowsWithTheirOwnNamesAddressesAndLogicalDevices)
{
    FillGrid();
    ASSERT_TRUE(grid.SaveMapping()) << ui->LastMessage();
    EXPECT_EQ(saves, 0) << "the dialog saves the project after SaveMapping";

    EXPECT_EQ(Sql("SELECT MMSPath, tagName, DOType, groupName, isInGroup, isParent, isCmdTag FROM TAGs"
                  " WHERE IEDName = 'Bay2' ORDER BY rowid"),
              "Bay2LD0/Bay1MMXU1$MX$TotW$mag$f|Bay2$LD0$Bay1MMXU1$MX$TotW$mag$f|Bay2$MX$MV_1|G|1|3|1\n"
              "RPT/rpt1:Bay2LD0/XCBR1$ST$Pos|Bay2$LD0$XCBR1$ST$Pos|Bay2$ST$DPC_1|G|1|1|0\n"
              "stVal|Bay2$LD0$XCBR1$ST$Pos.stVal|Bay2$ST$DPC_1|G|1|0|0\n"
              "GSE/gcb1:Bay2LD0/LLN0$ST$Mod$stVal|Bay2$LD0$LLN0$ST$Mod$stVal|Bay2$ST$ENS_Mod|G|1|3|0\n"
              "GSE/gcb2:Bay2LD0/XCBR1$ST$Pos$stVal|Bay2$LD0$XCBR1$ST$Pos$stVal|Bay2$ST$DPC_1|G|1|3|0\n");
    // Device name and SCL IED name differ: each goes where it stands.
    EXPECT_EQ(Sql("SELECT MMSPath, tagName, DOType FROM TAGs WHERE IEDName = 'Feeder3' AND isParent = 3 LIMIT 1"),
              "Bay3LD0/Bay1MMXU1$MX$TotW$mag$f|Bay3$LD0$Bay1MMXU1$MX$TotW$mag$f|Feeder3$MX$MV_1\n");

    EXPECT_EQ(Sql("SELECT IEDname, tagName, dotype, domname, rptname, confrev, nonIndexReportName FROM REPORTS"
                  " ORDER BY rowid"),
              "Bay1|Bay1$LD0$XCBR1$ST$Pos|Bay1$ST$DPC_1|Bay1LD0|rpt1|3|LD0_LLN0_rpt1\n"
              "Bay2|Bay2$LD0$XCBR1$ST$Pos|Bay2$ST$DPC_1|Bay2LD0|rpt1|3|LD0_LLN0_rpt1\n"
              "Feeder3|Bay3$LD0$XCBR1$ST$Pos|Feeder3$ST$DPC_1|Bay3LD0|rpt1|3|LD0_LLN0_rpt1\n");
    // gcb1 takes its appid and MAC address from the member's own file, with dashes turned to
    // spaces, while gcb2 is stored with an empty address.
    EXPECT_EQ(Sql("SELECT rptid, gcref, appid, mcmacadd, gooseFullName FROM GOOSE WHERE IEDname = 'Bay2' ORDER BY rowid"),
              "gcb1|Bay2LD0/LLN0$GO$gcb1|Bay2App|01 0C CD 01 00 02|LD0_LLN0_gcb1\n"
              "gcb2|Bay2LD0/LLN0$GO$gcb2|G2||LD0_LLN0_gcb2\n");
    // rfind at position 0 is a prefix test: the dataset reference must start with Feeder3's SCL
    // domain Bay3LD0.
    EXPECT_EQ(Sql("SELECT datasetref FROM GOOSE WHERE IEDname = 'Feeder3' AND rptid = 'gcb1'").rfind("Bay3LD0", 0), 0u);
    EXPECT_EQ(Sql("SELECT mcmacadd FROM GOOSE WHERE IEDname = 'Feeder3' AND rptid = 'gcb1'"), "01 0C CD 01 00 03\n");
    // Each member's logical device names come from its own file and are stored under its device
    // name together with the group.
    EXPECT_EQ(Sql("SELECT IEDname, ldInst, ldName, groupName FROM LDNAME ORDER BY rowid"),
              "Bay1|LD0|Bay1Ctrl|G\nBay1|LD1|Bay1Prot|G\n"
              "Bay2|LD0|Bay2Ctrl|G\nBay2|LD1|Bay2Prot|G\n"
              "Feeder3|LD0|Bay3Ctrl|G\nFeeder3|LD1|Bay3Prot|G\n");

    // The second save finds the members in TAGs and replaces their rows as a whole.
    ASSERT_TRUE(grid.SaveMapping());
    // Five rows per IED after two saves shows that the member rows were replaced, not appended.
    EXPECT_EQ(Sql("SELECT IEDName, count(*) FROM TAGs GROUP BY IEDName ORDER BY IEDName"),
              "Bay1|5\nBay2|5\nFeeder3|5\n");
    EXPECT_EQ(Sql("SELECT count(*) FROM LDNAME"), "6\n");
}

TEST_F(GroupCopy, JoiningMemberCopiesTheGroupAndThePackageHoldsTheDatabase)
{
    if (!HaveTool("unzip") || !HaveTool("base64") || !HaveTool("xmllint"))
        ORVANTA_SKIP() << "unzip, base64 or xmllint missing";
    // A real CMainDoc serves as the save callback, so the project package it writes to P.prx can
    // be opened below.
    CMainDoc doc;
    doc.NewProject();
    doc.SetProjectPath(dir / "P.prj");
    doc.SetProjectName("P");
    CMySuperGrid::MappingContext context = grid.GetContext();
    context.saveProject = [&doc] { return doc.SaveProject(); };
    grid.SetContext(context);
    FillGrid();
    ASSERT_TRUE(grid.SaveMapping());

    // Bay2 joins: a blank reference takes the group's first IED; the addresses come with the call.
    CMySuperGrid joined;
    // Bay4 joins with an empty file path, so its rows must come from what the group already has.
    context.groupMembers.push_back({"Bay4", "Bay4", ""});
    joined.SetContext(context);
    // Addresses for the joining IED are passed per control block. gcb2 gets one, stored with
    // spaces, and gcb1 gets none.
    const CMySuperGrid::MacTable macs = {{"Bay4", {{"gcb2", "01-0C-CD-01-00-44"}}}};
    ASSERT_TRUE(joined.SaveIedTables("G", "  ", "Bay4", macs, {{"LD0", "Bay4Ctrl"}})) << ui->LastMessage();
    EXPECT_EQ(Sql("SELECT rptid, mcmacadd FROM GOOSE WHERE IEDname = 'Bay4' ORDER BY rowid"),
              "gcb1|\ngcb2|01 0C CD 01 00 44\n");

    std::string text;
    // The project file holds the database as base64 text of a zip archive in the File element
    // whose Type is db, and xmllint extracts that text.
    ASSERT_EQ(RunTool({"xmllint", "--xpath", "string(//File[@Type='db'])", dir / "P.prx"}, &text), 0);
    const std::string zipPath = dir / "db.zip";
    ASSERT_EQ(RunTool({"base64", "-d", "-i", dir.Write("db.b64", text)}, &text), 0);
    dir.Write("db.zip", text);
    // unzip -p writes the archived database to standard output, which becomes copy.db.
    ASSERT_EQ(RunTool({"unzip", "-p", zipPath}, &text), 0);
    const std::string copy = dir.Write("copy.db", text);
    // The packaged copy already holds Bay4, so SaveIedTables saved the project after copying.
    EXPECT_EQ(Sql("SELECT IEDName, count(*) FROM TAGs GROUP BY IEDName ORDER BY IEDName", copy),
              "Bay1|5\nBay2|5\nBay4|5\nFeeder3|5\n");
    EXPECT_EQ(Sql("SELECT IEDname, ldName FROM LDNAME WHERE IEDname = 'Bay4'", copy), "Bay4|Bay4Ctrl\n");
}

TEST_F(GroupCopy, FailedCopyLeavesTheMemberAsItWasAndTellsWhy)
{
    FillGrid();
    ASSERT_TRUE(grid.SaveMapping());
    // The trigger makes every GOOSE insert for Bay2 fail partway through the copy.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON GOOSE WHEN NEW.IEDname = 'Bay2' BEGIN SELECT RAISE(ABORT, 'no'); END;");
    const std::string before = Sql("SELECT * FROM TAGs WHERE IEDName = 'Bay2' ORDER BY rowid");
    EXPECT_FALSE(grid.SaveIedTables("G", "Bay1", "Bay2", {}));
    // Identical TAGs rows show that the failed copy's changes were undone as a whole.
    EXPECT_EQ(Sql("SELECT * FROM TAGs WHERE IEDName = 'Bay2' ORDER BY rowid"), before);
    EXPECT_NE(ui->LastMessage().find("Copying the mapping of group 'G' to IED 'Bay2'"), std::string::npos)
        << ui->LastMessage();
    // A failed copy does not ask for a project save.
    EXPECT_EQ(saves, 0);

    // Without a group nothing happens.
    EXPECT_TRUE(grid.SaveIedTables("", "Bay1", "Bay2", {}));
}

} // namespace
