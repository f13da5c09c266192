/*
 * Tests the project package through CMainDoc: a project with a small database is saved in a
 * temporary folder, the ".prx" is read back with a regex-based element reader, and its attributes
 * and embedded files are checked, the latter decoded by external tools when they are installed.
 * Further tests open a package moved to another folder, give it stored file names with folder
 * parts, check that differing files are replaced only after a Yes, save while another connection
 * holds the database's write lock, and try the guarded database copy with bad and good paths.
 */
#include "CMainDoc.h"
#include "CProjectPackage.h"
#include "CQorXml.h"
#include "FileHelpers.h"
#include "Profile.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

// One element as Elements reads it: attributes by name, and the text up to the element's closing
// tag.
struct Element {
    std::map<std::string, std::string> attributes;
    std::string text;
};

// The elements of that name in document order, with their attributes and text.
std::vector<Element> Elements(const std::string& xml, const std::string& name)
{
    // Self-closing elements keep empty text. Nesting is not followed: the text ends at the first
    // closing tag of that name.
    std::vector<Element> found;
    // Group 1 holds the attribute list, group 2 the "/" of a self-closing tag; <File Name="x"
    // Type="db">abc</File> gives Name, Type and the text "abc".
    const std::regex start("<" + name + "((?:\\s+\\w+=\"[^\"]*\")*)\\s*(/?)>");
    const std::regex attribute("(\\w+)=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), start); it != std::sregex_iterator(); ++it) {
        Element element;
        const std::string list = (*it)[1];
        for (auto a = std::sregex_iterator(list.begin(), list.end(), attribute); a != std::sregex_iterator(); ++a)
            element.attributes[(*a)[1]] = (*a)[2];
        if ((*it)[2].length() == 0) {
            const size_t from = static_cast<size_t>(it->position() + it->length());
            element.text = xml.substr(from, xml.find("</" + name + ">", from) - from);
        }
        found.push_back(element);
    }
    return found;
}

void Exec(sqlite3* db, const char* sql)
{
    // Fails the test with SQLite's error message when the statement fails.
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
}

void MakeDatabase(const std::string& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Two TAGs rows, which is why the checks on copies expect count(*) to print "2\n".
    Exec(db, "CREATE TABLE TAGs(IEDName TEXT, Tag TEXT); CREATE TABLE REPORTS(IEDName TEXT);"
             "INSERT INTO TAGs VALUES('IED1', 'IED1_Mod'), ('IED1', 'IED1_Pos');");
    sqlite3_close(db);
}

