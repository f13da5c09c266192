/*
 * Checks the SQL tables behind the publishing pages by reading databases back with the sqlite3
 * command-line tool, and skips when that tool is missing. One test creates the tables directly and
 * compares their columns and types. The other lets each of three model pages make the first write
 * into an empty project and compares the stored CREATE text.
 */
#include "CMainDoc.h"
#include "GoosePublishingModel.h"
#include "PublishingTables.h"
#include "TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs one query through the sqlite3 tool and returns its printed output; a non-zero exit fails
// the test with the query attached.
std::string Sql(const std::string& db, const std::string& query)
{
    std::string out;
    EXPECT_EQ(RunTool({"sqlite3", db, query}, &out), 0) << query;
    return out;
}

}  // namespace

TEST(PublishingTables, CreatedAsDefined)
{
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 not installed";
    ScopedScriptedUi ui;
    TempDir dir;
    const std::string path = dir / "Project 1.db";
    {
        ProjectDatabase db(path, ProjectDatabase::OpenMode::Create);
        // Create returns an empty list on a new database. A second call on the same database
        // returns 1, 2, 3, 4 instead.
        ASSERT_TRUE(PublishingTables::Create(db).empty());
        EXPECT_EQ(PublishingTables::Create(db), (std::vector<int>{1, 2, 3, 4}));
    }
    EXPECT_EQ(Sql(path, "SELECT m.name || ': ' || group_concat(p.name || ' ' || p.type, ', ') FROM sqlite_master m, "
                        "pragma_table_info(m.name) p WHERE m.name IN ('IED', 'Dataset', 'FCDAObject', "
                        "'GooseOjbects') GROUP BY m.name ORDER BY m.name;"),
              "Dataset: Name VARCHAR(60), FCDAObjectCount INTEGER, ByteCount INTEGER, Description VARCHAR(200)\n"
              "FCDAObject: DatasetName VARCHAR(60), TagName VARCHAR(60), Path_61850 VARCHAR(10), "
              "Datatype VARCHAR(60), DataCount INTEGER, StartOffset INTEGER, Is_stVal INTEGER, "
              "Is_kvx38d_61850z INTEGER, DataAttributeCount INTEGER, ByteCount INTEGER, TagDbRange VARCHAR(50), "
              "FcdaRange_61850 VARCHAR(100)\n"
              "GooseOjbects: GooseName VARCHAR(60), Description VARCHAR(200), DatasetName VARCHAR(60), "
              "GooseID VARCHAR(60), MinTime VARCHAR(10), MaxTime VARCHAR(10), ConfigRev VARCHAR(60), "
              "MacAddress VARCHAR(30), AppID VARCHAR(20), VlanPriority VARCHAR(60), VlanID VARCHAR(50)\n"
              "IED: IEDname VARCHAR(60)\n");
}


TEST(PublishingTables, FirstWriteOfEachPageStoresTheCreateStatementsAsWritten)
{
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 not installed";
    // SQLite stores the first two keywords in upper case and the rest as written, blanks included.
    const std::string schema =
        "CREATE TABLE IED (IEDname VARCHAR(60));\n"
        "CREATE TABLE Dataset (Name VARCHAR(60), FCDAObjectCount INTEGER, ByteCount INTEGER, Description "
        "VARCHAR(200));\n"
        "CREATE TABLE FCDAObject (DatasetName VARCHAR(60), TagName VARCHAR(60), Path_61850 VARCHAR(10),  Datatype "
        "VARCHAR(60), DataCount INTEGER, StartOffset INTEGER, Is_stVal INTEGER,  Is_kvx38d_61850z INTEGER, "
        "DataAttributeCount INTEGER, ByteCount INTEGER, TagDbRange VARCHAR(50), FcdaRange_61850 VARCHAR(100));\n"
        "CREATE TABLE GooseOjbects (GooseName VARCHAR(60), Description VARCHAR(200), DatasetName VARCHAR(60),  "
        "GooseID VARCHAR(60), MinTime VARCHAR(10), MaxTime VARCHAR(10), ConfigRev VARCHAR(60), MacAddress "
        "VARCHAR(30), AppID VARCHAR(20), VlanPriority VARCHAR(60), VlanID VARCHAR(50));\n";
    // Whichever page writes first, the resulting schema must hold all four tables, not just that
    // page's own.
    const struct {
        const char* page;
        std::function<bool(GoosePublishingModel&)> write;
    } cases[] = {
        {"General", [](GoosePublishingModel& m) { return m.SaveIedName("PUB1"); }},
        {"DataSet", [](GoosePublishingModel& m) { return m.SaveDataset("Dataset_0", "Dataset_0"); }},
        {"GOOSE Publish", [](GoosePublishingModel& m) { return m.SaveGooseObject("", "Goose1"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        ScopedScriptedUi ui;
        TempDir dir;
        CMainDoc doc;
        // The database is expected beside the project with the same stem: P.prj gives P.db.
        doc.SetProjectPath(dir / "P.prj");
        GoosePublishingModel model(doc);
        ASSERT_TRUE(c.write(model)) << ui->LastMessage();
        std::string out;
        // Because .schema prints the statements as stored, the doubled blanks in the expected text
        // check that the original spacing was kept.
        ASSERT_EQ(RunTool({"sqlite3", dir / "P.db", ".schema"}, &out), 0);
        EXPECT_EQ(out, schema);
    }
}
