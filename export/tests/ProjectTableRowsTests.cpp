// The readers of the mapping tables' rows: numbers outside their column's range stop the reader with
// a text that names the table, the row and the column.
#include "DamagedDatabase.h"
#include "ProjectTableRows.h"
#include "TagRows.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets its own fixture: a fresh P.db in a new temporary directory, holding the mapping
// tables and one row in each of TAGs, REPORTS and GOOSE. The cases' UPDATEs have no WHERE, so each
// one changes that row alone.
class ProjectTableRows : public ::testing::Test {
protected:
    ProjectTableRows()
    {
        EXPECT_TRUE(db.CreateMappingTables().empty());
        // Every number in this row is in range, so the unchanged row reads without a refusal; its
        // tagName is the name the refusals quote.
        Exec("INSERT INTO TAGs (IEDName, tagName, MMSPath, isParent, isCmdTag, isInGroup) "
             "VALUES ('R1', 'R1$LD0$XCBR1$ST$Pos', 'R1LD0/XCBR1$ST$Pos', 1, 1, 0)");
        Exec("INSERT INTO REPORTS (IEDname, tagName, intpd, confrev, buffered, bufferedReport, trgopdchg, "
             "trgopqchg, trgopdupd, trgopintpd, trgopgi) "
             "VALUES ('R1', 'R1$LD0$MMXU1$MX$TotW', 1000, '3', 1, 1, 1, 0, 0, 1, 1)");
        Exec("INSERT INTO GOOSE (IEDname, tagName, appid, isInGroup) VALUES ('R1', 'R1$LD0$XCBR1$ST$Loc', '3001', 1)");
    }
    // A failed ASSERT here returns from Exec only, not from the test; the message carries the
    // statement and the database's last error.
    void Exec(const std::string& sql) { ASSERT_TRUE(db.Execute(sql)) << sql << ": " << db.LastError(); }

    // Reads every row of the table with its reader; the text of the refusal, "" when none.
    std::string Read(const std::string& table)
    {
        // Indexes 0, 1 and 2 match the choice below. Each reader drops the row it builds, since
        // only whether it throws matters.
        const std::function<void(const ProjectDatabase::Row&)> readers[] = {
            [](const ProjectDatabase::Row& row) { TagRowFrom(row); },
            [](const ProjectDatabase::Row& row) { ReportRowFrom(row); },
            [](const ProjectDatabase::Row& row) { GooseRowFrom(row); },
        };
        const int which = table == "TAGs" ? 0 : table == "REPORTS" ? 1 : 2;
        try {
            // A refusal leaves Query as a DamagedDatabase exception, so the check of its result is
            // not reached.
            EXPECT_TRUE(db.Query("SELECT * FROM " + table, {}, readers[which]));
        } catch (const DamagedDatabase& damage) {
            return damage.what();
        }
        return "";
    }

    TempDir dir;
    ProjectDatabase db{dir / "P.db", ProjectDatabase::OpenMode::Create};
};