// Every file below the folder, as paths relative to it.
std::set<std::string> FilesBelow(const std::string& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

struct PackageTest : ::testing::Test {
    // A fresh in-memory profile, scripted UI and temporary folder for each test.
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;

    // A saved project "Proj" with a database in dir/<folder>.
    std::string SaveProject(CMainDoc& doc, const std::string& folder, bool withDatabase = true)
    {
        fs::create_directories(dir / folder);
        const std::string path = dir / (folder + "/Proj.prj");
        if (withDatabase)
            MakeDatabase(dir / (folder + "/Proj.db"));
        doc.NewProject();
        doc.SetProjectPath(path);
        doc.SetProjectName("Proj");
        // Model 2 makes the package name the two-port model text.
        doc.m_project.gatewayModel = 2;
        // A configured slot with a known name lets the tests see that reopening restored the
        // archive.
        doc.m_iedSlots[0]->state = SlotState::Configured;
        doc.m_iedSlots[0]->sclIedName = "IED1";
        EXPECT_TRUE(doc.SaveProject()) << ui->LastMessage();
        return path;
    }
};

TEST_F(PackageTest, SavedPackageIsWellFormedAndEmbedsTheArchiveAndTheDatabase)
{
    CMainDoc doc;
    const std::string archive = SaveProject(doc, "a");
    const std::string package = dir / "a/Proj.prx";
    // The save leaves exactly the archive, the package and the database, with no temporary copy.
    EXPECT_EQ(FilesBelow(dir / "a"), (std::set<std::string>{"Proj.prj", "Proj.prx", "Proj.db"}));
    if (HaveTool("xmllint")) {
        EXPECT_EQ(RunTool({"xmllint", "--noout", package}), 0);
    }

    const std::string xml = ReadFileText(package);
    const std::vector<Element> detail = Elements(xml, "Detail");
    ASSERT_EQ(detail.size(), 1u);
    EXPECT_EQ(detail[0].attributes.at("prjName"), "Proj");
    // The date and time follow the formats of CProjectPackage::FormatDate and FormatTime.
    EXPECT_TRUE(std::regex_match(detail[0].attributes.at("prjDate"), std::regex("\\d\\d/\\d\\d/\\d\\d")));
    EXPECT_TRUE(std::regex_match(detail[0].attributes.at("prjTime"), std::regex("\\d\\d:\\d\\d[AP]M")));
    const std::vector<Element> items = Elements(xml, "items");
    // The first items element describes the model and the program, the second the package's own
    // path.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].attributes.at("Dravken"), "TQV82-EIP-61850");
    EXPECT_EQ(items[0].attributes.at("appName"), "Orvanta.exe");
    EXPECT_TRUE(std::regex_match(items[0].attributes.at("appVrsn"), std::regex("\\d+\\.\\d+\\.\\d+\\.\\d+")));
    EXPECT_EQ(items[1].attributes.at("filePath"), package);

    const std::vector<Element> files = Elements(xml, "File");
    // The archive comes first and the database second.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].attributes.at("Name"), archive);
    EXPECT_EQ(files[0].attributes.at("Type"), "prj");
    EXPECT_EQ(files[1].attributes.at("Name"), dir / "a/Proj.db");
    EXPECT_EQ(files[1].attributes.at("Type"), "db");
    EXPECT_EQ(files[1].attributes.at("Encoding"), "BASE64_ZIP");

    // The decoding checks run only when all three tools are installed.
    if (!HaveTool("base64") || !HaveTool("unzip") || !HaveTool("sqlite3"))
        ORVANTA_SKIP() << "base64, unzip or sqlite3 missing";
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string name = std::to_string(i);
        std::string zip;
        // Each File text is base64 of a zip that holds one entry named testFile.
        ASSERT_EQ(RunTool({"base64", "-d", dir.Write("out/" + name + ".b64", files[i].text)}, &zip), 0);
        const std::string zipPath = dir.Write("out/" + name + ".zip", zip);
        std::string listing;
        ASSERT_EQ(RunTool({"unzip", "-l", zipPath}, &listing), 0);
        EXPECT_NE(listing.find("testFile"), std::string::npos);
        EXPECT_NE(listing.find("1 file"), std::string::npos);
        std::string content;
        ASSERT_EQ(RunTool({"unzip", "-p", zipPath, "testFile"}, &content), 0);
        if (i == 0) {
            EXPECT_EQ(content, ReadFileText(archive));
        } else {
            std::string rows;
            ASSERT_EQ(RunTool({"sqlite3", dir.Write("out/copy.db", content), "SELECT count(*) FROM TAGs;"}, &rows), 0);
            // The embedded database copy still has both rows of MakeDatabase.
            EXPECT_EQ(rows, "2\n");
        }
    }
}

TEST_F(PackageTest, ProjectWithoutDatabaseEmbedsTheArchiveAlone)
{
    CMainDoc doc;
    SaveProject(doc, "a", false);
    // Without a database beside the archive only one File element is written.
    EXPECT_EQ(Elements(ReadFileText(dir / "a/Proj.prx"), "File").size(), 1u);
}

TEST_F(PackageTest, ModelAttributeNamesTheTwoPortModelOnlyForModel2)
{
    // Only model 2 names the two-port model; any other value falls back to the one-port text.
    EXPECT_EQ(CProjectPackage::ModelText(1), "TQV81-EIP-61850");
    EXPECT_EQ(CProjectPackage::ModelText(2), "TQV82-EIP-61850");
    EXPECT_EQ(CProjectPackage::ModelText(3), "TQV81-EIP-61850");
}

