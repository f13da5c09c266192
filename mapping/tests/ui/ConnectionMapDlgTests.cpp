/*
 * Tests the connection map dialog on a project whose two IEDs each carry five mapped rows, from
 * which the document builds the source tag list the dialog shows. Tags move from the source list
 * into the document's tag lists by button presses sent straight to the dialog, by simulated mouse
 * drags, or by DropAt with a screen point. The ConnectionMapUi fixture builds the project in SetUp
 * and destroys whatever dialog the dialog pointer holds in TearDown, so a test that destroys its
 * own dialog must reopen one or set the pointer to null. Checks cover columns, row colours,
 * sorting, the redirect message, page buttons, per-connection byte layout, and placements kept
 * across a save and reopen.
 */
#include "CAOPPLCMapDlg.h"
#include "CEIPMapListCtrl.h"
#include "CEIPMapTabCtrl.h"
#include "CImageButton.h"
#include "CMainDoc.h"
#include "CTQVTagsList.h"
#include "RecordingViews.h"
#include "ScriptedUiServices.h"
#include "TestSupport.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <wx/stattext.h>
#include <wx/uiaction.h>

namespace {

// Two IEDs whose slots carry mapped rows, as project files of the original program do.
void MappedSlots(CMainDoc& doc)
{
    // Slots 0 and 1 become Bay1 and Bay2 with five rows each, ten in all; the counts of 10, 9 and
    // 8 source rows in the tests come from this. Only the PosOper row of each bay is marked W.
    for (int i = 0; i < 2; ++i) {
        CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[static_cast<size_t>(i)];
        slot.state = SlotState::Configured;
        slot.deviceName = slot.sclIedName = "Bay" + std::to_string(i + 1);
        const std::string ied = slot.deviceName;
        slot.mappedRows = {{ied + "LD0/GGIO1$ST$Ind1$stVal", ied + "_Ind1", "BOOLEAN", "R"},
                           {ied + "LD0/MMXU1$MX$TotW$mag$f", ied + "_TotW", "FLOAT32", "R"},
                           {ied + "LD0/CSWI1$CO$Pos$Oper$ctlVal", ied + "_PosOper", "BOOLEAN", "W"},
                           {ied + "LD0/LLN0$GO$GOOSE1$Ind", ied + "_GooseInd", "BOOLEAN", "R"},
                           {ied + "LD0/LLN0$DC$NamPlt$vendor", ied + "_Vendor", "VisString255", "R"}};
    }
}

// The event goes to the dialog's own handler, so a button works without the dialog being shown or
// clicked.
void Press(CAOPPLCMapDlg& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    dialog.GetEventHandler()->ProcessEvent(event);
}

// Returns -1 when no row's first column matches, which the tests check with ASSERT_GE before using
// the row.
int FindRow(const CGridListCtrlEx& list, const std::string& name)
{
    for (int row = 0; row < list.Model().RowCount(); ++row) {
        if (list.Model().CellText(row, 0) == name)
            return row;
    }
    return -1;
}

wxColour Background(CGridListCtrlEx& list, int row)
{
    // The cell attribute is reference-counted and is released with DecRef once its colour is read;
    // a cell without a background gives an invalid wxColour.
    wxGridCellAttr* attr = list.CellAttr(row, 0);
    const wxColour colour = attr->HasBackgroundColour() ? attr->GetBackgroundColour() : wxColour();
    attr->DecRef();
    return colour;
}

void ClickHeader(CGridListCtrlEx& list, int column)
{
    // Row -1 with a column makes the label click land on that column's header.
    wxGridEvent event(list.GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, &list, -1, column);
    list.GetEventHandler()->ProcessEvent(event);
}

wxPoint RowOnScreen(CGridListCtrlEx& list, int row)
{
    const wxRect rect = list.CellToRect(row, 0);
    // The cell centre is moved from grid to scrolled client coordinates and then to the screen, so
    // the simulator hits the row even when the list is scrolled.
    const wxPoint client = list.CalcScrolledPosition(rect.GetPosition()) + wxPoint(rect.width / 2, rect.height / 2);
    return list.GetGridWindow()->ClientToScreen(client);
}

// Presses the button on a row and moves the pointer in small steps, as a hand does, until a
// drag runs; the button is still down.
bool StartDrag(wxUIActionSimulator& sim, CEIPMapListCtrl& list, int row, wxPoint to)
{
    const wxPoint from = RowOnScreen(list, row);
    sim.MouseMove(from);
    Pump(50);
    sim.MouseDown();
    Pump(50);
    // Ten even steps with integer division: from (0, 0) to (100, 50), step 3 is at (30, 15) and
    // step 10 reaches the target.
    for (int i = 1; i <= 10; ++i) {
        sim.MouseMove(from + wxPoint((to.x - from.x) * i / 10, (to.y - from.y) * i / 10));
        Pump(30);
    }
    // False when the list never reports a drag; the button is left down either way, so the caller
    // releases it.
    return PumpUntil([&] { return list.IsDragging(); });
}

// A two-IED project whose source tag list holds the mapped rows.
class ConnectionMapUi : public testing::Test {
protected:
    void SetUp() override
    {
        views.currentId = 1066;
        doc.NewProject();
        // With model 2 the dialog reports a two-port gateway and enables the page buttons, as
        // later tests check.
        doc.m_project.gatewayModel = 2;
        doc.SetViews(&views);
        MappedSlots(doc);
        // Built after the slots get their rows, so the source list holds all ten tags.
        doc.BuildSourceTagList();
    }
    void TearDown() override
    {
        if (dialog) {
            // Pump after Destroy lets the pending deletion run before the views are detached from
            // the document.
            dialog->Destroy();
            Pump();
        }
        doc.SetViews(nullptr);
    }
    CAOPPLCMapDlg& Open()
    {
        dialog = new CAOPPLCMapDlg(nullptr, doc);
        return *dialog;
    }

