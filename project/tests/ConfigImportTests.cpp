/*
 * Tests importing a module configuration file whose File elements embed a project archive, its
 * database and IED description files. OpenProjectFile, with or without a folder prompt, or
 * ExtractConfigFiles alone writes these files into a folder, puts ICD files under SCLFiles, and
 * opens the project as a recent file. The fixture first saves a real project named Plant, with one
 * configured IED slot and a SQLite database, in dir/old, then starts a new project, so every
 * import begins from known source files. MakeConfig packs the chosen files through CQorXml and
 * then forces each File element's Type attribute. The tests check exact folder contents, the
 * recorded messages and prompts, and that refused or failed imports keep the previous project and
 * leave the target folder as it was.
 */
#include "ApplicationHooks.h"
#include "CMainDoc.h"
#include "CQorXml.h"
#include "FileHelpers.h"
#include "ProjectCommands.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sqlite3.h>

namespace fs = std::filesystem;
using Dravken::Formats::CQorXml;

namespace {

// Every entry below the folder, relative to it.
std::set<std::string> Below(const std::string& folder)
{
    // Lists files and directories alike, so a set comparison catches any extra entry, SCLFiles
    // included.
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.insert(fs::relative(entry.path(), folder).string());
    return entries;
}

// text with its first part replaced by by.
std::string Replaced(std::string text, const std::string& part, const std::string& by)
{
    // part must occur in text: if find returns npos, replace throws std::out_of_range.
    return text.replace(text.find(part), part.size(), by);
}

// The name is stored exactly as given, so tests can pass Windows paths and invalid names.
struct Embedded {
    std::string source;  // file packed
    std::string type;    // Type attribute written
    std::string name;    // Name attribute written
};

// profile and ui are declared before doc, so they exist before the document is built and are
// destroyed after it.
struct ConfigImportTest : ::testing::Test {
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;
    std::vector<std::string> recent;
    std::string icd;      // the original IED file
    std::string archive;  // the project "Plant" with Bay1.icd, saved in dir/old
    std::string database;

    ConfigImportTest()
    {
        // The lambda captures this, which is why the destructor resets the hook before the fixture
        // goes away.
        GetApplicationHooks().addRecentFile = [this](const std::string& path) { recent.push_back(path); };
        fs::create_directories(dir / "old");
        icd = dir / "old/Bay1.icd";
        fs::copy_file(std::string(ORVANTA_SOURCE_DIR) + "/demo/DemoRelay.icd", icd);
        database = dir / "old/Plant.db";
        // One TAGs row that the import test reads back through the sqlite3 tool to show the
        // database arrives intact.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE TAGs(IEDName TEXT, tagName TEXT); INSERT INTO TAGs VALUES('Bay1', 'T1');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);

        doc.NewProject();
        archive = dir / "old/Plant.prj";
        doc.SetProjectPath(archive);
        doc.SetProjectName("Plant.prj");
        doc.AddIedFile(icd);
        // Slot 0 is marked configured and points at the copied ICD, so the saved project refers to
        // Bay1.icd.
        doc.m_iedSlots[0]->state = SlotState::Configured;
        doc.m_iedSlots[0]->sclIedName = "DemoRelay";
        doc.m_iedSlots[0]->sclFilePath = icd;
        // The package test later expects a .prx beside the archive after this save.
        EXPECT_TRUE(doc.SaveProject()) << ui->LastMessage();
        // Closes the saved project and clears its records, so each test starts with no project
        // open and an empty UI log.
        doc.NewProject();
        ui->Clear();
    }
    ~ConfigImportTest() override { GetApplicationHooks().addRecentFile = nullptr; }

