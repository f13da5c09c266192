/*
 * Drives the main window's data monitor page and the tag view editor against a local module
 * simulator. It uses real widgets, synthetic events and scripted modal dialogs, plus the mouse and
 * keyboard simulator where drag handling is under test. Each fixture sets the process-wide
 * settings, module port, application folder and tag view table to per-test values in SetUp and
 * restores them in TearDown, because later tests read the same singletons. A test opens the window
 * with OpenWindow, connects through the connect dialogs and adds views through AddView, whose
 * editor script must be queued before the click opens the editor modally. The editor fixture skips
 * the main window: it loads the tag database, tests the module connection directly and shows a
 * non-modal editor.
 */
#include "AppFolder.h"
#include "CDataMonitorTab.h"
#include "CDiagnosticTcpClient.h"
#include "CDragTreeCtrl.h"
#include "CDropListBox.h"
#include "CEditTagView.h"
#include "CModuleConnection.h"
#include "CRetEdit.h"
#include "CSettings.h"
#include "CTagDatabase.h"
#include "CTagGridCtrl.h"
#include "CTagViewTreeCtrl.h"
#include "EditTagViewDriver.h"
#include "ConnectDriver.h"
#include "GaugewickDlg.h"
#include "ModalDriver.h"
#include "ModulePort.h"
#include "ModuleSimulator.h"
#include "Profile.h"
#include "TagViewTable.h"
#include "TestSupport.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

namespace {

// Collects the root's text followed by the texts of its direct children only, in tree order, so a
// test can compare the whole list of views in one vector; an empty tree gives an empty vector.
std::vector<wxString> TreeTexts(wxTreeCtrl* tree)
{
    std::vector<wxString> texts;
    wxTreeItemId root = tree->GetRootItem();
    if (!root.IsOk())
        return texts;
    texts.push_back(tree->GetItemText(root));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(root, cookie); child.IsOk(); child = tree->GetNextChild(root, cookie))
        texts.push_back(tree->GetItemText(child));
    return texts;
}

// Returns the labels of a context menu's items in order; a null menu gives an empty vector, so the
// result of MenuFor can be compared even when it yields nothing.
std::vector<wxString> MenuTexts(const wxMenu* menu)
{
    std::vector<wxString> texts;
    if (menu)
        for (const wxMenuItem* item : menu->GetMenuItems())
            texts.push_back(item->GetItemLabel());
    return texts;
}