TEST_F(ProjectTableRows, NumbersOutsideTheirColumnsRangeAreRefused)
{
    struct Case {
        const char* table;
        const char* change;  // sets one column of the table's only row
        const char* refusal;  // "" accepted
    };
    // The accepted cases mark the edges: isParent takes 0, 1 or 3 but not 2, and connNum reaches
    // 225. 4294967297 is refused and quoted whole, although cut to 32 bits it would be 1. The long
    // confrev text shows its first 32 characters followed by '...'.
    const Case cases[] = {
        {"TAGs", "isParent = 3", ""},
        {"TAGs", "isParent = NULL", ""},
        {"TAGs", "connNum = 225", ""},
        {"TAGs", "isParent = 2", "TAGs row 'R1$LD0$XCBR1$ST$Pos' has isParent 2 (allowed 0, 1 or 3)."},
        {"TAGs", "isParent = -1", "TAGs row 'R1$LD0$XCBR1$ST$Pos' has isParent -1 (allowed 0, 1 or 3)."},
        {"TAGs", "isCmdTag = 4294967297", "TAGs row 'R1$LD0$XCBR1$ST$Pos' has isCmdTag 4294967297 (allowed 0 to 1)."},
        {"TAGs", "isInGroup = 2", "TAGs row 'R1$LD0$XCBR1$ST$Pos' has isInGroup 2 (allowed 0 to 1)."},
        {"TAGs", "connNum = 2147483648", "TAGs row 'R1$LD0$XCBR1$ST$Pos' has connNum 2147483648 (allowed 0 to 225)."},
        {"TAGs", "connNum = 226", "TAGs row 'R1$LD0$XCBR1$ST$Pos' has connNum 226 (allowed 0 to 225)."},
        {"REPORTS", "intpd = 2147483647", ""},
        {"REPORTS", "intpd = -1", "REPORTS row 'R1$LD0$MMXU1$MX$TotW' has intpd -1 (allowed 0 to 2147483647)."},
        {"REPORTS", "confrev = '99999999999'",
         "REPORTS row 'R1$LD0$MMXU1$MX$TotW' has confrev 99999999999 (allowed 0 to 2147483647)."},
        {"REPORTS", "buffered = 2", "REPORTS row 'R1$LD0$MMXU1$MX$TotW' has buffered 2 (allowed 0 to 1)."},
        {"REPORTS", "bufferedReport = -1", "REPORTS row 'R1$LD0$MMXU1$MX$TotW' has bufferedReport -1 (allowed 0 to 1)."},
        {"REPORTS", "trgopgi = 7", "REPORTS row 'R1$LD0$MMXU1$MX$TotW' has trgopgi 7 (allowed 0 to 1)."},
        {"GOOSE", "isInGroup = 0", ""},
        {"GOOSE", "isInGroup = 5", "GOOSE row 'R1$LD0$XCBR1$ST$Loc' has isInGroup 5 (allowed 0 to 1)."},
        // What a message shows of a hostile text: control characters as '?', long texts cut.
        {"TAGs", "isParent = 'x'", ""},  // no digits: 0
        {"TAGs", "isParent = 7, tagName = 'a' || char(10) || 'b'", "TAGs row 'a?b' has isParent 7 (allowed 0, 1 or 3)."},
        {"REPORTS", "confrev = '12345678901234567890123456789012345678901234567890'",
         "REPORTS row 'R1$LD0$MMXU1$MX$TotW' has confrev 12345678901234567890123456789012... (allowed 0 to 2147483647)."},
    };
    // Each case runs inside a savepoint that is rolled back, so every case starts from the
    // fixture's row. RELEASE then drops the savepoint so that savepoints do not pile up.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ": " + c.change);
        Exec("SAVEPOINT s");
        Exec(std::string("UPDATE ") + c.table + " SET " + c.change);
        // A case with an empty refusal expects no exception; any other expects its text after the
        // fixed prefix.
        EXPECT_EQ(Read(c.table), *c.refusal ? "The project database is damaged: " + std::string(c.refusal) : "");
        Exec("ROLLBACK TO s");
        Exec("RELEASE s");
    }
}

// A column the table lacks keeps its field's first value; a NULL one is an empty text.
TEST_F(ProjectTableRows, MissingColumnsReadAsZeroAndNullCountsAsEmpty)
{
    // Old has only two of TAGs' columns, so TagRowFrom meets a row that lacks most of them.
    Exec("CREATE TABLE Old (tagName TEXT, isParent INTEGER)");
    Exec("INSERT INTO Old VALUES ('A', NULL)");
    std::vector<_TAG_ROW> rows;
    ASSERT_TRUE(db.Query("SELECT * FROM Old", {}, [&](const ProjectDatabase::Row& row) { rows.push_back(TagRowFrom(row)); }));
    ASSERT_EQ(rows.size(), 1u);
    // The NULL isParent reads 0, and the absent isInGroup reads false.
    EXPECT_EQ(rows[0].isParent, 0);
    EXPECT_FALSE(rows[0].isInGroup);

    // The NULL trgopgi reads 0. For intpd, ' +12abc' passes the leading space and plus sign and
    // stops at the first non-digit, giving 12.
    Exec("UPDATE REPORTS SET trgopgi = NULL, intpd = ' +12abc'");
    std::vector<_REPORT_ROW> reports;
    ASSERT_TRUE(db.Query("SELECT * FROM REPORTS", {}, [&](const ProjectDatabase::Row& row) { reports.push_back(ReportRowFrom(row)); }));
    EXPECT_EQ(reports.at(0).trgOpGi, 0);
    EXPECT_EQ(reports.at(0).intPd, 12) << "the decimal number the text starts with";
    EXPECT_EQ(reports.at(0).confRev, 3);
}

}  // namespace