    // A module configuration with a few elements of its own and the embedded files, in order.
    std::string MakeConfig(const std::string& path, const std::vector<Embedded>& files)
    {
        fs::create_directories(fs::path(path).parent_path());
        {
            // The inner scope ends the writer before the file is read back.
            CQorXml xml;
            EXPECT_TRUE(xml.Open(path, false));
            xml.WriteStartElement("DeviceConfig");
            // A TagDB element with a 100000-character value gives the config a large element of
            // its own ahead of the files.
            xml.WriteStartElementAttributes(std::vector<std::string>{"TagDB", "n", std::string(100000, 'x')});
            xml.WriteFullEndElement();
            for (const Embedded& file : files)
                EXPECT_TRUE(xml.AddFileElement(file.source, file.name));
            EXPECT_TRUE(xml.Close());
        }
        // The Type that AddFileElement derives from the path is replaced by the one asked for.
        std::string text = ReadFileText(path);
        size_t at = 0;
        for (const Embedded& file : files) {
            // 12 is the length of <File Type=", so at points at the value. Searching on from the
            // previous hit pairs the i-th File element with files[i].
            at = text.find("<File Type=\"", at) + 12;
            text.replace(at, text.find('"', at) - at, file.type);
        }
        dir.Write(fs::relative(path, dir.Path()), text);
        return path;
    }
    std::vector<Embedded> ProjectFiles(const std::string& icdType = "ICD")
    {
        // The names are Windows absolute paths; the imports expect only their last part to decide
        // where each file lands.
        return {{icd, icdType, "C:\\Old\\Bay1.icd"}, {archive, "prj", "C:\\Old\\Plant.prj"},
                {database, "db", "C:\\Old\\Plant.db"}};
    }
    // A project open before the import.
    void OpenPrevious()
    {
        // A fatal assertion here ends only this helper, not the calling test.
        ASSERT_TRUE(doc.OpenProjectFile(archive, false));
        ui->Clear();
    }
};

TEST_F(ConfigImportTest, ImportsTheProjectIntoTheChosenFolder)
{
    for (const bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CR LF" : "LF");
        const std::string sub = crlf ? "crlf" : "lf";
        const std::string source = MakeConfig(dir / (sub + "/src/Plant.cfg"), ProjectFiles());
        if (crlf)
            dir.Write(sub + "/src/Plant.cfg", std::regex_replace(ReadFileText(source), std::regex("\n"), "\r\n"));
        const std::string sourceText = ReadFileText(source);
        const std::string folder = dir / (sub + "/F");
        // A file already in the target that no entry names; it must stay untouched.
        dir.Write(sub + "/F/Plant.xml", "tag definitions");
        recent.clear();
        // The queued folder answers the picker prompt that OpenProjectFile raises when its second
        // argument is true.
        ui->QueueFolder(folder);

        ASSERT_TRUE(doc.OpenProjectFile(source, true)) << ui->LastMessage();
        EXPECT_TRUE(ui->Messages().empty()) << ui->LastMessage();
        ASSERT_EQ(ui->Records().front().kind, ScriptedUiServices::Record::Folder);
        EXPECT_EQ(ui->Records().front().text, "Select the folder to place the project");

        // The source is copied in as Plant.cfg, the archive and database land beside it, and the
        // ICD lands under SCLFiles.
        EXPECT_EQ(Below(folder), (std::set<std::string>{"Plant.cfg", "Plant.xml", "Plant.prj", "Plant.db",
                                                        "SCLFiles", "SCLFiles/Bay1.icd"}));
        EXPECT_EQ(ReadFileText(folder + "/SCLFiles/Bay1.icd"), ReadFileText(icd));
        EXPECT_EQ(ReadFileText(folder + "/Plant.cfg"), sourceText);
        EXPECT_EQ(ReadFileText(source), sourceText);
        EXPECT_EQ(ReadFileText(folder + "/Plant.xml"), "tag definitions");
        std::string rows;
        // The database check runs only where the sqlite3 command-line tool exists.
        if (HaveTool("sqlite3")) {
            EXPECT_EQ(RunTool({"sqlite3", folder + "/Plant.db", "SELECT IEDName, tagName FROM TAGs"}, &rows), 0);
            EXPECT_EQ(rows, "Bay1|T1\n");
        }

        EXPECT_EQ(doc.GetProjectPath(), folder + "/Plant.prj");
        EXPECT_EQ(recent, std::vector<std::string>{folder + "/Plant.prj"});
        EXPECT_TRUE(doc.IsMode(OpenMode::CfgImport));
        ASSERT_EQ(doc.m_icdFiles.size(), 1u);
        // The document's ICD path and slot 0's path both point at the imported copy, not at
        // dir/old or the stored C:\Old name.
        EXPECT_EQ(doc.m_icdFiles.front()->path, folder + "/SCLFiles/Bay1.icd");
        EXPECT_EQ(doc.m_iedSlots[0]->sclFilePath, folder + "/SCLFiles/Bay1.icd");
        EXPECT_FALSE(doc.m_bUseSclFilesFolder);
    }
}

TEST_F(ConfigImportTest, ImportIntoTheSourcesOwnFolderMakesNoCopyAndKeepsTheSource)
{
    // "Icd" in mixed letter case, and an ".xml" source.
    const std::string source = MakeConfig(dir / "own/Plant.xml", ProjectFiles("Icd"));
    const std::string sourceText = ReadFileText(source);
    // Without the prompt, files are extracted beside the source. No Plant.cfg is made because the
    // source itself stays as Plant.xml.
    ASSERT_TRUE(doc.OpenProjectFile(source, false)) << ui->LastMessage();
    // No record at all: neither a prompt nor a message.
    EXPECT_TRUE(ui->Records().empty());
    EXPECT_EQ(Below(dir / "own"),
              (std::set<std::string>{"Plant.xml", "Plant.prj", "Plant.db", "SCLFiles", "SCLFiles/Bay1.icd"}));
    EXPECT_EQ(ReadFileText(source), sourceText);
    EXPECT_EQ(doc.GetProjectPath(), dir / "own/Plant.prj");

    // Choosing the source's folder in the picker is the same; the files there are the same ones,
    // so nothing is asked.
    ui->QueueFolder(dir / "own");
    ASSERT_TRUE(doc.OpenProjectFile(source, true));
    EXPECT_TRUE(ui->Messages().empty()) << ui->LastMessage();
    EXPECT_EQ(ReadFileText(source), sourceText);

    // ExtractConfigFiles alone: the files beside the source and the project's path.
    const std::string other = MakeConfig(dir / "x/Plant.cfg", ProjectFiles());
    // Returns the extracted archive's path beside the source. Unlike the OpenProjectFile imports,
    // this sets m_bUseSclFilesFolder.
    EXPECT_EQ(doc.ExtractConfigFiles(other), dir / "x/Plant.prj");
    EXPECT_TRUE(doc.IsMode(OpenMode::CfgImport));
    EXPECT_TRUE(doc.m_bUseSclFilesFolder);
    EXPECT_EQ(ReadFileText(dir / "x/SCLFiles/Bay1.icd"), ReadFileText(icd));
}

TEST_F(ConfigImportTest, HostileEntriesWriteNothingOutsideTheProjectFolder)
{
    const std::string evil = dir / "evil.txt";
    // Recording the earlier state lets the /tmp check hold whatever existed there before.
    const bool tmpEvilExisted = fs::exists("/tmp/evil.txt");
    const std::string payload = dir.Write("payload.txt", "payload");
    std::vector<Embedded> files = ProjectFiles();
    // The added entries are a name climbing two folders, an absolute Unix path, a dll type under a
    // Windows path, and a name containing a tab.
    files.push_back({payload, "icd", "..\\..\\evil.txt"});
    files.push_back({payload, "icd", "/tmp/evil.txt"});
    files.push_back({payload, "dll", "C:\\Windows\\evil.dll"});
    files.push_back({payload, "cid", "bad\tname.cid"});
    const std::string source = MakeConfig(dir / "src/Plant.cfg", files);
    const std::string folder = dir / "deep/F";
    fs::create_directories(folder);
    ui->QueueFolder(folder);

    ASSERT_TRUE(doc.OpenProjectFile(source, true)) << ui->LastMessage();
    // The absolute /tmp entry raises no message, while the other three each raise one, in entry
    // order.
    EXPECT_EQ(ui->Messages(),
              (std::vector<std::string>{
                  "Error: The embedded file name '..\\..\\evil.txt' is not a valid file name; it was not written.",
                  "The embedded file 'C:\\Windows\\evil.dll' of type 'dll' was not imported.",
                  "Error: The embedded file name 'bad\tname.cid' is not a valid file name; it was not written.",
              }));
    // The /tmp entry is written under SCLFiles by its file name alone.
    EXPECT_EQ(Below(folder), (std::set<std::string>{"Plant.cfg", "Plant.prj", "Plant.db", "SCLFiles",
                                                    "SCLFiles/Bay1.icd", "SCLFiles/evil.txt"}));
    EXPECT_FALSE(fs::exists(evil));
    EXPECT_FALSE(fs::exists(dir / "deep/evil.txt"));
    EXPECT_EQ(fs::exists("/tmp/evil.txt"), tmpEvilExisted);
    // Under deep only F and its own entries exist, so nothing went one level up.
    EXPECT_EQ(Below(dir / "deep"), (std::set<std::string>{"F", "F/Plant.cfg", "F/Plant.prj", "F/Plant.db",
                                                          "F/SCLFiles", "F/SCLFiles/Bay1.icd",
                                                          "F/SCLFiles/evil.txt"}));
}

TEST_F(ConfigImportTest, RefusedSourcesLeaveThePreviousProjectAndTheFolder)
{
    // The previous project, whose path must survive every refusal below.
    OpenPrevious();
    const std::string good = MakeConfig(dir / "src/Plant.cfg", ProjectFiles());
    const std::string text = ReadFileText(good);
    // The base64 text of the ICD element, damaged inside its archive.
    const size_t body = text.find("<File Type=\"ICD\"");
    // 300 characters past the end of the ICD element's first line lands inside its encoded body,
    // where eight characters are overwritten.
    const size_t start = text.find('\n', body) + 300;
    std::string damagedText = text;
    damagedText.replace(start, 8, "AAAAAAAA");
    // Retyping the archive element as txt leaves a configuration with no project archive.
    const std::string noProject = Replaced(text, "Type=\"prj\"", "Type=\"txt\"");

    // Damaged, truncated, DOCTYPE with an external entity, and no archive: each is expected to
    // fail with the given first message.
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"damaged.cfg", damagedText, "Error: The embedded file 'Bay1.icd' in '" + (dir / "src/damaged.cfg") +
                                         "' is damaged.\nNothing was imported."},
        {"broken.cfg", text.substr(0, text.size() / 2), "Error: Attempt to load an invalid '.Cfg' file."},
        {"doctype.cfg", Replaced(text, "<DeviceConfig>", "<!DOCTYPE DeviceConfig [<!ENTITY e SYSTEM \"/etc/passwd\">]>\n<DeviceConfig>"),
         "Error: Attempt to load an invalid '.Cfg' file."},
        {"noproject.cfg", noProject, "Error: The file '" + (dir / "src/noproject.cfg") + "' does not hold a project."},
    };
    const std::string folder = dir / "F";
    fs::create_directories(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = dir.Write(std::string("src/") + c.name, c.text);
        ui->Clear();
        ui->QueueFolder(folder);
        EXPECT_FALSE(doc.OpenProjectFile(source, true));
        ASSERT_FALSE(ui->Messages().empty());
        EXPECT_EQ(ui->Messages().front(), c.message);
        EXPECT_EQ(doc.GetProjectPath(), archive);
        // The folder stays empty after each refused source.
        EXPECT_TRUE(Below(folder).empty());
    }

    // A missing file, and a cancelled folder choice.
    ui->Clear();
    // A missing source gets the same invalid-file text.
    EXPECT_FALSE(doc.OpenProjectFile(dir / "src/missing.cfg", true));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Error: Attempt to load an invalid '.Cfg' file."});
    ui->Clear();
    // Cancelling the picker returns false, shows no message and leaves the folder empty.
    ui->QueueFolderCancel();
    EXPECT_FALSE(doc.OpenProjectFile(good, true));
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_TRUE(Below(folder).empty());
    EXPECT_EQ(doc.GetProjectPath(), archive);
}

