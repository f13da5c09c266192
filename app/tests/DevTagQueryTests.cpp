/*
 * Tests DevTagQuery, which reads a project's TAGs rows for one IED and stores list column widths
 * in the profile. The fixture creates Project.db with the mapping tables and six tag rows over two
 * IEDs. Queries are given Project.prj and are expected to read the database beside it. Listed rows
 * are checked against the same selection run by the sqlite3 command. Missing files or tables must
 * give empty results without creating a database.
 */
#include "DevTagQuery.h"
#include "FileHelpers.h"
#include "OrvantaProfile.h"
#include "Profile.h"
#include "ProjectDatabase.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class DevTagQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // sqlite3 is needed for the reference query, and skipping in SetUp skips every test of the
        // fixture.
        if (!HaveTool("sqlite3"))
            ORVANTA_SKIP() << "sqlite3 not installed";
        // Create mode makes the database; this ProjectDatabase goes out of scope at the end of
        // SetUp, before any test reads the file.
        ProjectDatabase db(dir / "Project.db", ProjectDatabase::OpenMode::Create);
        ASSERT_TRUE(db.CreateMappingTables().empty());
        // The rows mix IEDs and isParent values so that both filters are tested. R1 has four rows,
        // three with nonzero isParent (1, 1 and 3); R2 has one parent and one non-parent. The CSWI
        // row has an empty data type.
        struct {
            const char* ied;
            const char* path;
            const char* tag;
            const char* type;
            const char* doType;
            int isParent;
        } const rows[] = {
            {"R1", "LD0/XCBR1$ST$Pos$stVal", "R1_Pos", "Dbpos", "DPC", 1},
            {"R2", "LD0/MMXU1$MX$TotW$mag$f", "R2_TotW", "FLOAT32", "MV", 1},
            {"R1", "LD0/XCBR1$ST$Pos$q", "R1_Pos_q", "Quality", "DPC", 0},
            {"R1", "LD0/CSWI1$CO$Pos$Oper", "R1_Oper", "", "DPC", 3},
            {"R2", "LD0/GGIO1$ST$Ind1$stVal", "R2_Ind1", "BOOLEAN", "SPS", 0},
            {"R1", "LD0/GGIO1$ST$Ind2$stVal", "R1_Ind2", "BOOLEAN", "SPS", 1},
        };
        for (const auto& r : rows)
            ASSERT_TRUE(db.Execute("INSERT INTO TAGs (IEDName, MMSPath, tagName, dataType, DOType, isParent, isCmdTag) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)",
                                   {std::string(r.ied), std::string(r.path), std::string(r.tag),
                                    std::string(r.type), std::string(r.doType), int64_t(r.isParent)}));
    }

    // "path|tag|type" of the listed rows, in order.
    static std::string Lines(const std::vector<DevTagQuery::ListRow>& rows)
    {
        std::string text;
        for (const auto& row : rows)
            text += row.devicePath + "|" + row.tagName + "|" + row.type + "\n";
        return text;
    }

    TempDir dir;
    // Only this path is handed to the query; the fixture never creates this file, only Project.db
    // next to it.
    std::string project = dir / "Project.prj";
};

}  // namespace

TEST_F(DevTagQueryTest, SelectedIedListsExactlyItsParentRows)
{
    for (const std::string ied : {"R1", "R2"}) {
        std::string expected;
        // The reference is the same selection made by the sqlite3 command, whose default output
        // joins columns with | and ends each row with a newline, the format Lines produces.
        ASSERT_EQ(RunTool({"sqlite3", dir / "Project.db",
                           "SELECT MMSPath, tagName, dataType FROM TAGs WHERE IEDName = '" + ied
                               + "' AND isParent <> 0 ORDER BY rowid;"},
                          &expected),
                  0);
        const auto listed = DevTagQuery::ListedRows(DevTagQuery::ReadIedRows(project, ied));
        EXPECT_EQ(Lines(listed), expected) << ied;
        // itemData numbers the listed rows from zero in list order, not by database rowid.
        for (size_t i = 0; i < listed.size(); ++i)
            EXPECT_EQ(listed[i].itemData, static_cast<long>(i));
    }
    const auto r1 = DevTagQuery::ListedRows(DevTagQuery::ReadIedRows(project, "R1"));
    ASSERT_EQ(r1.size(), 3u);
    // r1[0] is the XCBR stVal row, whose Dbpos type is shown as N/A; r1[1] is the CSWI row.
    EXPECT_EQ(r1[0].access, "N/A");
    EXPECT_EQ(r1[1].access, "DPC");   // no data type: the data-object type
    // ReadIedRows keeps non-parent rows and only ListedRows drops them, so R1 gives four rows
    // here; its second, the quality row, has isParent 0.
    EXPECT_EQ(DevTagQuery::ReadIedRows(project, "R1").size(), 4u);
    EXPECT_EQ(DevTagQuery::ReadIedRows(project, "R1").at(1).isParent, 0);

    // The name is a value, never part of the statement.
    EXPECT_TRUE(DevTagQuery::ReadIedRows(project, "R1' OR '1'='1").empty());
}

TEST_F(DevTagQueryTest, NothingToReadLeavesTheListEmptyAndCreatesNoFile)
{
    // An empty project path must not lead to creating a database named .db in the working folder.
    EXPECT_TRUE(DevTagQuery::ReadIedRows("", "R1").empty());
    EXPECT_FALSE(FileExists(".db"));
    // A project whose database does not exist gives no rows and must not create one.
    EXPECT_TRUE(DevTagQuery::ReadIedRows(dir / "Other.prj", "R1").empty());
    EXPECT_FALSE(FileExists(dir / "Other.db"));

    // A database without the table.
    { ProjectDatabase(dir / "Empty.db", ProjectDatabase::OpenMode::Create).Execute("CREATE TABLE x (a)"); }
    // A database lacking the TAGs table also gives an empty result rather than an error.
    EXPECT_TRUE(DevTagQuery::ReadIedRows(dir / "Empty.prj", "R1").empty());
}

TEST(DevTagQuery, ColumnWidthsLiveInTheProfile)
{
    ScopedMemoryProfile profile;
    // With nothing stored, the width is the given default times three: 70 gives 210 and 41 gives
    // 123.
    EXPECT_EQ(DevTagQuery::StoredWidth(0, 70), 210);
    EXPECT_EQ(DevTagQuery::StoredWidth(3, 41), 123);
    DevTagQuery::StoreWidths({300, 150, 80, 60});
    EXPECT_EQ(DevTagQuery::StoredWidth(0, 70), 300);
    EXPECT_EQ(DevTagQuery::StoredWidth(3, 41), 60);
    // StoreWidths writes under the NetView section; after four widths the test expects COL7 to
    // hold 0 and COL8 to be absent.
    EXPECT_EQ(AppProfile().GetInt(OrvantaProfile::kNetView, "COL7", -1), 0);
    EXPECT_EQ(AppProfile().GetInt(OrvantaProfile::kNetView, "COL8", -1), -1);
}
