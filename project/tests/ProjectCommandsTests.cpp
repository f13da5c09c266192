/*
 * Tests the project document's file commands (Save As, rename, new, open, close, export and the
 * diagnostics launcher) against a temporary folder, with a scripted UI that answers file dialogs
 * and message boxes from a queue. Each test gets a CommandsTest fixture whose document has been
 * reset and wired to recording views. The test then queues answers in the order the command will
 * ask for them. It checks the files on disk, the document's path, name and signature, and the
 * messages and view calls that were recorded. Databases built by MakeDatabase hold one TAGs row
 * whose IEDName tells which project a copied database came from.
 */
#include "CMainDoc.h"
#include "FileHelpers.h"
#include "ProjectCommands.h"
#include "RecordingViews.h"
#include "TestSupport.h"

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Creates an SQLite file with a one-row TAGs table whose IEDName is iedName. The ASSERT macros in
// a void helper end only this helper, not the calling test.
void MakeDatabase(const std::string& path, const std::string& iedName)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const std::string sql = "CREATE TABLE TAGs(IEDName TEXT, Tag TEXT); INSERT INTO TAGs VALUES('" + iedName + "', 'T1');";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Returns whatever the sqlite3 command-line tool prints, one line per row, so a database made by
// MakeDatabase(path, "P") reads back as "P\n".
std::string DatabaseIed(const std::string& path)
{
    std::string out;
    RunTool({"sqlite3", path, "SELECT IEDName FROM TAGs;"}, &out);
    return out;
}

// Keeps only the permission bits, so a directory created as 0700 compares equal to 0700u. A path
// that cannot be stat'ed yields 0 rather than failing.
unsigned Mode(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Anchored, uppercase-only 8-4-4-4-12 hex pattern: lowercase hex digits or surrounding braces do
// not match.
bool IsGuid(const std::string& text)
{
    return std::regex_match(text, std::regex("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"));
}

// Members are built in declaration order and destroyed in reverse, so the document is destroyed
// before the views, the temporary folder, the scripted UI and the profile it uses.
struct CommandsTest : ::testing::Test {
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    RecordingViews views;
    CMainDoc doc;

    // The project is reset before the recording views are attached, so views.calls only collects
    // calls made after setup.
    void SetUp() override
    {
        doc.ResetProject();
        doc.SetViews(&views);
    }

    // Saves the open project as dir/<name>.prj through Save As.
    void SaveAs(const std::string& name)
    {
        // The queued path is the answer the next save dialog returns; SaveProjectAs consumes it.
        ui->QueueFile(dir / (name + ".prj"));
        doc.SaveProjectAs();
        ASSERT_FALSE(doc.m_bSaveAsCancelled);
    }

    // A saved project "name" with a database and a companion folder holding a certificate.
    void MakeSavedProject(const std::string& name)
    {
        // The companion folder has the project's name without its extension, and the database sits
        // beside the .prj under the same stem.
        SaveAs(name);
        MakeDatabase(dir / (name + ".db"), name);
        dir.Write(name + "/usr/sisco/security/certstore/local/key.pem", "secret " + name);
    }
};

} // namespace

// Covers a first save and a second save to the same path, checking the written files, the cleared
// modified flag, a fresh GUID signature each time, and what the save dialog was asked to show.
TEST_F(CommandsTest, SaveAsWritesTheProjectFilesWithANewSignatureEachTime)
{
    doc.SetModified(true);
    SaveAs("P");
    EXPECT_TRUE(FileExists(dir / "P.prj"));
    EXPECT_TRUE(FileExists(dir / "P.prx"));
    EXPECT_EQ(doc.GetProjectPath(), dir / "P.prj");
    EXPECT_EQ(doc.GetProjectName(), "P.prj");
    EXPECT_FALSE(doc.IsModified());
    const std::string first = doc.m_project.signature;
    EXPECT_TRUE(IsGuid(first)) << first;
    // The first recorded entry is the Save As file dialog, since nothing else was asked before it.
    const auto& request = ui->Records().front().file;
    EXPECT_TRUE(request.save);
    EXPECT_TRUE(request.overwritePrompt);
    // A reset project is called "Project 1" (see the New test), so the proposed file name is that
    // name plus ".prj".
    EXPECT_EQ(request.initialName, "Project 1.prj");
    EXPECT_EQ(request.filter, "Project Files (*.prj)|*.prj|All Files (*.*)|*.*");

    // Same path: only a new signature and a save.
    MakeDatabase(dir / "P.db", "P");
    SaveAs("P");
    EXPECT_NE(doc.m_project.signature, first);
    EXPECT_TRUE(IsGuid(doc.m_project.signature));
    // Saving to the same path leaves the database as it was, and the second dialog opens in the
    // project's folder without any message.
    EXPECT_EQ(DatabaseIed(dir / "P.db"), "P\n");
    EXPECT_EQ(ui->Records().back().file.initialFolder, dir.Path());
    EXPECT_TRUE(ui->Messages().empty());
}