class DataMonitorUiTest : public ::testing::Test {
protected:
    // The simulator must be running before its port is handed to SetModulePort; the short timeout
    // and a poll rate of 200 keep the lost-module and polling tests quick.
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start()) << sim.Error();
        sim.SetConfiguration(ModuleSimulator::TagConfiguration());
        // Changing values let the polling test wait until a cell shows a different value.
        sim.SetChangingValues(true);
        SetModulePort(sim.Port());
        SetAppFolder(folder.Path());
        GetSettings().SetTimeOut(1);
        GetSettings().SetPollRate(200);
        // The tag view table is global; clearing it keeps views from an earlier test out of the
        // tree.
        GetTagViewTable().clear();
    }
    void TearDown() override
    {
        // Disconnecting before Destroy stops polling while the page still exists; window is null
        // when a test has already destroyed it itself.
        if (window) {
            window->OnDisconnect();
            window->Destroy();
        }
        // Top-level windows are deleted only when idle, so this runs the deletion before the
        // singletons below are reset.
        wxTheApp->ProcessIdle();
        GetTagViewTable().clear();
        GetTagDatabase()->ClearConfiguredTags();
        GetDiagnosticTcpClient().Close();
        // Puts back the values other fixtures start from: timeout 5, poll rate 1000, no
        // application folder and port 8000.
        GetSettings().SetTimeOut(5);
        GetSettings().SetPollRate(1000);
        SetAppFolder("");
        SetModulePort(8000);
    }
    void OpenWindow()
    {
        // Once shown, the window is freed through Destroy and idle processing, never with delete.
        window = new GaugewickDlg;
        window->Show();
        page = window->DataMonitorPage();
        ASSERT_NE(page, nullptr);
        // The page registers itself as the global data monitor tab, and this checks that lookup.
        ASSERT_EQ(GetDataMonitorTab(), page);
    }
    void ConnectTo(const std::string& address) { ConnectThroughDialogs(*window, address); }
    // "Add TagView": the editor takes the group's tags and the name, then OK.
    void AddView(const wxString& group, const std::string& name)
    {
        ModalDriver driver;
        // The script is queued before the click because the editor runs modally inside
        // ProcessEvent; Done then confirms that a dialog with this title actually appeared and ran
        // the script.
        driver.Then("Edit TagView Table", [&](wxDialog& d) {
            auto& editor = dynamic_cast<CEditTagView&>(d);
            EXPECT_TRUE(DragToList(editor, group));
            // Types the view name into control 1001; OK then stores the view and closes the
            // editor.
            ModalDriver::Type(d, 1001, name);
            ModalDriver::Press(d, wxID_OK);
        });
        // The button event goes straight to the page's handler, so neither mouse nor focus is
        // involved.
        wxCommandEvent click(wxEVT_BUTTON, CDataMonitorTab::IdAddTagView);
        page->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(driver.Done());
    }

    // The in-memory profile lives as long as the fixture, so widths the window writes when it
    // closes can be read back.
    ScopedMemoryProfile profile;
    // Captures message boxes instead of showing them; tests read them through Messages, Records
    // and LastMessage.
    ScopedScriptedUi ui;
    TempDir folder;
    // Each fixture gets its own loopback address for its simulator.
    ModuleSimulator sim{UniqueLoopbackAddress()};
    GaugewickDlg* window = nullptr;
    CDataMonitorTab* page = nullptr;
};

TEST_F(DataMonitorUiTest, PageLaysOutTheGridFromTheProfileAndKeepsTheWidths)
{
    // Seeds bad widths: -5 for column 1, 0 for column 2 and 999999 for column 3. The checks below
    // show column 1 falling back to 270, column 2 staying hidden at 0 and column 3 replaced by
    // 134.
    profile->WriteInt("Layout", "ColumnWidth1", -5);
    profile->WriteInt("Layout", "ColumnWidth2", 0);
    profile->WriteInt("Layout", "ColumnWidth3", 999999);
    OpenWindow();
    // Page index 1 is the data monitor tab.
    window->Pages()->SetSelection(1);
    CTagGridCtrl* grid = page->Grid();
    EXPECT_EQ(window->Pages()->GetPageText(1), "Data Monitor");
    EXPECT_EQ(grid->GetColLabelSize(), 35);
    EXPECT_FALSE(grid->CanDragRowSize(0));
    EXPECT_EQ(grid->GetColSize(0), 32);
    EXPECT_EQ(grid->GetColSize(1), 270);
    EXPECT_EQ(grid->GetColSize(2), 0);
    EXPECT_EQ(grid->GetColSize(3), 134);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid->GetColLabelValue(c), (std::vector<wxString>{"Tag", "Tag Name", "Data Type", "Value"})[c]);
    EXPECT_EQ(TreeTexts(page->Tree()), std::vector<wxString>{"Tag Views"});
    EXPECT_EQ(page->AddButton()->GetLabel(), "Add TagView");
    // Left alone, the tree selects nothing by itself (which would tell the user to connect).
    Pump(300);
    EXPECT_FALSE(page->Tree()->GetSelection().IsOk());
    EXPECT_TRUE(ui->Records().empty()) << ui->LastMessage();

    // MenuFor(0) gives the root's menu, MenuFor(1) a view's menu, and -1 gives no menu at all.
    EXPECT_EQ(MenuTexts(page->MenuFor(0).get()), std::vector<wxString>{"Add TagView"});
    EXPECT_EQ(MenuTexts(page->MenuFor(1).get()), (std::vector<wxString>{"Edit", "Delete"}));
    EXPECT_EQ(page->MenuFor(-1), nullptr);

    // A width the user changes must be written back when the window closes.
    grid->SetColSize(1, 300);
    window->Destroy();
    window = nullptr;
    // Destroy only schedules the deletion; idle processing deletes the window, which unregisters
    // the page and saves the layout.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(GetDataMonitorTab(), nullptr);
    EXPECT_EQ(profile->GetInt("Layout", "ColumnWidth1", -1), 300);
    EXPECT_EQ(profile->GetInt("Layout", "ColumnWidth2", -1), 0);   // not written, as stored
    EXPECT_EQ(profile->GetInt("Layout", "ColumnWidth0", -1), 32);
    // The window's bounds are stored too; right beyond left means a non-empty rectangle was saved.
    EXPECT_GT(profile->GetInt("Layout", "right", -1), profile->GetInt("Layout", "left", -1));
}