TEST_F(ConfigImportTest, DifferentExistingFilesAreReplacedOnlyAfterTheUserAgrees)
{
    OpenPrevious();
    const std::string source = MakeConfig(dir / "src/Plant.cfg", ProjectFiles());
    const std::string folder = dir / "F";
    // Existing files that differ from the embedded ones.
    dir.Write("F/Plant.cfg", "another configuration");
    dir.Write("F/SCLFiles/Bay1.icd", "another relay");
    const std::set<std::string> before = Below(folder);

    ui->QueueFolder(folder);
    ui->QueueAnswer(MsgAnswer::No);
    EXPECT_FALSE(doc.OpenProjectFile(source, true));
    // Only the existing differing files are listed, relative to the folder. Plant.prj and Plant.db
    // did not exist, so they are not asked about.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"These files already exist in '" + folder +
                                                       "' and differ from the imported ones:\nPlant.cfg\n"
                                                       "SCLFiles/Bay1.icd\n\nReplace them?"});
    EXPECT_EQ(Below(folder), before);
    EXPECT_EQ(ReadFileText(folder + "/Plant.cfg"), "another configuration");
    EXPECT_EQ(doc.GetProjectPath(), archive);

    // A project that does not load puts every replaced file back and removes the new ones.
    const std::string badArchive = dir.Write("bad/Plant.prj", "x");
    std::vector<Embedded> files = ProjectFiles();
    files[1].source = badArchive;
    const std::string badSource = MakeConfig(dir / "src2/Plant.cfg", files);
    ui->Clear();
    ui->QueueFolder(folder);
    ui->QueueAnswer(MsgAnswer::Yes);
    // The user agrees, but loading fails. The folder returns to its earlier contents, the old ICD
    // comes back, and the document stays in its previous mode and path.
    EXPECT_FALSE(doc.OpenProjectFile(badSource, true));
    EXPECT_TRUE(ui->LastMessage().starts_with("Error: The project file")) << ui->LastMessage();
    EXPECT_EQ(Below(folder), before);
    EXPECT_EQ(ReadFileText(folder + "/SCLFiles/Bay1.icd"), "another relay");
    EXPECT_EQ(doc.GetProjectPath(), archive);
    EXPECT_TRUE(doc.IsMode(OpenMode::ProjectFile));

    // Yes replaces them.
    ui->Clear();
    ui->QueueFolder(folder);
    ui->QueueAnswer(MsgAnswer::Yes);
    // Agreeing with a good source replaces both files.
    ASSERT_TRUE(doc.OpenProjectFile(source, true)) << ui->LastMessage();
    EXPECT_EQ(ReadFileText(folder + "/Plant.cfg"), ReadFileText(source));
    EXPECT_EQ(ReadFileText(folder + "/SCLFiles/Bay1.icd"), ReadFileText(icd));
    EXPECT_EQ(Below(folder), (std::set<std::string>{"Plant.cfg", "Plant.prj", "Plant.db", "SCLFiles",
                                                    "SCLFiles/Bay1.icd"}));
}