    ScopedScriptedUi ui;
    RecordingViews views;
    CMainDoc doc;
    CAOPPLCMapDlg* dialog = nullptr;
};

} // namespace

TEST_F(ConnectionMapUi, ListsShowTheirColumnsAndRowsTakeTheirCategoryColour)
{
    // SetUp has already built the source list, so it is rebuilt to take in this extra row with its
    // prefixed path.
    doc.m_iedSlots[0]->mappedRows.push_back({"BR/brcbMeasure:Bay1LD0/MMXU1$MX$Hz$mag$f", "Bay1_Hz", "FLOAT32", "R"});
    doc.BuildSourceTagList();
    CAOPPLCMapDlg& dlg = Open();
    struct Expected {
        CGridListCtrlEx* list;
        std::vector<std::pair<std::string, int>> columns;
    };
    const Expected lists[] = {
        {dlg.SourceList(), {{"Name", 250}, {"Type", 75}}},
        {dlg.TabList(0), {{"Tag Name", 276}, {"Start Addr", 68}, {"Bytes", 65}}},
        {dlg.TabList(1), {{"Tag Name", 276}, {"Start Addr", 68}, {"Bytes", 65}}},
        {dlg.TabList(2), {{"Tag Name", 225}, {"Access", 45}, {"Attrib", 45}, {"Index", 45}, {"Bytes", 45}}},
    };
    for (const Expected& expected : lists) {
        ASSERT_EQ(expected.list->Model().ColumnCount(), static_cast<int>(expected.columns.size()));
        for (size_t column = 0; column < expected.columns.size(); ++column) {
            EXPECT_EQ(expected.list->Model().ColumnHeading(static_cast<int>(column)), expected.columns[column].first);
            // Widths are checked as minimums, so a wider column still passes.
            EXPECT_GE(expected.list->Model().ColumnWidth(static_cast<int>(column)), expected.columns[column].second);
        }
    }

    CEIPMapListCtrl& source = *dlg.SourceList();
    const std::pair<const char*, wxColour> colours[] = {
        {"Bay1_GooseInd", wxColour(226, 173, 237)}, {"Bay1_Hz", wxColour(210, 180, 140)},
        {"Bay1_Ind1", wxColour(255, 255, 204)},
        {"Bay1_PosOper", wxColour(140, 210, 250)},  {"Bay1_Vendor", wxColour(245, 200, 150)},
    };
    for (const auto& [name, colour] : colours) {
        const int row = FindRow(source, name);
        ASSERT_GE(row, 0) << name;
        EXPECT_EQ(Background(source, row), colour) << name;
        wxString tip;
        // Source rows have neither a tooltip nor an editor.
        EXPECT_FALSE(source.GetCellTooltipText(row, 0, tip));
        EXPECT_EQ(source.EditCell(row, 0), nullptr);
    }

    // Auto-assign first so that the MSGs tab, selected next, has rows to check.
    Press(dlg, CAOPPLCMapDlg::kAutoAssign);
    dlg.Tabs()->SetSelection(2);
    Pump();
    CGridListCtrlEx& messages = *dlg.TabList(2);
    // A 102-byte message tag is grey in the MSGs list; the built-in rows keep the list's colours.
    EXPECT_EQ(Background(messages, FindRow(messages, "Bay1_Vendor")), wxColour(150, 150, 150));
    const int status = FindRow(messages, "Module_Driver_Status");
    ASSERT_GE(status, 0);
    wxColour text, back;
    // GetRowBackColor returning false means the built-in row sets no colour of its own.
    EXPECT_FALSE(messages.GetRowBackColor(status, 0, text, back));
    ShowForAWhile(&dlg);
}

