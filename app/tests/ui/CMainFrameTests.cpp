/*
 * Tests the main frame built over a new project. Each fixture makes a CMainFrame on a CMainDoc and
 * later ends it with Destroy plus an idle pass, so the deferred deletion finishes before the
 * document and profile go away. ScopedScriptedUi supplies queued answers to questions and records
 * the messages shown, and ScopedMemoryProfile holds the settings the frame reads and writes. The
 * tests check the menu, toolbar and pane layout, command enabling through update-UI events, the
 * recent-file menu, the save question at close, the posted project-tree rebuild, the stored window
 * size and the network view's scroll bar.
 */
#include "CMainAppCore.h"
#include "CMainDoc.h"
#include "CMainFrame.h"
#include "CSplitterEx.h"
#include "Profile.h"
#include "ProjectTreePane.h"
#include "TestSupport.h"
#include "WindowPlacement.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace {

struct CMainFrameTest : testing::Test {
    CMainFrameTest()
    {
        document.NewProject();
        frame = new CMainFrame(document);
        frame->Show();
    }
    ~CMainFrameTest() override
    {
        // The weak reference is already null when a test has closed the frame, so Destroy is
        // skipped in that case.
        if (frame)
            frame->Destroy();
        // Destroy on a top-level window only schedules the deletion; the idle pass completes it
        // while the document still exists.
        wxTheApp->ProcessIdle();
    }
    // The menu labels of one menu of the menu bar, without mnemonics or accelerators.
    std::vector<std::string> MenuItems(const char* title) const
    {
        wxMenuBar* bar = frame->GetMenuBar();
        // The title is matched against the menu-bar labels, for example "File".
        wxMenu* menu = bar->GetMenu(bar->FindMenu(title));
        std::vector<std::string> items;
        for (const wxMenuItem* item : menu->GetMenuItems())
            items.push_back(item->IsSeparator() ? "-" : item->GetItemLabelText().utf8_string());
        return items;
    }
    // Enabled state that the frame's update handler gives the command; nothing set: "enabled".
    bool CommandEnabled(int id) const
    {
        // A handler that never calls Enable leaves GetSetEnabled false, and the command then
        // counts as enabled. A handler that calls Enable(false) gives false.
        wxUpdateUIEvent event(id);
        frame->ProcessWindowEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    }

    // Members are built in declaration order and destroyed in reverse. The scripted UI and the
    // profile therefore exist for the document's whole life.
    ScopedScriptedUi ui;
    ScopedMemoryProfile profile;
    CMainDoc document;
    // The weak reference becomes null when the frame is deleted, which lets the close test check
    // that the window is gone.
    wxWeakRef<CMainFrame> frame;
};

} // namespace

TEST_F(CMainFrameTest, ShowsTheMenusToolbarStatusBarDeviceViewAndTwoRowSplitter)
{
    EXPECT_EQ(frame->GetTitle().utf8_string(), "Dravken KVX38D-61850Z Configuration Manager");
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(bar->GetMenuLabelText(i).utf8_string(), (std::vector<std::string>{"File", "Edit", "View", "Help"})[i]);
    EXPECT_EQ(MenuItems("File"), (std::vector<std::string>{"New", "Open Project", "Save", "Save As...", "-",
                                                           "Export Configuration", "-", "Recent File", "-", "Exit"}));
    EXPECT_EQ(MenuItems("Edit"), (std::vector<std::string>{"Add IED", "Add Group"}));
    EXPECT_EQ(MenuItems("View"), (std::vector<std::string>{"Toolbars and Docking Windows", "Status Bar", "Split"}));
    EXPECT_EQ(MenuItems("Help"), (std::vector<std::string>{"About this Software ...", "Open Source"}));

    wxAuiPaneInfo& toolbar = frame->DockManager().GetPane("Standard");
    ASSERT_TRUE(toolbar.IsOk());
    EXPECT_TRUE(toolbar.IsToolbar() && toolbar.IsShown());
    wxAuiPaneInfo& deviceView = frame->DockManager().GetPane(frame->ProjectTree()->Window());
    ASSERT_TRUE(deviceView.IsOk());
    EXPECT_EQ(deviceView.caption.utf8_string(), "Device View");
    EXPECT_EQ(deviceView.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_TRUE(deviceView.IsShown());

    ASSERT_TRUE(frame->GetStatusBar());
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 4);
    CSplitterEx* splitter = frame->Splitter();
    ASSERT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(splitter->GetWindow1(), frame->NetworkView()->Window());
    EXPECT_EQ(splitter->GetWindow2(), frame->TagListPane()->Window());
    // The frame registers itself with the document as its IDocumentViews.
    EXPECT_EQ(document.GetViews(), static_cast<IDocumentViews*>(frame.get()));
}