TEST_F(PackageTest, MovedPackageOpensFromItsNewFolderAndWritesNothingElsewhere)
{
    CMainDoc doc;
    SaveProject(doc, "a");
    fs::create_directories(dir / "b");
    // Only the package moves; the archive and the database must come from its embedded copies.
    fs::copy_file(dir / "a/Proj.prx", dir / "b/Proj.prx");
    fs::remove_all(dir / "a");

    CMainDoc opened;
    opened.NewProject();
    ASSERT_TRUE(opened.OpenProjectPackage(dir / "b/Proj.prx")) << ui->LastMessage();
    // The extracted archive and database land beside the package and nothing is written elsewhere.
    EXPECT_EQ(FilesBelow(dir.Path()), (std::set<std::string>{"b", "b/Proj.prx", "b/Proj.prj", "b/Proj.db"}));
    EXPECT_EQ(opened.GetProjectPath(), dir / "b/Proj.prj");
    EXPECT_EQ(opened.m_iedSlots[0]->sclIedName, "IED1");
    // Opening into a folder without those files asks nothing.
    EXPECT_TRUE(ui->Messages().empty());
    if (HaveTool("sqlite3")) {
        std::string rows;
        EXPECT_EQ(RunTool({"sqlite3", dir / "b/Proj.db", "SELECT count(*) FROM TAGs;"}, &rows), 0);
        EXPECT_EQ(rows, "2\n");
    }
}

TEST_F(PackageTest, StoredNamesWithFoldersNeverLeaveThePackagesFolder)
{
    CMainDoc doc;
    const std::string archive = SaveProject(doc, "src");
    // Names with ".." parts, an absolute name in another folder and a drive-letter name with
    // backslashes.
    for (const std::string& name : {std::string("../evil.prj"), std::string("..\\..\\evil.prj"),
                                    dir / "elsewhere/evil.prj", std::string("C:\\Windows\\evil.prj")}) {
        SCOPED_TRACE(name);
        fs::remove_all(dir / "b");
        fs::create_directories(dir / "b");
        {
            Dravken::Formats::CQorXml xml;
            ASSERT_TRUE(xml.Open(dir / "b/p.prx", false));
            xml.WriteStartElement("Project");
            // Embeds the saved archive under a stored name chosen by the test.
            xml.AddFileElement(archive, name);
            ASSERT_TRUE(xml.Close());
        }
        const std::set<std::string> before = FilesBelow(dir.Path());
        CMainDoc opened;
        opened.NewProject();
        opened.OpenProjectPackage(dir / "b/p.prx");
        std::set<std::string> added;
        for (const std::string& file : FilesBelow(dir.Path()))
            if (!before.count(file))
                added.insert(file);
        // Names containing ".." must add no file; any other name is reduced to its file name and
        // extracted as b/evil.prj.
        const bool refused = name.find("..") != std::string::npos;
        EXPECT_EQ(added, refused ? std::set<std::string>{} : std::set<std::string>{"b/evil.prj"});
        if (!refused) {
            EXPECT_EQ(opened.GetProjectPath(), dir / "b/evil.prj");
        }
    }
}