TEST_F(ConnectionMapUi, OnlyTheSourceListSortsByHeaderAndAssignTakesTheRowsShown)
{
    CAOPPLCMapDlg& dlg = Open();
    Press(dlg, CAOPPLCMapDlg::kAutoAssign);
    CGridListCtrlEx& inputs = *dlg.TabList(0);
    ASSERT_GE(inputs.Model().RowCount(), 2);
    std::vector<std::string> before;
    for (int row = 0; row < inputs.Model().RowCount(); ++row)
        before.push_back(inputs.Model().CellText(row, 0));
    // Clicking column 0 twice and columns 1 and 2 once each leaves the INPUTs list unsorted and in
    // its old order.
    for (int column : {0, 0, 1, 2}) {
        ClickHeader(inputs, column);
        EXPECT_EQ(inputs.Model().SortColumn(), -1);
    }
    for (int row = 0; row < inputs.Model().RowCount(); ++row)
        EXPECT_EQ(inputs.Model().CellText(row, 0), before[static_cast<size_t>(row)]);

    // Back to an empty run: the source list sorted downwards, its first row assigned.
    dialog->OnCancel();
    // The first dialog is destroyed here and Open below replaces the fixture's pointer, so
    // TearDown destroys only the second.
    dialog->Destroy();
    Pump();
    CAOPPLCMapDlg& again = Open();
    CEIPMapListCtrl& source = *again.SourceList();
    ClickHeader(source, 0);
    // A second click on the same header reverses the order: sorted by name descending, Bay2_Vendor
    // comes first.
    ClickHeader(source, 0);
    EXPECT_EQ(source.Model().SortColumn(), 0);
    ASSERT_FALSE(source.Model().SortAscending());
    const std::string first = source.Model().CellText(0, 0);
    EXPECT_EQ(first, "Bay2_Vendor");
    source.Model().SelectOnly(0);
    again.Tabs()->SetSelection(2);
    Pump();
    // With the MSGs tab selected, Assign puts the one selected tag into Class3Msgs, leaving nine
    // source rows.
    Press(again, CAOPPLCMapDlg::kAssign);
    EXPECT_TRUE(doc.TagList(TagListId::Class3Msgs)->ContainsTag(first));
    EXPECT_EQ(doc.TagList(TagListId::Class3Msgs)->GetCount(), 1);
    EXPECT_EQ(FindRow(source, first), -1);
    EXPECT_EQ(source.Model().RowCount(), 9);
    // After Bay2_Vendor leaves, the descending order puts Bay2_TotW at the top.
    EXPECT_EQ(source.Model().CellText(0, 0), "Bay2_TotW") << "the list stays sorted";
}