TEST_F(CMainFrameTest, CommandsAreEnabledWhenTheirOperationExists)
{
    // No export is registered with the document: Export Configuration stays disabled, even with
    // mappings present.
    frame->GetProjectDocument().m_bMappings = true;
    EXPECT_FALSE(CommandEnabled(CMainFrame::ID_EXPORT_CONFIGURATION));
    // The two conditions must hold together: mappings alone give disabled, mappings plus a handler
    // give enabled, and a handler without mappings gives disabled again.
    frame->GetProjectDocument().SetExportHandler([] {});
    EXPECT_TRUE(CommandEnabled(CMainFrame::ID_EXPORT_CONFIGURATION));
    frame->GetProjectDocument().m_bMappings = false;
    EXPECT_FALSE(CommandEnabled(CMainFrame::ID_EXPORT_CONFIGURATION));
    // The handler is cleared so later checks do not depend on it.
    frame->GetProjectDocument().SetExportHandler(nullptr);

    for (const int id : {CMainFrame::ID_FILE_NEW, CMainFrame::ID_FILE_OPEN_PROJECT, CMainFrame::ID_FILE_SAVE_AS,
                         CMainFrame::ID_DIAGNOSTICS, CMainFrame::ID_APP_EXIT, CMainFrame::ID_FILE_SAVE,
                         CMainFrame::ID_ADD_IED, CMainFrame::ID_ADD_GROUP, CMainFrame::ID_APP_ABOUT,
                         CMainFrame::ID_OPEN_SOURCE})
        EXPECT_TRUE(CommandEnabled(id)) << id;

    // Save on a project without a file name only says so.
    wxCommandEvent save(wxEVT_MENU, CMainFrame::ID_FILE_SAVE);
    // The menu event is sent straight to the frame, as the menu would send it.
    frame->ProcessWindowEvent(save);
    EXPECT_TRUE(ui->Showed("Nothing to 'Save'")) << testing::PrintToString(ui->Messages());
}

TEST_F(CMainFrameTest, RecentFilesAreListedInTheFileMenu)
{
    CMainAppCore app;
    // The app core is a local object, so it is unregistered again at the end of the test.
    SetMainAppCore(&app);
    app.m_recentFiles.Add("/projects/b & c.prj");
    app.m_recentFiles.Add("/projects/a.prj");
    // Entries are numbered from the most recent Add, so a.prj is "1" and "b & c.prj" is "2". The
    // ampersand appears as written.
    frame->UpdateRecentFileMenu();
    EXPECT_EQ(MenuItems("File"), (std::vector<std::string>{"New", "Open Project", "Save", "Save As...", "-",
                                                           "Export Configuration", "-", "1 /projects/a.prj",
                                                           "2 /projects/b & c.prj", "-", "Exit"}));
    // An entry whose file is gone leaves the list and the menu.
    wxCommandEvent open(wxEVT_MENU, CMainFrame::ID_FILE_MRU_FIRST + 1);
    // MRU_FIRST + 1 is the second entry, "b & c.prj". After it is dropped, index 8 of the File
    // menu is the separator that used to follow entry 2.
    frame->ProcessWindowEvent(open);
    EXPECT_EQ(app.m_recentFiles.Entries(), std::vector<std::string>{"/projects/a.prj"});
    EXPECT_EQ(MenuItems("File")[8], "-");
    SetMainAppCore(nullptr);
}