// Saving under a new name copies P's database and companion folder to Q. The companion folder is
// copied with owner-only permissions, and all of P's files remain.
TEST_F(CommandsTest, SaveAsToANewNameCopiesDatabaseAndFolderOwnerOnlyAndKeepsTheOldFiles)
{
    MakeSavedProject("P");
    const std::string before = doc.m_project.signature;
    SaveAs("Q");
    for (const char* name : {"P.prj", "P.prx", "P.db", "Q.prj", "Q.prx", "Q.db"})
        EXPECT_TRUE(FileExists(dir / name)) << name;
    // Q.db still names "P" because it is a copy of P's database, not a new one.
    EXPECT_EQ(DatabaseIed(dir / "Q.db"), "P\n");
    const std::string key = "/usr/sisco/security/certstore/local/key.pem";
    EXPECT_EQ(ReadFileText(dir / ("P" + key)), "secret P");
    EXPECT_EQ(ReadFileText(dir / ("Q" + key)), "secret P");
    EXPECT_EQ(Mode(dir / "Q"), 0700u);
    EXPECT_EQ(Mode(dir / "Q/usr/sisco/security/certstore"), 0700u);
    EXPECT_EQ(Mode(dir / ("Q" + key)), 0600u);
    EXPECT_NE(doc.m_project.signature, before);
    EXPECT_EQ(doc.GetProjectPath(), dir / "Q.prj");

    // The reopened copy is the project under its new name.
    CMainDoc reopened;
    reopened.ResetProject();
    ASSERT_TRUE(reopened.OpenProjectFile(dir / "Q.prj", true));
    EXPECT_EQ(reopened.GetProjectPath(), dir / "Q.prj");
    EXPECT_EQ(reopened.GetProjectName(), "Q.prj");
}

// Three attempts to save "Mine" over "Other": refused, then accepted while Mine.db is locked, then
// accepted with the lock released.
TEST_F(CommandsTest, SaveAsOverAnotherProjectAsksAndNoLeavesEverything)
{
    MakeSavedProject("Other");
    doc.ResetProject();
    MakeSavedProject("Mine");
    const std::string signature = doc.m_project.signature;
    const std::string otherPrj = ReadFileText(dir / "Other.prj");
    // Clearing the UI drops earlier records, so the message check below sees only this command's
    // overwrite question.
    ui->Clear();

    ui->QueueFile(dir / "Other.prj");
    ui->QueueAnswer(MsgAnswer::No);
    doc.SaveProjectAs();
    EXPECT_TRUE(doc.m_bSaveAsCancelled);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{ProjectCommands::kOverwriteProject});
    EXPECT_EQ(doc.GetProjectPath(), dir / "Mine.prj");
    EXPECT_EQ(doc.m_project.signature, signature);
    EXPECT_EQ(ReadFileText(dir / "Other.prj"), otherPrj);
    EXPECT_EQ(DatabaseIed(dir / "Other.db"), "Other\n");

    // Yes, but this project's database is locked: the other project keeps its database.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "Mine.db").c_str(), &writer), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock on Mine.db at once and holds it until the ROLLBACK
    // below. The Save As must then fail without touching Other's database or folder.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    ui->Clear();
    ui->QueueFile(dir / "Other.prj");
    ui->QueueAnswer(MsgAnswer::Yes);
    ui->QueueAnswer(MsgAnswer::Yes);
    doc.SaveProjectAs();
    // Releasing the lock here is what lets the third attempt succeed.
    sqlite3_exec(writer, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_TRUE(doc.m_bSaveAsCancelled);
    EXPECT_EQ(DatabaseIed(dir / "Other.db"), "Other\n");
    EXPECT_EQ(ReadFileText(dir / "Other/usr/sisco/security/certstore/local/key.pem"), "secret Other");
    EXPECT_EQ(doc.GetProjectPath(), dir / "Mine.prj");

    // Yes to both questions (database, then its folder): the other project is replaced.
    ui->Clear();
    ui->QueueFile(dir / "Other.prj");
    ui->QueueAnswer(MsgAnswer::Yes);
    ui->QueueAnswer(MsgAnswer::Yes);
    doc.SaveProjectAs();
    EXPECT_FALSE(doc.m_bSaveAsCancelled);
    // Two questions were asked and answered, one for the database and one for the folder.
    ASSERT_EQ(ui->Messages().size(), 2u);
    EXPECT_EQ(DatabaseIed(dir / "Other.db"), "Mine\n");
    EXPECT_EQ(ReadFileText(dir / "Other/usr/sisco/security/certstore/local/key.pem"), "secret Mine");
    // The replace copies from Mine.db and leaves the source database unchanged.
    EXPECT_EQ(DatabaseIed(dir / "Mine.db"), "Mine\n");
}