// Records what a list showed when a message box came up.
class WatchingUi : public ScriptedUiServices {
public:
    std::function<void()> watch;
    MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override
    {
        // watch runs before the box is answered, so it sees the dialog as it stood when the
        // message came up.
        if (watch)
            watch();
        return ScriptedUiServices::MessageBox(text, caption, buttons, icon);
    }
};

TEST_F(ConnectionMapUi, RedirectMessageComesWhenTheListsShowThePlacement)
{
    auto watching = std::make_shared<WatchingUi>();
    // SetUiServices returns the services it replaces, which are put back at the end of the test.
    const std::shared_ptr<UiServices> previous = SetUiServices(watching);
    CAOPPLCMapDlg& dlg = Open();
    CEIPMapListCtrl& source = *dlg.SourceList();
    const int write = FindRow(source, "Bay1_PosOper");
    ASSERT_GE(write, 0);
    source.Model().SelectOnly(write);
    int sourceRows = -1;
    // Set only after the selection, so the recorded count is taken when the message appears.
    watching->watch = [&] { sourceRows = source.Model().RowCount(); };
    Press(dlg, CAOPPLCMapDlg::kAssign);
    EXPECT_EQ(watching->Messages(),
              std::vector<std::string>{"Some tags could not be assigned to INPUTs as they\nare of type 'write' and were "
                                       "assigned as OUTPUTs."});
    // Nine of ten rows means the write tag had already left the source list and been placed when
    // the message came.
    EXPECT_EQ(sourceRows, 9) << "the placed row had left the source list";
    EXPECT_TRUE(doc.TagList(TagListId::Class1Outputs)->ContainsTag("Bay1_PosOper"));
    SetUiServices(previous);
}

TEST_F(ConnectionMapUi, PageButtonsShowTheirPicturesAndWorkOnlyWithTwoPorts)
{
    // Model 2 first, then 1; each pass opens its own dialog, destroys it and nulls the pointer so
    // TearDown does not destroy it again.
    for (int model : {2, 1}) {
        SCOPED_TRACE(model);
        doc.m_project.gatewayModel = model;
        CAOPPLCMapDlg& dlg = Open();
        dlg.Show();
        Pump();
        for (bool down : {false, true}) {
            EXPECT_TRUE(dlg.PageButton(down)->HasBitmap());
            EXPECT_EQ(dlg.PageButton(down)->IsEnabled(), model == 2);
        }
        {
            InputLock inputLock;
            ClickInto(dlg.PageButton(true));
            ClickInto(dlg.PageButton(true));
            // Two presses on PageButton(true) and one on PageButton(false) leave model 2 one page
            // on, at connections 10 to 19; with model 1 the disabled buttons leave connection 0.
            ClickInto(dlg.PageButton(false));
        }
        auto* viewing = wxDynamicCast(dlg.FindWindow(1122), wxStaticText);
        ASSERT_NE(viewing, nullptr);
        EXPECT_EQ(viewing->GetLabel(), model == 2 ? "Viewing Connections 10 thru 19" : "Viewing Connections 0 thru 9");
        EXPECT_EQ(dlg.Core().SelectedConnection(), model == 2 ? 10 : 0);
        ShowForAWhile();
        dialog->Destroy();
        dialog = nullptr;
        Pump();
    }
}