TEST_F(CMainFrameTest, CancelAtTheSaveQuestionKeepsTheWindowAndNoEndsTheProgram)
{
    document.SetModified(true);
    ui->QueueAnswer(MsgAnswer::Cancel);
    // A cancelled close returns false. The idle pass shows that no deletion was scheduled.
    EXPECT_FALSE(frame->Close());
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(ui->LastMessage(), "  Do you want to save changes?");
    EXPECT_TRUE(document.IsModified());

    ui->QueueAnswer(MsgAnswer::No);
    // "No" closes without saving. After the idle pass the frame is deleted, the document has no
    // views and no IED slots, and the window placement has been written to the profile.
    EXPECT_TRUE(frame->Close());
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(frame);
    EXPECT_EQ(document.GetViews(), nullptr);
    EXPECT_TRUE(document.m_iedSlots.empty());
    EXPECT_TRUE(profile->Has("Workspace\\WindowPlacement", "width"));
}

TEST_F(CMainFrameTest, TheProjectTreeIsRebuiltThroughAPostedEvent)
{
    int rebuilds = 0;
    // Skip lets the frame's own handler still run after the count.
    frame->Bind(EVT_REBUILD_PROJECT_TREE, [&rebuilds](wxCommandEvent& event) {
        ++rebuilds;
        event.Skip();
    });
    // The rebuild is posted rather than run immediately, so the count stays at 0 until pending
    // events are processed.
    frame->RefreshProjectTree();
    EXPECT_EQ(rebuilds, 0);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(rebuilds, 1);
}

namespace {

// A frame made for a new project after a run that stored the given placement.
struct FrameWithStoredPlacement {
    explicit FrameWithStoredPlacement(const WindowPlacement::Rect& stored)
    {
        // The placement is stored before the frame is constructed, because the constructor reads
        // it. This frame is not shown until a test shows it.
        WindowPlacement{stored, false}.Store(*profile);
        document.NewProject();
        frame = new CMainFrame(document);
    }
    ~FrameWithStoredPlacement()
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    ScopedScriptedUi ui;
    ScopedMemoryProfile profile;
    CMainDoc document;
    CMainFrame* frame = nullptr;
};

} // namespace

TEST(CMainFrame, OpensWithTheStoredSize)
{
    FrameWithStoredPlacement f({40, 50, 800, 500});
    EXPECT_EQ(f.frame->GetSize(), wxSize(800, 500));
    // The core keeps the full normal rectangle, including position 40,50, not only the size.
    EXPECT_EQ(f.frame->Core().NormalRect(), (WindowPlacement::Rect{40, 50, 800, 500}));
}

TEST(MainFrameNetworkView, ScrollBarStandsRightAfterAProjectWithDevicesBelowTheFoldIsLoaded)
{
    CMainFrame::UseClassicScrollBars();
    // A frame low enough that the lower row of IED buttons (down to y 440) lies below the fold.
    FrameWithStoredPlacement f({40, 40, 900, 520});
    // The two IED slots are edited directly and the buttons are then rebuilt to match them.
    f.frame->Show();
    // As a load leaves the records: two configured IEDs, then the views are made to match.
    for (size_t i = 0; i < 2; ++i) {
        f.document.m_iedSlots[i]->state = SlotState::Configured;
        f.document.m_iedSlots[i]->deviceName = "IED" + std::to_string(i + 1);
    }
    f.frame->RebuildNetworkView();
    wxWindow* view = f.frame->NetworkView()->Window();
    // Until the layout has settled: the toolkit may show a bar for a moment and take it away.
    for (int i = 0; i < 300 && view->GetSize().y <= 100; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    for (int i = 0; i < 50; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    ASSERT_GT(view->GetSize().y, 100);
    // A height between 100 and 440 leaves part of the 440-pixel drawing hidden, so a vertical bar
    // is needed.
    EXPECT_LT(view->GetSize().y, 440);
    // The vertical bar takes its room, and its range reaches the bottom of the drawing.
    EXPECT_LT(view->GetClientSize().x, view->GetSize().x);
    EXPECT_GT(view->GetScrollRange(wxVERTICAL), view->GetScrollThumb(wxVERTICAL));
    EXPECT_EQ(view->GetVirtualSize().y, 440);
}