TEST_F(DataMonitorUiTest, ColumnOfWidthZeroIsNotReopenedByDragging)
{
    // Held for the whole test because it sends real mouse input.
    InputLock inputLock;
    profile->WriteInt("Layout", "ColumnWidth2", 0);
    OpenWindow();
    window->Pages()->SetSelection(1);
    window->Raise();
    Pump(300);
    CTagGridCtrl* grid = page->Grid();
    ASSERT_EQ(grid->GetColSize(2), 0);
    // The border after "Tag Name", where the hidden column's border lies too, dragged to the right.
    wxWindow* labels = grid->GetGridColLabelWindow();
    // x is the width of column 0 plus column 1 minus 1, so 32 + 270 - 1 = 301 with these widths,
    // at mid-height of the 35-pixel labels. Column 2's right border lies at the same x because its
    // width is 0.
    wxPoint border = labels->ClientToScreen(wxPoint(grid->GetColSize(0) + grid->GetColSize(1) - 1, 17));
    wxUIActionSimulator mouse;
    mouse.MouseMove(border);
    Pump(100);
    mouse.MouseDown();
    Pump(100);
    // Five moves of 10 pixels, 50 in all, with pumping between them so the grid sees a drag rather
    // than a single jump.
    for (int step = 1; step <= 5; ++step) {
        mouse.MouseMove(border + wxPoint(10 * step, 0));
        Pump(40);
    }
    mouse.MouseUp();
    Pump(200);
    // The drag widens column 1 and does not reopen column 2.
    EXPECT_EQ(grid->GetColSize(2), 0);
    EXPECT_GT(grid->GetColSize(1), 270);
}