// A folder named like the project but holding unrelated files is only replaced after a question
// that quotes its full path.
TEST_F(CommandsTest, SaveAsBesideAnUnrelatedFolderAsksBeforeTouchingIt)
{
    const std::string photo = dir.Write("Plant/photo.jpg", "holiday");
    ui->QueueFile(dir / "Plant.prj");
    ui->QueueAnswer(MsgAnswer::No);
    doc.SaveProjectAs();
    EXPECT_TRUE(doc.m_bSaveAsCancelled);
    ASSERT_EQ(ui->Messages().size(), 1u);
    // The message must contain the folder path wrapped in single quotes.
    EXPECT_NE(ui->LastMessage().find("'" + (dir / "Plant") + "'"), std::string::npos);
    EXPECT_EQ(ReadFileText(photo), "holiday");
    EXPECT_FALSE(FileExists(dir / "Plant.prj"));
    EXPECT_EQ(doc.GetProjectPath(), "");

    ui->Clear();
    ui->QueueFile(dir / "Plant.prj");
    ui->QueueAnswer(MsgAnswer::Yes);
    doc.SaveProjectAs();
    EXPECT_FALSE(doc.m_bSaveAsCancelled);
    // After Yes the folder's previous content is gone, not merged with the project folder.
    EXPECT_FALSE(PathExists(photo));
    EXPECT_TRUE(FileExists(dir / "Plant.prj"));
}

// Three ways Save As can fail: a cancelled dialog, an unwritable target folder and a locked
// database. Each leaves the document's path as it was.
TEST_F(CommandsTest, SaveAsCancelledOrLockedDatabaseLeavesTheProject)
{
    ui->QueueFileCancel();
    doc.SaveProjectAs();
    EXPECT_TRUE(doc.m_bSaveAsCancelled);
    EXPECT_EQ(doc.GetProjectPath(), "");

    // A folder that does not exist: the archive cannot be written.
    ui->QueueFile(dir / "missing/P.prj");
    doc.SaveProjectAs();
    EXPECT_TRUE(doc.m_bSaveAsCancelled);
    EXPECT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(doc.GetProjectPath(), "");
    // The failed first save never assigns a signature, so it stays empty.
    EXPECT_EQ(doc.m_project.signature, "");

    ui->Clear();
    MakeSavedProject("P");
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "P.db").c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    // Cleared again after MakeSavedProject so that exactly one message, the database error, is
    // counted.
    ui->Clear();
    ui->QueueFile(dir / "Q.prj");
    doc.SaveProjectAs();
    sqlite3_exec(writer, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_TRUE(doc.m_bSaveAsCancelled);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_TRUE(ui->LastMessage().starts_with("Error: The project database"));
    EXPECT_EQ(doc.GetProjectPath(), dir / "P.prj");
    EXPECT_FALSE(PathExists(dir / "Q.prj"));
    EXPECT_FALSE(PathExists(dir / "Q.db"));
    // Nothing of Q is left behind: no project file, no database and no companion folder.
    EXPECT_FALSE(PathExists(dir / "Q"));
}

