/*
 * Tests the main frame's placement memory and its close and destroy sequence. WindowPlacement
 * stores the window rectangle and the maximised flag in the profile and fits them into a display
 * area. CMainFrameCore writes the placement on Close, asks about unsaved changes and removes
 * temporary files; on Destroying it stores column widths before clearing the project. A fake
 * window records those calls in order, together with the document's slot count at the moment of
 * each call.
 */
#include "CMainDoc.h"
#include "CMainFrameCore.h"
#include "FileHelpers.h"
#include "IMainFrameWindow.h"
#include "OrvantaProfile.h"
#include "Profile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using Rect = WindowPlacement::Rect;

// Records the calls of the close sequence in order, with what the document held at that moment.
class FakeFrameWindow : public IMainFrameWindow {
public:
    // Keeps a reference rather than a copy, so each recorded call shows the document as it is at
    // that moment.
    explicit FakeFrameWindow(const CMainDoc& document) : document_(document) {}
    std::vector<std::string> calls;
    void StoreColumnWidths() override
    {
        calls.push_back("widths with " + std::to_string(document_.m_iedSlots.size()) + " slots");
    }
    void SetMainTitle(const std::string& title) override { calls.push_back("title " + title); }

private:
    const CMainDoc& document_;
};

// Members are built in declaration order, so document exists before window and core take
// references to it; the constructor body then gives it a new project and a temporary file.
struct CMainFrameCoreTest : testing::Test {
    CMainFrameCoreTest()
    {
        document.NewProject();
        document.m_temporaryFile = temp.Write("pending.tmp", "x");
    }
    TempDir temp;
    ScopedScriptedUi ui;
    ScopedMemoryProfile profile;
    CMainDoc document;
    FakeFrameWindow window{document};
    CMainFrameCore core{document, window};
};

} // namespace

TEST(WindowPlacement, StoresPlainKeysAndRefusesIncompleteOrEmptyPlacements)
{
    MemoryProfile profile;
    // An empty profile gives no placement.
    EXPECT_FALSE(WindowPlacement::Load(profile));
    const WindowPlacement stored{{-8, 30, 900, 640}, true};
    stored.Store(profile);
    EXPECT_EQ(WindowPlacement::Load(profile), stored);
    EXPECT_EQ(profile.GetInt("Workspace\\WindowPlacement", "width", 0), 900);
    EXPECT_EQ(profile.GetInt("Workspace\\WindowPlacement", "maximised", -1), 1);

    // A zero height or a missing key makes Load refuse the whole placement.
    profile.WriteInt(WindowPlacement::kSection, "height", 0);
    EXPECT_FALSE(WindowPlacement::Load(profile));
    profile.WriteInt(WindowPlacement::kSection, "height", 640);
    profile.Remove(WindowPlacement::kSection, "x");
    EXPECT_FALSE(WindowPlacement::Load(profile));
}

// Worked case: {1200, 850, 800, 600} in the area {0, 24, 1280, 876} moves to x 1280 - 800 = 480
// and y 24 + 876 - 600 = 300. Sizes below 200 by 150 grow to that minimum.
TEST(WindowPlacement, FitsIntoTheDisplayArea)
{
    const Rect area{0, 24, 1280, 876};
    struct Case {
        const char* what;
        Rect stored;
        Rect fitted;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 800, 600}, {100, 100, 800, 600}},
        {"off the right and bottom moves back", {1200, 850, 800, 600}, {480, 300, 800, 600}},
        {"above the area moves down", {-50, 0, 800, 600}, {0, 24, 800, 600}},
        {"larger than the area shrinks to it", {-10, -10, 2000, 1500}, {0, 24, 1280, 876}},
        {"too small grows to the minimum", {10, 40, 20, 10}, {10, 40, 200, 150}},
        {"on another display far away comes back", {5000, 3000, 640, 480}, {640, 420, 640, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement({c.stored, false}).FittedInto(area).rect, c.fitted) << c.what;
    // When the area itself is smaller than the minimum size, the area wins: 120 by 100.
    EXPECT_EQ(WindowPlacement({{0, 0, 500, 400}, false}).FittedInto({0, 0, 120, 100}).rect, (Rect{0, 0, 120, 100}));
}