TEST_F(ConfigImportTest, PackagesAndSeveralArchivesNameTheProject)
{
    const std::string package = SetExtension(archive, "prx");
    ASSERT_TRUE(FileExists(package));
    // A package without an archive opens through the package.
    const std::string packaged = MakeConfig(dir / "src/Packaged.cfg",
                                            {{icd, "icd", "C:\\Old\\Bay1.icd"}, {package, "prx", "C:\\Old\\Plant.prx"}});
    ui->QueueFolder(dir / "P");
    fs::create_directories(dir / "P");
    // Opened through the package: the folder also gets Plant.prj and Plant.db, and the recent list
    // records the .prx path.
    ASSERT_TRUE(doc.OpenProjectFile(packaged, true)) << ui->LastMessage();
    EXPECT_TRUE(doc.IsMode(OpenMode::Package));
    EXPECT_EQ(Below(dir / "P"), (std::set<std::string>{"Packaged.cfg", "Plant.prx", "Plant.prj", "Plant.db",
                                                       "SCLFiles", "SCLFiles/Bay1.icd"}));
    EXPECT_EQ(recent, std::vector<std::string>{dir / "P/Plant.prx"});

    // Two archives: the later one names the project.
    doc.NewProject();
    fs::create_directories(dir / "old2");
    doc.SetProjectPath(dir / "old2/Second.prj");
    doc.SetProjectName("Second.prj");
    ASSERT_TRUE(doc.SaveProject());
    std::vector<Embedded> files = ProjectFiles();
    // Upper-case PRJ counts as an archive. Both archives are written, and the one later in file
    // order is opened.
    files.push_back({dir / "old2/Second.prj", "PRJ", "C:\\Old\\Second.prj"});
    const std::string two = MakeConfig(dir / "src/Two.cfg", files);
    ui->Clear();
    ui->QueueFolder(dir / "T");
    fs::create_directories(dir / "T");
    ASSERT_TRUE(doc.OpenProjectFile(two, true)) << ui->LastMessage();
    EXPECT_TRUE(FileExists(dir / "T/Plant.prj"));
    EXPECT_EQ(doc.GetProjectPath(), dir / "T/Second.prj");
    EXPECT_EQ(doc.GetProjectName(), "Second.prj");
    // Second has no IED file, so the document lists none.
    EXPECT_TRUE(doc.m_icdFiles.empty());
}

} // namespace
