/*
 * Checks the main window's connection status and its handling of an unreadable configuration, all
 * against a module simulator. It also covers the diagnostics page's tree, text and spin panes with
 * their layout and focus order, the stored pane proportions, and the settings dialog. The fixture
 * shows a fresh window for each test. TearDown disconnects and destroys the window unless a test
 * already did so and set the pointer to null, then runs idle processing so the window is really
 * deleted. Dialogs are answered by ModalDriver scripts queued before the call that opens them, and
 * message boxes are captured by the scripted UI.
 */
#include "CChildWnd.h"
#include "CDiagTab.h"
#include "CDiagnosticTree.h"
#include "CSettings.h"
#include "CTagDatabase.h"
#include "ConnectDriver.h"
#include "GaugewickDlg.h"
#include "ModalDriver.h"
#include "ModulePort.h"
#include "ModuleSimulator.h"
#include "Profile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start()) << sim.Error();
        sim.SetConfiguration(ModuleSimulator::TagConfiguration());
        SetModulePort(sim.Port());
        GetSettings().SetTimeOut(5);
        window = new GaugewickDlg;
        window->Show();
    }
    void TearDown() override
    {
        if (window) {
            window->OnDisconnect();
            window->Destroy();
        }
        wxTheApp->ProcessIdle();
        SetModulePort(8000);
    }
    void ConnectTo(const std::string& address) { ConnectThroughDialogs(*window, address); }

    // The model index of the tree item with that text, -1 when there is none.
    static int FindItem(CDiagnosticTree& tree, const std::string& text)
    {
        // Searches the tree's model items rather than the widget and returns the first match; that
        // index is what SelectModelItem takes.
        const auto& items = tree.Model().Items();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].text == text)
                return static_cast<int>(i);
        return -1;
    }
    // Ten rounds of pending events and yields give the layout and focus changes, which arrive as
    // queued events, time to finish.
    static void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
    }

    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    ModuleSimulator sim{UniqueLoopbackAddress()};
    GaugewickDlg* window = nullptr;
};

TEST_F(MainWindowTest, ConnectShowsTheGreenStatusAndDisconnectTheGreyOne)
{
    EXPECT_EQ(window->StatusText(), "Not Connected");
    // Grey while offline; connecting turns it to the green 128, 255, 0.
    EXPECT_EQ(window->StatusColour(), wxColour(192, 192, 192));
    EXPECT_TRUE(window->OnlineMenuHolds(GaugewickDlg::IdConnect));
    EXPECT_FALSE(window->OnlineMenuHolds(GaugewickDlg::IdDisconnect));

    ConnectTo(sim.Address());
    EXPECT_TRUE(ui->Messages().empty()) << ui->LastMessage();
    EXPECT_EQ(window->StatusText(), "Connected to KVX38D-61850Z at " + sim.Address());
    EXPECT_EQ(window->StatusColour(), wxColour(128, 255, 0));
    EXPECT_TRUE(window->OnlineMenuHolds(GaugewickDlg::IdDisconnect));
    EXPECT_FALSE(window->OnlineMenuHolds(GaugewickDlg::IdConnect));
    // Connecting stores the address as the previous one and leaves ConnWarning/Disabled at 1.
    EXPECT_EQ(profile->GetString("AppData", "PrevIP"), sim.Address());
    EXPECT_EQ(profile->GetInt("ConnWarning", "Disabled", 0), 1);

    window->OnDisconnect();
    EXPECT_EQ(window->StatusText(), "Not Connected");
    EXPECT_EQ(window->StatusColour(), wxColour(192, 192, 192));
    EXPECT_TRUE(window->OnlineMenuHolds(GaugewickDlg::IdConnect));
}

TEST_F(MainWindowTest, UnreadableConfigurationIsReportedAndTheConnectionStays)
{
    // The configuration has an empty tag database element; the error is shown, but the status
    // stays green and no tags are loaded.
    sim.SetConfiguration("<?xml version=\"1.0\"?>\n<DeviceConfig><TagDB/></DeviceConfig>\n");
    ConnectTo(sim.Address());
    EXPECT_EQ(ui->LastMessage(), "Error: The module configuration could not be read (it has no tags section).");
    EXPECT_EQ(window->StatusColour(), wxColour(128, 255, 0));
    EXPECT_TRUE(GetTagDatabase()->ConfiguredTags().empty());
}

TEST_F(MainWindowTest, DiagnosticsPageShowsTheTreeAndTheValues)
{
    ConnectTo(sim.Address());
    CDiagTab* page = window->DiagnosticsPage();
    CDiagnosticTree* tree = page->Tree();
    EXPECT_EQ(page->TextPane()->GetValue(), "Connected");
    wxTreeItemId root = tree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    EXPECT_EQ(tree->GetItemText(root), "KVX38D-61850Z");
    // Four groups under the module node, the first being Backplane.
    EXPECT_EQ(tree->GetChildrenCount(root, false), 4u);
    wxTreeItemIdValue cookie;
    EXPECT_EQ(tree->GetItemText(tree->GetFirstChild(root, cookie)), "Backplane");

    int ied = FindItem(*tree, "IED Status");
    ASSERT_GE(ied, 0);
    tree->SelectModelItem(ied);
    wxString text = page->TextPane()->GetValue();
    EXPECT_TRUE(text.StartsWith("KVX38D-61850Z > MMSClient > IED Status      [Refresh Counter: 0]\n\n")) << text;
    EXPECT_NE(text.Find("IED0"), wxNOT_FOUND);
    EXPECT_TRUE(page->Spin()->IsShown());
    // Selecting IED Status shows the spin with a maximum of 2.
    EXPECT_EQ(page->Spin()->GetMax(), 2);

    // Resizing lays the page out without asking the module again.
    size_t requests = sim.Requests().size();
    // Request counts taken before and after each action show which actions talk to the module.
    window->SetSize(wxSize(700, 500));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(sim.Requests().size(), requests);
    // Coming back to the page reloads it.
    window->Pages()->SetSelection(1);
    // Switching to another page sends nothing; only returning to page 0 reloads it.
    EXPECT_EQ(sim.Requests().size(), requests);
    window->Pages()->SetSelection(0);
    EXPECT_GT(sim.Requests().size(), requests);
    EXPECT_EQ(page->TextPane()->GetValue(), "Connected");

    window->OnDisconnect();
    EXPECT_FALSE(tree->GetRootItem().IsOk());
    EXPECT_EQ(page->TextPane()->GetValue(), "");
}