TEST_F(CMainFrameCoreTest, CancelAtTheSaveQuestionKeepsTheProgramAndItsFiles)
{
    document.SetModified(true);
    ui->QueueAnswer(MsgAnswer::Cancel);
    // Cancel makes Close return false and leaves the modified flag, the temporary file, the slots
    // and the window calls untouched.
    EXPECT_FALSE(core.Close(*profile));
    ASSERT_EQ(ui->Records().size(), 1u);
    EXPECT_EQ(ui->Records()[0].text, "  Do you want to save changes?");
    EXPECT_EQ(ui->Records()[0].caption, ProgramTitle());
    EXPECT_EQ(ui->Records()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(FileExists(temp / "pending.tmp"));
    EXPECT_FALSE(document.m_temporaryFile.empty());
    EXPECT_FALSE(document.m_iedSlots.empty());
    EXPECT_TRUE(window.calls.empty());
    // The placement is written before the question, whatever the answer.
    EXPECT_TRUE(WindowPlacement::Load(*profile));
}

TEST_F(CMainFrameCoreTest, ClosingAfterNoOrWithoutChangesDeletesTheTemporaryFiles)
{
    // Each pass writes the temporary file again, since the previous close deleted it, and clears
    // the UI so messages are counted per pass; the save question appears only when the document is
    // modified.
    for (const bool modified : {true, false}) {
        SCOPED_TRACE(modified ? "modified, answer No" : "unmodified");
        const std::string file = temp.Write("pending.tmp", "x");
        document.m_temporaryFile = file;
        document.m_addedIedFileNames = {"a.scd"};
        document.SetModified(modified);
        ui->Clear();
        ui->QueueAnswer(MsgAnswer::No);
        EXPECT_TRUE(core.Close(*profile));
        EXPECT_EQ(ui->Messages().size(), modified ? 1u : 0u);
        EXPECT_FALSE(document.IsModified());
        EXPECT_FALSE(FileExists(file));
        EXPECT_TRUE(document.m_temporaryFile.empty());
        EXPECT_TRUE(document.m_addedIedFileNames.empty());
    }
}

TEST_F(CMainFrameCoreTest, DestroyingStoresColumnWidthsBeforeTheProjectIsCleared)
{
    // The slot count in the first call shows the widths are stored while the new project's slots
    // still exist, before the title is reset and the lists are cleared.
    core.Destroying();
    EXPECT_EQ(window.calls, (std::vector<std::string>{
                                "widths with " + std::to_string(OrvantaProfile::MaxNoIec()) + " slots",
                                "title Dravken KVX38D-61850Z Configuration Manager"}));
    EXPECT_TRUE(document.m_iedSlots.empty());
    EXPECT_TRUE(document.m_plcDevices.empty());
    EXPECT_TRUE(document.m_tags.empty());
}

TEST_F(CMainFrameCoreTest, AMaximisedWindowReopensInItsRestoredSize)
{
    const Rect normal{120, 80, 900, 600};
    const Rect screen{0, 0, 1280, 900};
    core.NormalRectChanged(normal);
    // A zero rectangle is ignored, so the last real normal rectangle is kept and written on Close.
    core.NormalRectChanged({0, 0, 0, 0});
    EXPECT_EQ(core.NormalRect(), normal);
    EXPECT_TRUE(core.Close(*profile));

    FakeFrameWindow nextWindow{document};
    // A second core reading the same profile gets that rectangle back, not maximised, and takes it
    // as its normal rectangle.
    CMainFrameCore next(document, nextWindow);
    const auto placement = next.InitialPlacement(*profile, screen);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->rect, normal);
    EXPECT_FALSE(placement->maximised);
    EXPECT_EQ(next.NormalRect(), normal);
}

TEST_F(CMainFrameCoreTest, NoStoredPlacementOpensWithTheDefaultSize)
{
    // Without a stored placement there is no result, and the normal rectangle falls back to the
    // default size at the origin.
    EXPECT_FALSE(core.InitialPlacement(*profile, {0, 0, 1280, 900}));
    EXPECT_EQ(core.NormalRect(), (Rect{0, 0, CMainFrameCore::kDefaultWidth, CMainFrameCore::kDefaultHeight}));
}

TEST(CMainFrameCore, TheUserProfileFolderIsHome)
{
    const char* home = std::getenv("HOME");
    ASSERT_TRUE(home);
    EXPECT_EQ(CMainFrameCore::GetUserProfileDir(), home);
    EXPECT_FALSE(CMainFrameCore::GetProgramFolder().empty());
    // The program folder has no trailing slash, so callers join file names to it with "/".
    EXPECT_NE(CMainFrameCore::GetProgramFolder().back(), '/');
}
