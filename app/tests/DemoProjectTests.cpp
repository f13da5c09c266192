/*
 * Checks the committed demo project and the MakeDemoProject tool against each other.
 * ExpectDemoOpens copies the three demo files into a temporary folder, opens Demo.prj through
 * CMainDoc, and checks the one configured IED slot and its ICD entry. The first two tests run it
 * on the demo folder and on the tool's output. The third runs the tool twice and requires
 * identical output that also matches demo/, comparing databases through sqlite3 dumps. The last
 * feeds the tool edited relay files and requires a failing exit with no project or database left
 * behind.
 */
#include "CMainDoc.h"
#include "FileHelpers.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Copies the demo's files as the run script does and opens Demo.prj from there.
void ExpectDemoOpens(const std::string& demoFolder, const TempDir& dir)
{
    // Only these three files are copied, so the Demo.db the generator also writes is absent, and
    // opening must still succeed without it.
    for (const char* name : {"Demo.prj", "Demo.prx", "DemoRelay.icd"})
        fs::copy_file(demoFolder + "/" + name, dir / name, fs::copy_options::overwrite_existing);
    CMainDoc doc;
    doc.ResetProject();
    // Passing true asks for a folder when needed; the scripted UI has no answers queued, so the
    // project must open without one.
    ASSERT_TRUE(doc.OpenProjectFile(dir / "Demo.prj", true));
    EXPECT_EQ(doc.GetProjectPath(), dir / "Demo.prj");
    EXPECT_EQ(doc.GetProjectName(), "Demo.prj");
    ASSERT_EQ(doc.CountDevices(DeviceKind::Ied), 1);
    const CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots.front();
    EXPECT_EQ(slot.sclIedName, "DemoRelay");
    EXPECT_EQ(slot.deviceName, "DemoRelay");
    EXPECT_EQ(slot.ipAddress, "192.168.0.21");
    EXPECT_EQ(slot.sclFilePath, dir / "DemoRelay.icd");  // found beside the project
    ASSERT_EQ(doc.m_icdFiles.size(), 1u);
    EXPECT_EQ(doc.m_icdFiles.front()->fileName, "DemoRelay.icd");
    EXPECT_FALSE(doc.IsModified());
}

} // namespace

TEST(DemoProject, TheCommittedDemoOpensWithItsRelayConfigured)
{
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    ExpectDemoOpens(std::string(ORVANTA_SOURCE_DIR) + "/demo", dir);
    // Opening the demo must raise no message box of any kind.
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(DemoProject, TheGeneratorWritesTheSameProject)
{
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir made, opened;
    fs::copy_file(std::string(ORVANTA_SOURCE_DIR) + "/demo/DemoRelay.icd", made / "DemoRelay.icd");
    // The tool takes the output folder as its one argument and reads the DemoRelay.icd placed
    // there beforehand; exit code 0 means success.
    ASSERT_EQ(RunTool({std::string(ORVANTA_BIN_DIR) + "/MakeDemoProject", made.Path()}), 0);
    ExpectDemoOpens(made.Path(), opened);
    // A folder that does not exist must give a nonzero exit.
    EXPECT_NE(RunTool({std::string(ORVANTA_BIN_DIR) + "/MakeDemoProject", opened / "missing"}), 0);
}

TEST(DemoProject, MakingTheDemoAgainGivesTheCommittedFiles)
{
    // The database comparison below goes through the sqlite3 command, so the whole test is skipped
    // without it.
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 is not installed";
    const std::string demo = std::string(ORVANTA_SOURCE_DIR) + "/demo";
    TempDir first, second;
    // Two independent runs in fresh folders: any difference between them means the output is not
    // reproducible from the same input.
    for (const TempDir* dir : {&first, &second}) {
        fs::copy_file(demo + "/DemoRelay.icd", *dir / "DemoRelay.icd");
        ASSERT_EQ(RunTool({std::string(ORVANTA_BIN_DIR) + "/MakeDemoProject", dir->Path()}), 0);
    }
    for (const char* name : {"/Demo.prj", "/Demo.prx", "/Demo.db"})
        EXPECT_TRUE(ReadFileText(first.Path() + name) == ReadFileText(second.Path() + name)) << name << " differs";
    // What the generator makes today is what demo/ holds; else run "MakeDemoProject demo".
    EXPECT_TRUE(ReadFileText(first / "Demo.prj") == ReadFileText(demo + "/Demo.prj")) << "demo/Demo.prj is stale";
    // Takes the text before the first "<File"; when that is absent, find gives npos and substr
    // returns the whole text. Only this header of the package is compared with demo/, while the
    // two fresh runs above compare the whole file.
    const auto header = [](const std::string& package) {
        const std::string text = ReadFileText(package);
        return text.substr(0, text.find("<File"));
    };
    EXPECT_EQ(header(first / "Demo.prx"), header(demo + "/Demo.prx"));
    std::string made, committed;
    // Databases are compared as sqlite3 .dump text rather than as bytes, so only schema and rows
    // must agree.
    ASSERT_EQ(RunTool({"sqlite3", first / "Demo.db", ".dump"}, &made), 0);
    ASSERT_EQ(RunTool({"sqlite3", demo + "/Demo.db", ".dump"}, &committed), 0);
    EXPECT_EQ(made, committed) << "demo/Demo.db is stale";
}

TEST(DemoProject, ARelayFileThatCannotGiveTheDemoMakesNone)
{
    const std::string icd = ReadFileText(std::string(ORVANTA_SOURCE_DIR) + "/demo/DemoRelay.icd");
    // Each case swaps one passage of the demo ICD: renaming ReportControl urcbMeasure leaves no
    // report of that name, and changing the control model value gives one the rules refuse.
    const struct {
        const char* what;
        const char* part;
        const char* by;
    } cases[] = {
        {"no report to drag", "ReportControl name=\"urcbMeasure\"", "ReportControl name=\"urcbOther\""},
        {"a control the rules refuse", "<Val>direct-with-normal-security</Val>", "<Val>status-only</Val>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string changed = icd;
        const std::size_t at = changed.find(c.part);
        // A passage that is not found would make the case test nothing, so the case stops here.
        ASSERT_NE(at, std::string::npos);
        dir.Write("DemoRelay.icd", changed.replace(at, std::string(c.part).size(), c.by));
        EXPECT_NE(RunTool({std::string(ORVANTA_BIN_DIR) + "/MakeDemoProject", dir.Path()}), 0);
        // A failed run must leave neither the project file nor the database behind.
        EXPECT_FALSE(fs::exists(dir / "Demo.prj"));
        EXPECT_FALSE(fs::exists(dir / "Demo.db"));
    }
}