TEST_F(DataMonitorUiTest, AViewPollsExpandsAndEndsWithTheLostModule)
{
    OpenWindow();
    window->SetSize(wxSize(1000, 640));
    window->Pages()->SetSelection(1);
    ConnectTo(sim.Address());
    ASSERT_EQ(window->StatusText(), "Connected to KVX38D-61850Z at " + sim.Address());

    // Add while connected: the editor, then the tree lists the view.
    AddView("IED 1: IED1", "Feeder");
    EXPECT_TRUE(ui->Messages().empty()) << ui->LastMessage();
    ASSERT_EQ(TreeTexts(page->Tree()), (std::vector<wxString>{"Tag Views", "Feeder"}));
    AddView("IED 2: IED2", "Breaker");
    // The tree sorts views by name, so Breaker comes before Feeder even though it was added later.
    ASSERT_EQ(TreeTexts(page->Tree()), (std::vector<wxString>{"Tag Views", "Breaker", "Feeder"}));

    CTagGridCtrl* grid = page->Grid();
    // Selecting a view fills the grid with one row per tag and starts polling.
    page->Tree()->SelectItem(FindTreeItem(page->Tree(), "Feeder"));
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetCellValue(0, 1), "IED1$LD0$GGIO1$ST$Ind1");
    EXPECT_EQ(grid->GetCellValue(2, 1), "IED1$LD0$CSWI1$ST$Pos");

    // Expanded, its member rows show values that change at the poll rate.
    ASSERT_TRUE(grid->ClickTagName(0, 8));
    // Clicking at x 8 in row 0's tag name expands it: three rows become six, and row 2 now holds a
    // member of row 0's tag.
    ASSERT_EQ(grid->GetNumberRows(), 6);
    EXPECT_EQ(grid->GetCellValue(2, 1), "IED1$LD0$GGIO1$ST$Ind1.q");
    // The test waits for the first polled value, then for a later one that differs, which shows
    // the poll repeats.
    ASSERT_TRUE(PumpUntil([&] { return !grid->GetCellValue(2, 3).empty(); }));
    wxString first = grid->GetCellValue(2, 3);
    ASSERT_TRUE(PumpUntil([&] { return grid->GetCellValue(2, 3) != first; }));
    // Column 2 is the data type; setting it to Hex reformats the value at once, without waiting
    // for the next poll.
    grid->SetCellValue(2, 2, "Hex");
    EXPECT_TRUE(grid->GetCellValue(2, 3).StartsWith("0x")) << grid->GetCellValue(2, 3);
    ShowForAWhile(window);

    // The module goes silent: after the third tick the box, then the disconnection.
    sim.SilenceFrom("testconnection", 1);
    // The simulator stops answering connection tests; the 20000 bound covers the ticks and the
    // timeout before the window gives up.
    ASSERT_TRUE(PumpUntil([&] { return window->StatusText() == "Not Connected"; }, 20000));
    // Further pumping gives any second error box a chance to appear, so the check below proves
    // that exactly one was shown.
    Pump(300);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Error: Connection failed.\n"});
    // Losing the module empties the tree below the root and clears the grid, and polling stops.
    EXPECT_EQ(TreeTexts(page->Tree()), std::vector<wxString>{"Tag Views"});
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_FALSE(page->Model().Polling());

    // Connected again: no views.
    sim.SilenceFrom("testconnection", 0);
    // Reconnecting brings no views back, because the table was emptied when the module was lost.
    ConnectTo(sim.Address());
    ASSERT_EQ(window->StatusText(), "Connected to KVX38D-61850Z at " + sim.Address());
    EXPECT_EQ(TreeTexts(page->Tree()), std::vector<wxString>{"Tag Views"});
    EXPECT_TRUE(GetTagViewTable().empty());
}

TEST_F(DataMonitorUiTest, SelectionsAndMenuCommandsOfTheTree)
{
    OpenWindow();
    window->Pages()->SetSelection(1);
    // Not connected: Add tells the user and opens nothing.
    wxCommandEvent add(wxEVT_MENU, CDataMonitorTab::IdAddTagViewMenu);
    page->GetEventHandler()->ProcessEvent(add);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Please connect to Module first to add TagView Table."});
    // Clearing the captured messages keeps this one out of the checks that follow.
    ui->Clear();

    ConnectTo(sim.Address());
    AddView("IED 1: IED1", "b");
    AddView("IED 2: IED2", "Z");
    // Uppercase Z sorts before lowercase b, so views are ordered by character value rather than
    // ignoring case.
    EXPECT_EQ(TreeTexts(page->Tree()), (std::vector<wxString>{"Tag Views", "Z", "b"}));
    page->Tree()->SelectItem(FindTreeItem(page->Tree(), "b"));
    EXPECT_EQ(page->Grid()->GetNumberRows(), 3);
    EXPECT_TRUE(page->Model().Polling());

    // Edit from the menu: the editor opens on the view; it is renamed.
    ModalDriver driver;
    driver.Then("Edit TagView Table", [](wxDialog& d) {
        auto& editor = dynamic_cast<CEditTagView&>(d);
        EXPECT_EQ(editor.NameEdit()->GetValue(), "b");
        EXPECT_EQ(editor.List()->GetItemCount(), 3);
        EXPECT_EQ(editor.List()->GetItemText(0, 1), "DPS_1");
        EXPECT_EQ(editor.FormTitle(), "TagView Form (Edit)");
        ModalDriver::Type(d, 1001, "c");
        ModalDriver::Press(d, wxID_OK);
    });
    wxCommandEvent edit(wxEVT_MENU, CDataMonitorTab::IdEditTagView);
    page->GetEventHandler()->ProcessEvent(edit);
    EXPECT_EQ(TreeTexts(page->Tree()), (std::vector<wxString>{"Tag Views", "Z", "c"}));
    // Renaming clears the selection, which empties the grid and stops polling.
    EXPECT_FALSE(page->Tree()->GetSelection().IsOk());
    EXPECT_EQ(page->Grid()->GetNumberRows(), 0);
    EXPECT_FALSE(page->Model().Polling());

    // Delete from the menu: nothing asked, the grid empties.
    page->Tree()->SelectItem(FindTreeItem(page->Tree(), "Z"));
    // View Z was built from IED 2's group, which holds a single tag.
    ASSERT_EQ(page->Grid()->GetNumberRows(), 1);
    wxCommandEvent remove(wxEVT_MENU, CDataMonitorTab::IdDeleteTagView);
    page->GetEventHandler()->ProcessEvent(remove);
    EXPECT_EQ(TreeTexts(page->Tree()), (std::vector<wxString>{"Tag Views", "c"}));
    EXPECT_EQ(page->Grid()->GetNumberRows(), 0);
    EXPECT_TRUE(ui->Messages().empty()) << ui->LastMessage();

    // Selecting the root stops the poll.
    page->Tree()->SelectItem(FindTreeItem(page->Tree(), "c"));
    // ASSERT makes sure polling is running, so the stop below can only come from selecting the
    // root.
    ASSERT_TRUE(page->Model().Polling());
    page->Tree()->SelectItem(page->Tree()->GetRootItem());
    EXPECT_FALSE(page->Model().Polling());
    EXPECT_EQ(page->Grid()->GetNumberRows(), 0);
}