// SaveProjectUnderName moves the project file, package, database and companion folder to the new
// stem, and the old ones are removed.
TEST_F(CommandsTest, RenameMovesTheProjectFilesAndRefusesTakenOrInvalidNames)
{
    MakeSavedProject("P");
    doc.SaveProjectUnderName("R");
    EXPECT_FALSE(doc.m_bSaveAsCancelled);
    for (const char* name : {"R.prj", "R.prx", "R.db"})
        EXPECT_TRUE(FileExists(dir / name)) << name;
    for (const char* name : {"P.prj", "P.prx", "P.db", "P"})
        EXPECT_FALSE(PathExists(dir / name)) << name;
    EXPECT_EQ(DatabaseIed(dir / "R.db"), "P\n");
    EXPECT_EQ(ReadFileText(dir / "R/usr/sisco/security/certstore/local/key.pem"), "secret P");
    EXPECT_EQ(doc.GetProjectPath(), dir / "R.prj");
    EXPECT_EQ(doc.GetProjectName(), "R.prj");

    // Another project's name: refused, both stay.
    CMainDoc other;
    other.ResetProject();
    ui->QueueFile(dir / "Other.prj");
    other.SaveProjectAs();
    MakeDatabase(dir / "Other.db", "Other");
    const std::string otherPrj = ReadFileText(dir / "Other.prj");
    const std::string minePrj = ReadFileText(dir / "R.prj");
    ui->Clear();
    doc.SaveProjectUnderName("Other");
    EXPECT_TRUE(doc.m_bSaveAsCancelled);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ReadFileText(dir / "Other.prj"), otherPrj);
    EXPECT_EQ(ReadFileText(dir / "R.prj"), minePrj);
    EXPECT_EQ(DatabaseIed(dir / "Other.db"), "Other\n");
    EXPECT_EQ(DatabaseIed(dir / "R.db"), "P\n");
    EXPECT_EQ(doc.GetProjectPath(), dir / "R.prj");

    // Each name holds a path separator, a reserved character or a tab, or is empty or "..". Every
    // one is refused with one message, and the path is kept.
    for (const std::string bad : {"../Up", "a/b", "a\\b", "x:y", "what?", "q\"", "<a>", "p|q", "", "..", "t\tab"}) {
        ui->Clear();
        doc.SaveProjectUnderName(bad);
        EXPECT_TRUE(doc.m_bSaveAsCancelled) << bad;
        EXPECT_EQ(ui->Messages().size(), 1u) << bad;
        EXPECT_EQ(doc.GetProjectPath(), dir / "R.prj") << bad;
    }
    // Spaces and parentheses are allowed in a project name.
    EXPECT_TRUE(ProjectCommands::IsValidProjectName("Plant 2 (north).prj"));

    // The same name: only saved.
    ui->Clear();
    // The name is passed with its extension here, while the calls above omitted it. Naming the
    // current project only saves it, without questions.
    doc.SaveProjectUnderName("R.prj");
    EXPECT_FALSE(doc.m_bSaveAsCancelled);
    EXPECT_TRUE(ui->Messages().empty());
}

// An unsaved project has no folder to rename in, so the command opens Save As with the given name
// plus ".prj" as the proposal.
TEST_F(CommandsTest, RenameOfAnUnsavedProjectRunsSaveAsProposingTheName)
{
    ui->QueueFileCancel();
    doc.SaveProjectUnderName("Plant");
    EXPECT_TRUE(doc.m_bSaveAsCancelled);
    EXPECT_EQ(ui->Records().front().file.initialName, "Plant.prj");
    EXPECT_EQ(doc.GetProjectPath(), "");  // no relative path is left behind
}

