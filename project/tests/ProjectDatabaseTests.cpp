/*
 * Tests the ProjectDatabase wrapper around SQLite: the derived database path, open modes, the
 * mapping-table schema, parameter binding and row access, transactions with rollback messages, and
 * backup. The fixture creates "Project 1.db" with the mapping tables in SetUp, and each test opens
 * its own Read or Write connections to it. Results are read back through the sqlite3 command-line
 * tool, so every check goes through a separate connection, and fixture tests are skipped when that
 * tool is missing.
 */
#include "FileHelpers.h"
#include "ProjectDatabase.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A non-zero exit from the tool records a non-fatal failure naming the query, but the output is
// still returned for the caller's comparison.
std::string Sql(const std::string& db, const std::string& query)
{
    std::string out;
    EXPECT_EQ(RunTool({"sqlite3", db, query}, &out), 0) << query;
    return out;
}

class ProjectDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("sqlite3"))
            ORVANTA_SKIP() << "sqlite3 not installed";
        // This connection lives only until SetUp returns. A fresh file gives an empty list of
        // failed statements.
        ProjectDatabase db(path, ProjectDatabase::OpenMode::Create);
        ASSERT_TRUE(db.IsOpen());
        ASSERT_TRUE(db.CreateMappingTables().empty());
    }

    // dir is declared before path, so it is initialised first and path can be built from it.
    TempDir dir;
    std::string path = dir / "Project 1.db";
    ScopedScriptedUi ui;
};

// The last extension is replaced by ".db", or ".db" is appended when there is none. Dots in folder
// names are not taken as an extension, and an empty path stays empty.
TEST(ProjectDatabasePath, ProjectPathWithItsExtensionReplaced)
{
    EXPECT_EQ(ProjectDatabase::PathForProject("/home/u/p/Plant.prj"), "/home/u/p/Plant.db");
    EXPECT_EQ(ProjectDatabase::PathForProject("/home/u/v1.2/Plant"), "/home/u/v1.2/Plant.db");
    EXPECT_EQ(ProjectDatabase::PathForProject(""), "");
}