// The editor on its own, driven with the mouse and the keyboard.
class EditTagViewUiTest : public DataMonitorUiTest {
protected:
    void SetUp() override
    {
        // Instead of going through the connect dialogs, the tag database is loaded and the module
        // connection is tested directly; the editor builds its tree from the loaded tags.
        DataMonitorUiTest::SetUp();
        GetDiagnosticTcpClient().SetHost(sim.Address());
        GetTagDatabase()->ClearConfiguredTags();
        // Load returns 0 on success, as asserted here.
        ASSERT_EQ(GetTagDatabase()->Load(sim.Address().c_str()), 0);
        GetModuleConnection().SetAddress(sim.Address());
        ASSERT_TRUE(GetModuleConnection().TestConnection());
        // A non-modal editor with no parent, opened for a new view.
        editor = new CEditTagView(nullptr, false, "", "TagView Form (New)");
        editor->Show();
        editor->Raise();
        Pump(300);
    }
    void TearDown() override
    {
        // The editor is destroyed before the base TearDown clears the tag database it shows.
        editor->Destroy();
        Pump(50);
        // Releases the module connection record if one is still registered.
        if (CModuleConnection* record = FindModuleConnection())
            record->Release();
        DataMonitorUiTest::TearDown();
    }
    // Presses the left button on the item, moves in steps to the point and releases it there.
    static void MouseDrag(wxTreeCtrl* tree, const wxTreeItemId& item, wxPoint to)
    {
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        // The drag starts at the centre of the item's text rectangle, converted to screen
        // coordinates.
        wxPoint from = tree->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        wxUIActionSimulator mouse;
        mouse.MouseMove(from);
        Pump(50);
        mouse.MouseDown();
        Pump(50);
        for (int step = 1; step <= 10; ++step) {
            // Ten evenly spaced moves; step 5 lies halfway between from and to.
            mouse.MouseMove(from + (to - from) * step / 10);
            Pump(30);
        }
        mouse.MouseUp();
        Pump(200);
    }

    CEditTagView* editor = nullptr;
    // Held for each editor test, since all of them can send real mouse and keyboard input.
    InputLock inputLock;
};

