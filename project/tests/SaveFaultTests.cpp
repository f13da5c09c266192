// Fails the Nth file step (write, rename, database copy, folder copy) of saving for N = 1, 2, ...
// until a run meets no fault. After every failed run the project's files are exactly the old ones
// and the user was told; the run without a fault leaves the new, consistent set.
#include "CMainDoc.h"
#include "CQorXml.h"
#include "FileFaults.h"
#include "Profile.h"
#include "ProjectDatabase.h"
#include "TestSupport.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Relative path -> bytes of every file below a folder; a package stands for the files it embeds
// ("P.prx:P.prj").
using Files = std::map<std::string, std::string>;

// The names whose bytes differ or that only one side has.
std::vector<std::string> Differences(const Files& a, const Files& b)
{
    // Names that are missing from b or differ in bytes come first in a's order, then the names
    // only b holds, so an empty result means the snapshots match exactly.
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a)
        if (!b.contains(name) || b.at(name) != bytes)
            names.push_back(name);
    for (const auto& [name, bytes] : b)
        if (!a.contains(name))
            names.push_back(name);
    return names;
}

// Every test starts from a project P saved once in the temporary folder, with its database and a
// certificate file under the P folder, and with the document unmodified.
class SaveFaults : public ::testing::Test {
protected:
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;

    void SetUp() override
    {
        doc.NewProject();
        doc.SetProjectPath(dir / "P.prj");
        doc.SetProjectName("P");
        doc.m_iedSlots[0]->state = SlotState::Configured;
        doc.m_iedSlots[0]->sclIedName = "IED1";
        {
            // The database object goes out of scope before the first save reads the file.
            ProjectDatabase database(dir / "P.db", ProjectDatabase::OpenMode::Create);
            ASSERT_TRUE(database.IsOpen());
            ASSERT_TRUE(database.CreateMappingTables().empty());
        }
        // A file in P's own folder lets Save As show that the whole folder is copied.
        dir.Write("P/usr/certstore/device.pem", "certificate");
        ASSERT_TRUE(doc.SaveProject()) << ui->LastMessage();
        // Clearing the UI keeps setup messages out of the fault checks.
        ui->Clear();
    }

    Files Snapshot() const
    {
        Files files;
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
            if (!entry.is_regular_file())
                continue;
            const std::string name = fs::relative(entry.path(), dir.Path()).string();
            // A package is replaced by the files it embeds, keyed as package:name, so its header,
            // which carries the save time, never makes two snapshots differ.
            if (entry.path().extension() != ".prx") {
                files[name] = ReadFileText(entry.path().string());
                continue;
            }
            TempDir unpacked;
            Dravken::Formats::CQorXml xml;
            EXPECT_TRUE(xml.Open(entry.path().string(), true) && xml.ExtractFileElements(unpacked.Path())) << name;
            for (const auto& embedded : fs::directory_iterator(unpacked.Path()))
                files[name + ":" + embedded.path().filename().string()] = ReadFileText(embedded.path().string());
        }
        return files;
    }

    // Runs the operation once per failing step; done checks the files of the run without a fault.
    void FailEachStep(const std::function<bool()>& operation, const std::function<void(const Files&)>& done)
    {
        const Files before = Snapshot();
        const std::string path = doc.GetProjectPath();
        // Each run faults one step later than the last. Failed runs must leave the files
        // unchanged, so every run starts from the same before state.
        for (int n = 1; n < 100; ++n) {
            int steps = 0;
            // The hook counts every file step and reports the nth as failing.
            auto previous = SetFileStepHook([&](FileStep) { return ++steps == n; });
            ui->Clear();
            const bool ok = operation();
            // The previous hook is restored before any check, so a failing assertion cannot leave
            // this one installed.
            SetFileStepHook(previous);
            // Fewer steps than n means no fault was injected. A run of k steps first passes at n =
            // k + 1, so n > 2 asks for at least two steps.
            if (steps < n) {
                EXPECT_TRUE(ok) << ui->LastMessage();
                EXPECT_GT(n, 2) << "too few file steps";
                done(Snapshot());
                return;
            }
            SCOPED_TRACE("file step " + std::to_string(n) + " of " + std::to_string(steps) + " failed");
            ASSERT_FALSE(ok) << "a failed step was taken for success";
            EXPECT_EQ(Differences(Snapshot(), before), std::vector<std::string>{});
            EXPECT_FALSE(ui->Messages().empty()) << "the user was not told";
            // A failed save keeps the document modified and its path unchanged.
            EXPECT_TRUE(doc.IsModified());
            EXPECT_EQ(doc.GetProjectPath(), path);
        }
        FAIL() << "the operation never ran without a fault";
    }
};

TEST_F(SaveFaults, SaveKeepsTheOldArchiveAndPackageOrWritesBoth)
{
    const Files old = Snapshot();
    doc.m_project.notes = "second version";
    doc.SetModified(true);
    FailEachStep([&] { return doc.SaveProject(); },
                 [&](const Files& files) {
                     EXPECT_NE(files.at("P.prj"), old.at("P.prj"));
                     // The package must embed exactly the new archive, while the untouched
                     // database stays as it was.
                     EXPECT_EQ(files.at("P.prx:P.prj"), files.at("P.prj"));
                     EXPECT_EQ(files.at("P.db"), old.at("P.db"));
                     EXPECT_FALSE(doc.IsModified());
                 });
}

TEST_F(SaveFaults, SaveAsLeavesNothingOfTheNewNameOrTheWholeProjectThere)
{
    const Files old = Snapshot();
    doc.SetModified(true);
    FailEachStep(
        [&] {
            // The file answer is queued inside the operation because FailEachStep clears the UI
            // before each run.
            ui->QueueFile(dir / "Q.prj");
            doc.SaveProjectAs();
            // SaveProjectAs returns no result, so success is read from the cancel flag.
            return !doc.m_bSaveAsCancelled;
        },
        [&](const Files& files) {
            EXPECT_EQ(doc.GetProjectPath(), dir / "Q.prj");
            EXPECT_EQ(files.at("Q.prx:Q.prj"), files.at("Q.prj"));
            EXPECT_TRUE(files.contains("Q.prx:Q.db"));
            EXPECT_TRUE(files.contains("Q.db"));
            EXPECT_EQ(files.at("Q/usr/certstore/device.pem"), "certificate");
            // Every file of the old project must stay byte for byte.
            for (const auto& [name, bytes] : old)
                EXPECT_EQ(files.at(name), bytes) << name;
        });
}

TEST_F(SaveFaults, PackageWritingKeepsThePreviousPackage)
{
    const Files old = Snapshot();
    {
        ProjectDatabase database(dir / "P.db", ProjectDatabase::OpenMode::Write);
        ASSERT_TRUE(database.IsOpen());
        // One new row makes the live database differ from the copy in the existing package.
        ASSERT_TRUE(database.Execute("INSERT INTO LDNAME (IEDname) VALUES ('IED1');"));
    }
    doc.SetModified(true);
    FailEachStep([&] { return doc.WriteProjectPackage(doc.GetProjectPath()); },
                 [&](const Files& files) {
                     // The package must keep the old archive and embed a copy of the changed
                     // database.
                     EXPECT_EQ(files.at("P.prx:P.prj"), old.at("P.prj"));
                     EXPECT_NE(files.at("P.prx:P.db"), old.at("P.prx:P.db"));
                 });
}

}  // namespace
