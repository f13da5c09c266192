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
    for (const char* name : {"Demo.prj", "Demo.prx", "DemoRelay.icd"})
        fs::copy_file(demoFolder + "/" + name, dir / name, fs::copy_options::overwrite_existing);
    CMainDoc doc;
    doc.ResetProject();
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
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(DemoProject, TheGeneratorWritesTheSameProject)
{
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir made, opened;
    fs::copy_file(std::string(ORVANTA_SOURCE_DIR) + "/demo/DemoRelay.icd", made / "DemoRelay.icd");
    ASSERT_EQ(RunTool({std::string(ORVANTA_BIN_DIR) + "/MakeDemoProject", made.Path()}), 0);
    ExpectDemoOpens(made.Path(), opened);
    EXPECT_NE(RunTool({std::string(ORVANTA_BIN_DIR) + "/MakeDemoProject", opened / "missing"}), 0);
}