TEST_F(ConnectionMapUi, DraggedRowsFollowThePointerAndLandWhereReleased)
{
    CAOPPLCMapDlg& dlg = Open();
    dlg.Show();
    Pump(300);
    CEIPMapListCtrl& source = *dlg.SourceList();
    InputLock inputLock;
    wxUIActionSimulator sim;
    // Two screen targets: a point inside the INPUTs list and one 30 pixels above the Assign
    // button, outside every list.
    const wxPoint inputs = dlg.TabList(0)->GetScreenRect().GetPosition() + wxPoint(60, 80);
    const wxPoint buttons = dlg.FindWindow(CAOPPLCMapDlg::kAssign)->GetScreenRect().GetPosition() + wxPoint(10, -30);

    // Released beside the lists: nothing is placed and the picture goes.
    source.Model().SelectOnly(0);
    ASSERT_TRUE(StartDrag(sim, source, 0, buttons));
    ASSERT_NE(source.DragImage(), nullptr);
    EXPECT_TRUE(source.DragImage()->IsShown());
    EXPECT_FALSE(source.ShowsDropAllowed());
    // Releasing outside the lists ends the drag with no drop image, no mouse capture and all ten
    // rows still in the source list.
    sim.MouseUp();
    ASSERT_TRUE(PumpUntil([&] { return !source.IsDragging(); }));
    EXPECT_EQ(source.DragImage(), nullptr);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(source.Model().RowCount(), 10);

    // Two rows released over the INPUTs list land in the selected connection.
    dlg.Core().selectedCell = 3;
    // SelectRow with true adds to the selection, so rows 0 and 1 are both chosen and the drag from
    // row 1 carries both.
    source.Model().SelectRow(0, true);
    source.Model().SelectRow(1, true);
    const std::string first = source.Model().CellText(0, 0);
    ASSERT_TRUE(StartDrag(sim, source, 1, inputs));
    EXPECT_TRUE(source.ShowsDropAllowed());
    ShowForAWhile();
    sim.MouseUp();
    ASSERT_TRUE(PumpUntil([&] { return !source.IsDragging(); }));
    // Ten rows less the two placed leave eight.
    EXPECT_EQ(source.Model().RowCount(), 8);
    EXPECT_EQ(dlg.TabList(0)->Model().RowCount(), 2);
    const CTQVTagsList& placed = *doc.TagList(TagListId::Class1Inputs);
    ASSERT_TRUE(placed.ContainsTag(first));
    for (const auto& tag : placed.Tags())
        EXPECT_EQ(tag->connection, 3);
}