TEST_F(EditTagViewUiTest, TagsAreDraggedWithTheMouseAndRemovedWithDelete)
{
    EXPECT_EQ(editor->GetTitle(), "Edit TagView Table");
    EXPECT_EQ(editor->List()->GetColumnCount(), 2);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
    ASSERT_TRUE(editor->List()->GetColumn(0, column));
    EXPECT_EQ(column.GetText(), "TagName");
    EXPECT_EQ(column.GetWidth(), 270);
    ASSERT_TRUE(editor->List()->GetColumn(1, column));
    EXPECT_EQ(column.GetText(), "DataType");
    EXPECT_EQ(column.GetWidth(), 205);
    CDragTreeCtrl* tree = editor->Tree();
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Configured Tags");
    EXPECT_TRUE(tree->IsExpanded(tree->GetRootItem()));
    EXPECT_TRUE(FindTreeItem(tree, "IED 1: IED1").IsOk());
    EXPECT_TRUE(FindTreeItem(tree, "IED 2: IED2").IsOk());
    EXPECT_TRUE(FindTreeItem(tree, "IED 3: IED1").IsOk());   // a second run of IED1
    EXPECT_FALSE(FindTreeItem(tree, "Int1").IsOk());           // no group

    // A group dragged with the mouse onto the list.
    wxPoint listMiddle = editor->List()->GetScreenRect().GetPosition() + wxPoint(80, 80);
    // 80 by 80 pixels into the list's screen rectangle lands inside the list.
    MouseDrag(tree, FindTreeItem(tree, "IED 1: IED1"), listMiddle);
    // Dropping a group adds every one of its tags, and IED 1 has three.
    ASSERT_EQ(editor->List()->GetItemCount(), 3) << "the drop did not reach the list";
    EXPECT_EQ(editor->List()->GetItemText(1, 0), "IED1$LD0$MMXU1$MX$A");
    EXPECT_EQ(editor->List()->GetItemText(1, 1), "MV_1");

    // A tag released over the tree, then a click on the list: nothing is added.
    tree->Expand(FindTreeItem(tree, "IED 2: IED2"));
    Pump(100);
    wxTreeItemId tag = FindTreeItem(tree, "IED2$LD0$XCBR1$ST$Pos");
    // Released 20 pixels in from the tree's bottom-left corner, so the drop falls on the tree
    // itself.
    MouseDrag(tree, tag, tree->GetScreenRect().GetPosition() + wxPoint(20, tree->GetSize().y - 20));
    // The click afterwards must not drop the tag that was dragged; the drag set ends empty.
    ClickInto(editor->List(), wxPoint(80, 80));
    EXPECT_EQ(editor->List()->GetItemCount(), 3);
    EXPECT_TRUE(editor->Model().DragSet().empty());

    // The name takes identifier characters only, at most 25.
    ClickInto(editor->NameEdit());
    // Disallowed characters are dropped as they are typed, so "a-b c" becomes "abc".
    Type("a-b c");
    EXPECT_EQ(editor->NameEdit()->GetValue(), "abc");
    // 3 characters already present plus 27 typed would make 30, and the field stops at 25.
    Type("defghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(editor->NameEdit()->GetValue().length(), 25u);
    ShowForAWhile(editor);

    // The right click offers "D&elete" on a row only.
    EXPECT_TRUE(editor->List()->OnRow(wxPoint(20, 5)));
    EXPECT_FALSE(editor->List()->OnRow(wxPoint(20, 300)));

    // Delete removes the selected rows after the question.
    editor->List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    editor->List()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    editor->List()->SetFocus();
    Pump(100);
    PressKey(WXK_DELETE);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{
                                  "This action will delete the selected tags. Tag Mapping will be updated. Continue?"});
    ASSERT_EQ(editor->List()->GetItemCount(), 1);
    EXPECT_EQ(editor->List()->GetItemText(0, 0), "IED1$LD0$MMXU1$MX$A");

    // OK stores the view under the typed name (the dialog is not modal here: the model's OK).
    EXPECT_EQ(editor->Model().OnOK("Feeder"), CEditTagViewModel::OkResult::Stored);
    EXPECT_TRUE(editor->Accepted());
    ASSERT_EQ(GetTagViewTable().count("Feeder"), 1u);
    EXPECT_EQ(GetTagViewTable()["Feeder"].size(), 1u);
}

} // namespace