TEST_F(MainWindowTest, DiagnosticsPanesHoldTheControlsAndPassTheFocusOn)
{
    ConnectTo(sim.Address());
    CDiagTab* page = window->DiagnosticsPage();
    int ied = FindItem(*page->Tree(), "IED Status");
    ASSERT_GE(ied, 0);
    page->Tree()->SelectModelItem(ied);
    ASSERT_TRUE(page->Spin()->IsShown());
    window->SetSize(wxSize(900, 560));
    Settle();

    // Each control fills its pane window; the spin keeps its own width.
    for (wxWindow* control : {static_cast<wxWindow*>(page->Tree()), static_cast<wxWindow*>(page->TextPane())}) {
        // Each of the tree and the text pane must exactly fill the client area of its CChildWnd
        // parent.
        auto* pane = dynamic_cast<CChildWnd*>(control->GetParent());
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(control->GetSize(), pane->GetClientSize());
    }
    auto* spinPane = dynamic_cast<CChildWnd*>(page->Spin()->GetParent());
    ASSERT_NE(spinPane, nullptr);
    EXPECT_EQ(page->Spin()->GetSize().GetHeight(), spinPane->GetClientSize().GetHeight());
    EXPECT_EQ(page->Spin()->GetSize().GetWidth(), page->Spin()->GetBestSize().GetWidth());
    // Less than half the pane's width shows the spin keeps its best width and is not stretched.
    EXPECT_LT(page->Spin()->GetSize().GetWidth(), spinPane->GetClientSize().GetWidth() / 2);
    auto* rightPane = dynamic_cast<CChildWnd*>(spinPane->GetParent());
    ASSERT_NE(rightPane, nullptr);
    EXPECT_EQ(page->TextPane()->GetParent()->GetParent(), rightPane);

    // Tab goes from control to control, never to an empty pane window.
    page->Tree()->SetFocus();
    Settle();
    std::vector<wxWindow*> visited;
    // Two forward navigations from the tree should reach the spin and then the text, skipping the
    // pane windows.
    for (int i = 0; i < 2; ++i) {
        wxWindow::FindFocus()->Navigate(wxNavigationKeyEvent::IsForward);
        Settle();
        visited.push_back(wxWindow::FindFocus());
    }
    EXPECT_EQ(visited, (std::vector<wxWindow*>{page->Spin(), page->TextPane()}));
}

TEST_F(MainWindowTest, DiagnosticsPaneWidthsAreKept)
{
    // 1130 is the total of 330 + 800 that the proportion check uses.
    window->SetSize(wxSize(1130, 600));
    for (int i = 0; i < 20; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    window->Destroy();
    window = nullptr;
    wxTheApp->ProcessIdle();   // top-level windows are deleted when idle
    // Destroying the window stored both pane widths; with the proportion 330 : 800, left / (left +
    // right) should be near 330 / 1130, about 0.29, within 0.05.
    int left = profile->GetInt("Diagnostic", "Left", 0);
    int right = profile->GetInt("Diagnostic", "Right", 0);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    // The stored proportion 330 : 800 was applied.
    EXPECT_NEAR(static_cast<double>(left) / (left + right), 330.0 / 1130, 0.05);
}

TEST_F(MainWindowTest, SettingsDialogStoresValidValuesAndCancelRestores)
{
    ModalDriver driver;
    driver.Then("Settings", [](wxDialog& d) {
        // Control 1002 takes the poll rate and 1001 the timeout, as the stored values show.
        ModalDriver::Type(d, 1002, "2000");
        ModalDriver::Type(d, 1001, "10");
        ModalDriver::Press(d, wxID_OK);
    });
    window->OnSettings();
    EXPECT_EQ(profile->GetInt("AppData", "PollRate", 0), 2000);
    EXPECT_EQ(profile->GetInt("AppData", "TimeOut", 0), 10);

    driver.Then("Settings", [](wxDialog& d) {
        // 50 is below the minimum of 200, so OK is refused with one message and Cancel leaves the
        // poll rate at 2000.
        ModalDriver::Type(d, 1002, "50");
        ModalDriver::Press(d, wxID_OK);   // refused: the dialog stays
        ModalDriver::Press(d, wxID_CANCEL);
    });
    window->OnSettings();
    EXPECT_EQ(ui->Messages(),
              std::vector<std::string>{"Poll Rate is out of permissible range (200 ms to 10000 ms)\n"});
    EXPECT_EQ(GetSettings().PollRate(), 2000);
    EXPECT_EQ(profile->GetInt("AppData", "PollRate", 0), 2000);
}

} // namespace