TEST(ConnectionMapDlg, AutoAssignPlacesEveryTagAndTheProjectKeepsThePlacements)
{
    ScopedScriptedUi ui;
    TempDir dir;
    RecordingViews views;
    views.currentId = 1066;
    CMainDoc doc;
    doc.NewProject();
    doc.m_project.gatewayModel = 2;
    doc.SetViews(&views);
    doc.SetProjectPath(dir / "P.prj");
    doc.SetProjectName("P");
    MappedSlots(doc);
    doc.BuildSourceTagList();
    // Ten tags: five per bay.
    ASSERT_EQ(doc.m_tags.size(), 10u);
    {
        auto* dialog = new CAOPPLCMapDlg(nullptr, doc);
        EXPECT_EQ(dialog->SourceList()->Model().RowCount(), 10);
        EXPECT_EQ(dialog->GetMessageText().utf8_string(),
                  "Project is configured for a TWO PORTS gateway with 2 IEDs. RPI limit: 10 mSec.");
        // Two rows dragged onto the INPUTs list land in connection 0.
        dialog->SourceList()->Model().SelectRow(0, true);
        dialog->SourceList()->Model().SelectRow(1, true);
        // DropAt takes a screen point inside the INPUTs list; the dialog need not be shown for the
        // two rows to be placed.
        dialog->DropAt(dialog->TabList(0)->GetScreenRect().GetPosition() + wxPoint(20, 40));
        EXPECT_EQ(dialog->SourceList()->Model().RowCount(), 8);
        EXPECT_EQ(dialog->TabList(0)->Model().RowCount(), 2);
        dialog->DropAt(wxPoint(-100, -100));  // released elsewhere: nothing
        EXPECT_EQ(dialog->SourceList()->Model().RowCount(), 8);
        // Auto-assign places every remaining source tag, so the source list empties.
        Press(*dialog, CAOPPLCMapDlg::kAutoAssign);
        EXPECT_EQ(dialog->SourceList()->Model().RowCount(), 0);
        EXPECT_GT(dialog->TabList(0)->Model().RowCount(), 0) << "connection 0 of the INPUTs shows its tags";
        dialog->Show();
        ShowForAWhile();
        dialog->Tabs()->SetSelection(2);
        Pump();
        EXPECT_EQ(dialog->TabList(2)->CellText(0, 0), "Bay1_Vendor");
        ShowForAWhile();
        // OnOK keeps the placements and leaves the document modified.
        dialog->OnOK();
        dialog->Destroy();
        Pump();
    }
    EXPECT_TRUE(doc.IsModified());
    const int inputs = doc.TagList(TagListId::Class1Inputs)->GetCount();
    const int outputs = doc.TagList(TagListId::Class1Outputs)->GetCount();
    const int messages = doc.TagList(TagListId::Class3Msgs)->GetCount();
    EXPECT_EQ(inputs + outputs + messages, 10);
    // Exactly the two W rows, one PosOper per bay, end up as outputs.
    EXPECT_EQ(outputs, 2);
    ASSERT_TRUE(doc.SaveProject());

    CMainDoc reopened;
    reopened.SetViews(&views);
    // The reopened project must report the same input and message counts that were saved.
    ASSERT_TRUE(reopened.OpenProjectFile(dir / "P.prj", true));
    EXPECT_EQ(reopened.TagList(TagListId::Class1Inputs)->GetCount(), inputs);
    EXPECT_EQ(reopened.TagList(TagListId::Class3Msgs)->GetCount(), messages);
    reopened.BuildSourceTagList();
    auto* again = new CAOPPLCMapDlg(nullptr, reopened);
    EXPECT_EQ(again->SourceList()->Model().RowCount(), 0) << "placed tags are not offered again";
    // Cancel takes back nothing that was placed before.
    again->OnCancel();
    EXPECT_EQ(reopened.TagList(TagListId::Class1Inputs)->GetCount(), inputs);
    again->Destroy();
    Pump();
    doc.SetViews(nullptr);
    reopened.SetViews(nullptr);
}

TEST_F(ConnectionMapUi, FilledConnectionsShowTheirRowsAndBars)
{
    // 300 more readings of four bytes: more than two connections' worth.
    CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[0];
    // 300 extra FLOAT32 readings added to Bay1 before the source list is rebuilt.
    for (int i = 0; i < 300; ++i)
        slot.mappedRows.push_back({"Bay1LD0/MMXU1$MX$A" + std::to_string(i) + "$mag$f", "Bay1_A" + std::to_string(i),
                                   "FLOAT32", "R"});
    doc.BuildSourceTagList();
    CAOPPLCMapDlg& dlg = Open();
    Press(dlg, CAOPPLCMapDlg::kAutoAssign);
    EXPECT_EQ(dlg.SourceList()->Model().RowCount(), 0);
    // Bytes in connection 2 show that the readings spill past the first two connections.
    ASSERT_GT(dlg.Core().UsedBytes(2), 0) << "the readings fill two connections and part of a third";
    for (int cell : {0, 1, 2}) {
        dlg.Core().selectedCell = cell;
        // RefreshLists makes the INPUTs list show the connection just selected.
        dlg.RefreshLists();
        const CGridListCtrlEx& inputs = *dlg.TabList(0);
        int bytes = 0;
        for (int row = 0; row < inputs.Model().RowCount(); ++row) {
            // Each row's start address is the sum of the byte counts above it: with four-byte
            // rows, 0, 4, 8 and so on.
            EXPECT_EQ(std::stoi(inputs.Model().CellText(row, 1)), bytes) << "rows follow each other";
            bytes += std::stoi(inputs.Model().CellText(row, 2));
        }
        // The rows of one connection add up to exactly the bytes the core reports as used there.
        EXPECT_EQ(bytes, dlg.Core().UsedBytes(cell));
    }
    dlg.Show();
    ShowForAWhile();
}