// Order of questions: save changes first, then the Save As dialog. Cancelling Save As stops the
// open command before its own file dialog, with the changes kept.
TEST_F(CommandsTest, PromptYesThenCancelledSaveAsKeepsTheModifiedProjectOpen)
{
    MakeSavedProject("P");
    doc.SetModified(true);
    ui->Clear();
    ui->QueueAnswer(MsgAnswer::Yes);
    ui->QueueFileCancel();
    doc.OpenProjectCommand();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetProjectPath(), dir / "P.prj");
    ASSERT_EQ(ui->Records().size(), 2u);  // the question and Save As; no open dialog
    EXPECT_EQ(ui->Records()[0].text, "  Do you want to save changes?");
    EXPECT_EQ(ui->Records()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(ui->Records()[1].file.save);

    ui->Clear();
    ui->QueueAnswer(MsgAnswer::Yes);
    ui->QueueFileCancel();
    views.calls.clear();
    // NewProject stops after the cancelled Save As, so the views are never cleared.
    doc.NewProject();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(views.calls.empty());

    ui->Clear();
    ui->QueueAnswer(MsgAnswer::Cancel);
    // Cancel makes PromptSaveChanges return false, telling the caller to stop.
    EXPECT_FALSE(doc.PromptSaveChanges("Do you want to save changes?", true));
    EXPECT_TRUE(doc.IsModified());

    // No, then the open dialog cancelled: the changes are still unsaved.
    ui->Clear();
    ui->QueueAnswer(MsgAnswer::No);
    ui->QueueFileCancel();
    doc.OpenProjectCommand();
    EXPECT_TRUE(doc.IsModified());

    // Yes saves through Save As.
    ui->Clear();
    ui->QueueAnswer(MsgAnswer::Yes);
    ui->QueueFile(dir / "P.prj");
    // Yes followed by a completed Save As returns true and clears the modified flag.
    EXPECT_TRUE(doc.PromptSaveChanges("Do you want to save changes?", true));
    EXPECT_FALSE(doc.IsModified());
}

// New clears the views in a fixed order and resets the name, path and signature. It asks a
// question only if the project was modified, and it does not change the saved files.
TEST_F(CommandsTest, NewAsksOnlyWhenModifiedAndClearsTheViewsWithoutTouchingFiles)
{
    MakeSavedProject("P");
    const auto before = ReadFileText(dir / "P.prj");
    ui->Clear();
    views.calls.clear();
    doc.NewProject();
    EXPECT_TRUE(ui->Records().empty());
    EXPECT_EQ(views.calls, (std::vector<std::string>{"buttons", "tree", "tags", "network", "update"}));
    EXPECT_EQ(doc.GetProjectPath(), "");
    EXPECT_EQ(doc.GetProjectName(), "Project 1");
    EXPECT_EQ(doc.m_project.signature, "");
    EXPECT_EQ(ReadFileText(dir / "P.prj"), before);
    EXPECT_TRUE(PathExists(dir / "P.db"));

    doc.SetModified(true);
    ui->QueueAnswer(MsgAnswer::No);
    // With changes pending, answering No discards them, so the new project starts unmodified after
    // a single question.
    doc.NewProject();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ui->Messages().size(), 1u);
}

// The open command decides by file type: unknown files are refused, damaged projects report their
// own error, and .prj and .prx open in different modes.
TEST_F(CommandsTest, OpenDispatchesByTypeAndKeepsTheProjectOnFailures)
{
    MakeSavedProject("P");
    // "notes.txt" is refused and a later Save writes the project, not the text file.
    const std::string notes = dir.Write("notes.txt", "my notes");
    ui->Clear();
    ui->QueueFile(notes);
    doc.OpenProjectCommand();
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{ProjectCommands::kInvalidType,
                                                        ProjectCommands::kUnrecognizedType}));
    const FileDialogRequest& request = ui->Records().front().file;
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filter, ProjectCommands::kOpenFilter);
    EXPECT_EQ(request.defaultExtension, "prj");
    EXPECT_EQ(doc.GetProjectPath(), dir / "P.prj");
    EXPECT_TRUE(doc.SaveProject());
    EXPECT_EQ(ReadFileText(notes), "my notes");

    // A damaged project: its own message only, the project stays.
    const std::string damaged = dir.Write("Damaged.prj", "x");
    ui->Clear();
    ui->QueueFile(damaged);
    doc.OpenProjectCommand();
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_TRUE(ui->LastMessage().starts_with("Error: The project file"));
    EXPECT_EQ(doc.GetProjectPath(), dir / "P.prj");

    // Capitals: a ".PRJ" copy opens as a project.
    fs::copy_file(dir / "P.prj", dir / "Upper.PRJ");
    ui->Clear();
    EXPECT_TRUE(doc.OpenProjectFile(dir / "Upper.PRJ", true));
    EXPECT_EQ(doc.GetProjectPath(), dir / "Upper.PRJ");
    EXPECT_TRUE(doc.IsMode(OpenMode::ProjectFile));

    // A package opens the archive beside it.
    ASSERT_TRUE(doc.OpenProjectFile(dir / "P.prx", true));
    EXPECT_EQ(doc.GetProjectPath(), dir / "P.prj");
    EXPECT_TRUE(doc.IsMode(OpenMode::Package));
}