// Read and Write modes fail on a missing file and never create it, and even Create fails on an
// empty path. Errors only reach LastError, with no message shown.
TEST(ProjectDatabaseOpen, ReadersAndWritersNeverCreateTheFile)
{
    TempDir dir;
    ScopedScriptedUi ui;
    for (auto mode : {ProjectDatabase::OpenMode::Read, ProjectDatabase::OpenMode::Write}) {
        ProjectDatabase db;
        EXPECT_FALSE(db.Open(dir / "missing.db", mode));
        EXPECT_FALSE(db.IsOpen());
        EXPECT_FALSE(db.LastError().empty());
        EXPECT_FALSE(FileExists(dir / "missing.db"));
    }
    EXPECT_FALSE(ProjectDatabase("", ProjectDatabase::OpenMode::Create).IsOpen());
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(ProjectDatabaseTest, MappingTablesAsDefined)
{
    const std::string columns =
        "SELECT m.name || ': ' || group_concat(p.name || ' ' || p.type, ', ') FROM sqlite_master m, "
        "pragma_table_info(m.name) p WHERE m.type = 'table' GROUP BY m.name ORDER BY m.name;";
    EXPECT_EQ(Sql(path, columns),
              "GOOSE: groupName VARCHAR(20), isInGroup INTEGER, IEDname VARCHAR(60), tagName VARCHAR(60), "
              "dotype VARCHAR(60), datatype VARCHAR(60), datasetref VARCHAR(60), rptid VARCHAR(20), "
              "gcref VARCHAR(60), appid VARCHAR(30), mcmacadd VARCHAR(30), confrev VARCHAR(10), "
              "enable VARCHAR(10), gooseFullName VARCHAR(50)\n"
              "LDNAME: groupName VARCHAR(20), isInGroup INTEGER, IEDname VARCHAR(60), ldInst VARCHAR(200), "
              "ldName VARCHAR(200)\n"
              "REPORTS: groupName VARCHAR(20), isInGroup INTEGER, IEDname VARCHAR(60), tagName VARCHAR(60), "
              "dotype VARCHAR(60), datatype VARCHAR(60), domname VARCHAR(20), datapath VARCHAR(30), "
              "rptname VARCHAR(20), rptid VARCHAR(20), enable INTEGER, intpd INTEGER, confrev VARCHAR(10), "
              "buffered INTEGER, bufferedReport INTEGER, trgopdchg INTEGER, trgopqchg INTEGER, "
              "trgopdupd INTEGER, trgopintpd INTEGER, trgopgi INTEGER, dynattribute VARCHAR(120), "
              "nonIndexReportName VARCHAR(50)\n"
              "TAGs: groupName VARCHAR(20), isInGroup INTEGER, MMSPath VARCHAR(60), tagName VARCHAR(60), "
              "IEDName VARCHAR(60), dataType VARCHAR(60), DOType VARCHAR(60), FC VARCHAR(10), "
              "ctrlModel VARCHAR(5), connNum INTEGER, isParent INTEGER, isCmdTag INTEGER, "
              "nonIndexReportName VARCHAR(50)\n");
    EXPECT_EQ(Sql(path, "SELECT tbl_name || '(' || (SELECT group_concat(name) FROM pragma_index_info(m.name)) "
                        "|| ')' FROM sqlite_master m WHERE name = 'idx_IEDNames';"),
              "TAGs(IEDName)\n");

    // Every statement fails once the tables are there; the mapping code upgrades then.
    ProjectDatabase db(path, ProjectDatabase::OpenMode::Write);
    // The returned list gives the 1-based number of each statement that failed, so all five
    // failing gives {1, 2, 3, 4, 5}.
    EXPECT_EQ(db.CreateMappingTables(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Table lookup ignores case: "tags" finds TAGs.
    EXPECT_TRUE(db.TableExists("tags"));
    EXPECT_FALSE(db.TableExists("Security"));
}

TEST_F(ProjectDatabaseTest, ValuesTravelOnlyAsParameters)
{
    // The quote and statement separator in this value would end the literal if it were spliced
    // into SQL text.
    const std::string hostile = "B'); DROP TABLE TAGs; --";
    ProjectDatabase db(path, ProjectDatabase::OpenMode::Write);
    // A string binds as text, int64_t as an integer and nullptr as SQL NULL, in ?1..?3 order.
    ASSERT_TRUE(db.Execute("INSERT INTO TAGs (IEDName, isParent, tagName) VALUES (?1, ?2, ?3)",
                           {hostile, int64_t{3}, nullptr}));
    EXPECT_EQ(db.Changes(), 1);
    std::vector<std::string> read;
    ASSERT_TRUE(db.Query("SELECT IEDName, isParent, tagName FROM TAGs WHERE IEDName = ?1", {hostile},
                         [&](const ProjectDatabase::Row& row) {
                             // Columns can be read by name, ignoring case, or by index. A NULL
                             // reads as empty text with IsNull true, and an unknown column name
                             // reads as empty, giving "hostile|3||1|".
                             read.push_back(row.Text("iedname") + "|" + std::to_string(row.Int(1)) + "|"
                                            + row.Text("tagName") + "|" + std::to_string(row.IsNull(2))
                                            + "|" + row.Text("noSuchColumn"));
                         }));
    EXPECT_EQ(read, std::vector<std::string>{hostile + "|3||1|"});
    EXPECT_EQ(Sql(path, "SELECT count(*) FROM TAGs;"), "1\n");

    // Fewer values than placeholders makes Execute fail instead of running the DELETE, which keeps
    // the row count at 1.
    EXPECT_FALSE(db.Execute("DELETE FROM TAGs WHERE IEDName = ?1", {}));
    EXPECT_FALSE(db.LastError().empty());
    EXPECT_FALSE(db.Execute("DELETE FROM NoSuchTable"));
    EXPECT_EQ(Sql(path, "SELECT count(*) FROM TAGs;"), "1\n");

    ProjectDatabase reader(path, ProjectDatabase::OpenMode::Read);
    // A Read-mode connection rejects writes.
    EXPECT_FALSE(reader.Execute("DELETE FROM TAGs"));
    EXPECT_EQ(Sql(path, "SELECT count(*) FROM TAGs;"), "1\n");
}

TEST_F(ProjectDatabaseTest, TransactionCommitsOrRollsBackWithAMessage)
{
    ProjectDatabase db(path, ProjectDatabase::OpenMode::Write);
    auto insert = [&](const std::string& name) {
        return db.Execute("INSERT INTO LDNAME (IEDname, ldInst) VALUES (?1, 'LD0')", {name});
    };
    // A callback returning true commits silently. Returning false or throwing rolls back and shows
    // one message naming the action and the database file.
    EXPECT_TRUE(db.RunTransaction("Saving", [&] { return insert("A") && insert("B"); }));
    EXPECT_TRUE(ui->Messages().empty());

    EXPECT_FALSE(db.RunTransaction("Saving", [&] { return insert("C") && db.Execute("DELETE FROM Nope"); }));
    EXPECT_FALSE(db.RunTransaction("Saving", [&]() -> bool {
        insert("D");
        throw std::runtime_error("disk gone");
    }));
    EXPECT_EQ(Sql(path, "SELECT group_concat(IEDname) FROM LDNAME;"), "A,B\n");
    ASSERT_EQ(ui->Messages().size(), 2u);
    // rfind with position 0 only matches at the start, so this checks the message prefix,
    // including the SQLite error text.
    EXPECT_EQ(ui->Messages()[0].rfind("Error: Saving failed, the project database 'Project 1.db' was left "
                                      "unchanged (prepare: no such table: Nope",
                                      0),
              0u)
        << ui->Messages()[0];
    EXPECT_NE(ui->Messages()[1].find("disk gone"), std::string::npos);
    // The connection is usable again afterwards.
    EXPECT_TRUE(db.RunTransaction("Saving", [&] { return insert("E"); }));
    // Three rows are A, B and E: C and D were rolled back with their transactions.
    EXPECT_EQ(Sql(path, "SELECT count(*) FROM LDNAME;"), "3\n");
}

// The backup runs while another connection holds an open transaction. The copy gets only the
// committed row and passes an integrity check.
TEST_F(ProjectDatabaseTest, BackupCopiesADatabaseInUse)
{
    ProjectDatabase db(path, ProjectDatabase::OpenMode::Read);
    ProjectDatabase writer(path, ProjectDatabase::OpenMode::Write);
    ASSERT_TRUE(writer.Execute("INSERT INTO GOOSE (IEDname) VALUES (?1)", {std::string("Q1")}));
    ASSERT_TRUE(writer.Execute("BEGIN TRANSACTION"));
    ASSERT_TRUE(writer.Execute("INSERT INTO GOOSE (IEDname) VALUES (?1)", {std::string("uncommitted")}));

    const std::string copy = dir / "copy.db";
    // The backup target already exists as an empty file and is replaced by the copy.
    dir.Write("copy.db", "");
    ASSERT_TRUE(db.BackupTo(copy)) << db.LastError();
    EXPECT_EQ(Sql(copy, "SELECT group_concat(IEDname) FROM GOOSE;"), "Q1\n");
    EXPECT_EQ(Sql(copy, "PRAGMA integrity_check;"), "ok\n");

    // A target that is not a database makes BackupTo fail and is left byte-for-byte unchanged.
    const std::string notADatabase = dir.Write("notes.txt", std::string(4096, 'x'));
    EXPECT_FALSE(db.BackupTo(notADatabase));
    EXPECT_EQ(ReadFileText(notADatabase), std::string(4096, 'x'));
}

}  // namespace