TEST_F(PackageTest, DifferentFilesInTheFolderAreReplacedOnlyAfterTheUserAgrees)
{
    CMainDoc doc;
    SaveProject(doc, "a");
    CMainDoc opened;
    opened.NewProject();
    // The archive is the same file; the database copy is another file than the live database,
    // which may have changed since the package was written.
    ui->QueueAnswer(MsgAnswer::Yes);
    // The one question lists Proj.db only, since the archive extracted from the package equals the
    // file on disk.
    ASSERT_TRUE(opened.OpenProjectPackage(dir / "a/Proj.prx"));
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_NE(ui->LastMessage().find("\nProj.db\n"), std::string::npos);
    EXPECT_EQ(ui->LastMessage().find("Proj.prj"), std::string::npos);

    dir.Write("a/Proj.prj", "changed since");
    ui->QueueAnswer(MsgAnswer::No);
    // With No the open fails and the changed archive and the folder's three files stay as they
    // were.
    EXPECT_FALSE(opened.OpenProjectPackage(dir / "a/Proj.prx"));
    EXPECT_NE(ui->LastMessage().find("Proj.prj"), std::string::npos);
    EXPECT_EQ(ReadFileText(dir / "a/Proj.prj"), "changed since");
    EXPECT_EQ(FilesBelow(dir / "a").size(), 3u);

    ui->QueueAnswer(MsgAnswer::Yes);
    // With Yes the files are replaced and the archive from the package is loaded.
    EXPECT_TRUE(opened.OpenProjectPackage(dir / "a/Proj.prx"));
    EXPECT_EQ(opened.m_iedSlots[0]->sclIedName, "IED1");
}

TEST_F(PackageTest, DatabaseLockedByAnotherWriterKeepsThePreviousPackage)
{
    CMainDoc doc;
    SaveProject(doc, "a");
    const std::string package = dir / "a/Proj.prx";
    const std::string previous = ReadFileText(package);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "a/Proj.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE holds the write lock on the database until COMMIT, so the package cannot
    // copy it.
    Exec(other, "BEGIN IMMEDIATE; INSERT INTO TAGs VALUES('IED2', 'IED2_Mod');");
    doc.SetProjectName("Renamed");
    doc.SetModified(true);
    // The save fails, reports the failed copy and keeps the previous package.
    EXPECT_FALSE(doc.SaveProject());
    EXPECT_NE(ui->LastMessage().find("could not be copied"), std::string::npos);
    EXPECT_EQ(ReadFileText(package), previous);
    for (const std::string& file : FilesBelow(dir / "a")) // no copy left behind
        EXPECT_TRUE(file.starts_with("Proj.")) << file;
    // The document's database handle is closed again after the failed copy.
    EXPECT_EQ(doc.m_pDatabase, nullptr);

    Exec(other, "COMMIT;");
    sqlite3_close(other);
    // Once the lock is released, the same save succeeds and writes the new project name.
    EXPECT_TRUE(doc.SaveProject());
    EXPECT_NE(ReadFileText(package).find("prjName=\"Renamed\""), std::string::npos);
}

TEST_F(PackageTest, GuardedCopyNeedsTwoDifferentDatabasePaths)
{
    const std::string source = dir / "Proj.db";
    MakeDatabase(source);
    CMainDoc doc;
    // Same path, a destination without the db extension, and a source without it are all refused
    // before anything is written.
    EXPECT_FALSE(doc.CopyDatabaseLocked(source, source, true));
    EXPECT_FALSE(doc.CopyDatabaseLocked(source, dir / "copy.txt", true));
    EXPECT_FALSE(doc.CopyDatabaseLocked(dir / "Proj.prj", dir / "copy.db", false));
    EXPECT_FALSE(FileExists(dir / "copy.db"));

    // An older file at the destination is replaced by a complete copy, with and without rollback.
    dir.Write("copy.db", "an older file");
    for (bool rollBack : {true, false}) {
        EXPECT_TRUE(doc.CopyDatabaseLocked(source, dir / "copy.db", rollBack));
        if (HaveTool("sqlite3")) {
            std::string rows;
            EXPECT_EQ(RunTool({"sqlite3", dir / "copy.db", "SELECT count(*) FROM TAGs;"}, &rows), 0);
            EXPECT_EQ(rows, "2\n");
        }
    }
    // The source stays writable afterwards: no transaction was left open.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    Exec(db, "INSERT INTO TAGs VALUES('IED3', 'x');");
    sqlite3_close(db);
    // A missing source copies nothing and is no failure.
    EXPECT_TRUE(doc.CopyDatabaseLocked(dir / "Missing.db", dir / "other.db", true));
    EXPECT_FALSE(FileExists(dir / "other.db"));
}

} // namespace