// Opening an SCL file adds it to m_icdFiles and marks the project modified, while the project's
// name and path stay those of P.prj.
TEST_F(CommandsTest, AnSclFileIsAddedAsIedFileAndLeavesNameAndPath)
{
    MakeSavedProject("P");
    // ORVANTA_SOURCE_DIR is a compile-time path to the source tree, where the demo ICD file is
    // read from.
    const std::string icd = std::string(ORVANTA_SOURCE_DIR) + "/demo/DemoRelay.icd";
    ASSERT_TRUE(FileExists(icd));
    fs::copy_file(icd, dir / "Relay.ICD");
    ui->Clear();
    ui->QueueFile(dir / "Relay.ICD");
    doc.OpenProjectCommand();
    EXPECT_TRUE(ui->Messages().empty());
    ASSERT_EQ(doc.m_icdFiles.size(), 1u);
    EXPECT_EQ(doc.m_icdFiles.front()->path, dir / "Relay.ICD");
    EXPECT_EQ(doc.GetProjectPath(), dir / "P.prj");
    EXPECT_EQ(doc.GetProjectName(), "P.prj");
    EXPECT_TRUE(doc.IsModified());
}

// Exit only asks the views to close. Export runs the handler once one is set, and it is reported
// as available only when m_bCertificates is true.
TEST_F(CommandsTest, ExitExportAndCloseGoToTheirHandlers)
{
    doc.OnExit();
    EXPECT_EQ(views.calls, std::vector<std::string>{"close"});
    doc.OnExportConfiguration();  // no handler yet: nothing happens
    int exports = 0;
    doc.SetExportHandler([&] { ++exports; });
    doc.OnExportConfiguration();
    EXPECT_EQ(exports, 1);
    EXPECT_FALSE(doc.CanExportConfiguration());
    doc.m_bCertificates = true;
    EXPECT_TRUE(doc.CanExportConfiguration());

    const std::string temporary = dir.Write("scratch.tmp", "x");
    doc.m_temporaryFile = temporary;
    doc.SetModified(true);
    // Cancel at the close question keeps the frame open and the temporary file in place. No allows
    // closing and deletes the temporary file.
    ui->QueueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(doc.CanCloseFrame());
    EXPECT_TRUE(FileExists(temporary));
    ui->QueueAnswer(MsgAnswer::No);
    EXPECT_TRUE(doc.CanCloseFrame());
    EXPECT_FALSE(FileExists(temporary));
    // Both close attempts asked the question once each.
    EXPECT_TRUE(ui->Messages().size() == 2u);
}

// --- Diagnostics

namespace {


} // namespace

// The script sleeps, then writes its argument count beside itself. So "0\n" shows the program got
// no arguments and had finished before RunDiagnosticsProgram returned.
TEST_F(CommandsTest, DiagnosticsStartsTheProgramOfTheProgramFolderWithoutArgumentsAndWaits)
{
    const std::string program = dir.Write("bin/Gaugewick", "#!/bin/sh\nsleep 0.3\necho \"$#\" > \"$(dirname \"$0\")/ran\"\n");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    doc.m_programFolder = dir / "bin";
    int pumps = 0;
    // The pump runs while the program is awaited, and each call checks that input is still
    // switched off at that moment.
    doc.m_waitPump = [&] {
        ++pumps;
        EXPECT_EQ(views.calls.back(), "input off");
    };
    doc.RunDiagnosticsProgram();
    EXPECT_EQ(ReadFileText(dir / "bin/ran"), "0\n");  // ended before the command returned
    // More than one pump over the 0.3-second sleep shows the wait is polled repeatedly, not
    // blocked in a single call.
    EXPECT_GT(pumps, 1);
    EXPECT_EQ(views.calls, (std::vector<std::string>{"input off", "input on"}));

    // Missing: nothing shown, nothing disabled.
    views.calls.clear();
    // Without the program, nothing is shown and input is never toggled.
    doc.m_programFolder = dir / "nowhere";
    doc.RunDiagnosticsProgram();
    EXPECT_TRUE(ui->Records().empty());
    EXPECT_TRUE(views.calls.empty());
}

