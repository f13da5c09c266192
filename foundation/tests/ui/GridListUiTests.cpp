// The grid list and the dialog base under X: clicks, keys and focus through real wx events.
#include "CGridColumnTraitCombo.h"
#include "CGridColumnTraitEdit.h"
#include "CGridEditorComboBox.h"
#include "CGridEditorText.h"
#include "CGridListCtrlEx.h"
#include "CGridRowTraitXP.h"
#include "MyCDialogEx.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <memory>
#include <optional>
#include <string>

namespace {

// Column indexes in the order FillSampleList adds the columns; the tests address cells by these
// values.
enum { kName, kValue, kKind, kNote, kHidden };

// Fills a list with a name (edit), a numeric value, a kind (combo), a note (edit) and a hidden
// column, alternate row colours and a few connection-like rows.
void FillSampleList(CGridListCtrlEx& list)
{
    list.AddColumn(kName, "Tag Name", CGridListModel::FormatLeft, 150, std::make_unique<CGridColumnTraitEdit>());
    // Offset sorts as numbers and cannot be edited: the sort test relies on 4 coming before 100,
    // and the click test relies on a double click here opening nothing.
    auto value = std::make_unique<CGridColumnTraitText>();
    value->SetSortFormatNumber(true);
    value->GetColumnState().editable = false;
    list.AddColumn(kValue, "Offset", CGridListModel::FormatRight, 70, std::move(value));
    auto kind = std::make_unique<CGridColumnTraitCombo>();
    for (const char* choice : {"BOOL", "DINT", "INT", "REAL", "SINT", "STRING"})
        kind->AddItem(reinterpret_cast<std::intptr_t>(choice), choice);
    list.AddColumn(kKind, "Data Type", CGridListModel::FormatLeft, 110, std::move(kind));
    list.AddColumn(kNote, "Description", CGridListModel::FormatLeft, 200, std::make_unique<CGridColumnTraitEdit>());
    // Added without a trait and then hidden; its k1 to k6 values let the copy test tell whether
    // hidden columns are copied.
    list.AddColumn(kHidden, "Internal Key", CGridListModel::FormatLeft, 90);
    list.SetColumnShown(kHidden, false);
    auto rows = std::make_unique<CGridRowTraitXP>();
    // No colour for the first row of each pair and a light blue for the second, so the odd rows
    // are tinted, as the colour test checks for rows 1 and 5.
    rows->SetAltRowColor(kGridNoColor, GridRgb(232, 240, 252));
    list.Model().ReplaceRowTrait(std::move(rows));
    // Row 4's kind, Custom, is none of the six choices, which the combo test needs; the rows are
    // added in the order of data, so data's order is the row order.
    const char* data[][5] = {
        {"Feeder1_Breaker_Pos", "0", "DINT", "XCBR1.Pos.stVal", "k1"},
        {"Feeder1_Current_A", "4", "REAL", "MMXU1.A.phsA", "k2"},
        {"Feeder1_Trip", "8", "BOOL", "PTOC1.Op.general", "k3"},
        {"Bus_Voltage", "12", "REAL", "MMXU2.PhV.phsA", "k4"},
        {"Feeder2_Breaker_Pos", "16", "Custom", "not a choice", "k5"},
        {"Alarm_Word", "20", "INT", "GGIO1.Ind1.stVal", "k6"},
    };
    for (const auto& row : data)
        InsertListRow(list.Model(), -1, 5, {row[0], row[1], row[2], row[3], row[4]});
}

wxPoint CellOnScreen(CGridListCtrlEx& list, int row, int column)
{
    // CellToRect gives unscrolled grid coordinates; CalcScrolledPosition turns them into the grid
    // window's client coordinates, half the width and height aim at the cell's centre, and the
    // grid window, where the cells are drawn, converts that to the screen.
    wxRect rect = list.CellToRect(row, column);
    const wxPoint client = list.CalcScrolledPosition(rect.GetPosition()) + wxPoint(rect.width / 2, rect.height / 2);
    return list.GetGridWindow()->ClientToScreen(client);
}

void ClickCell(CGridListCtrlEx& list, int row, int column)
{
    wxUIActionSimulator sim;
    sim.MouseMove(CellOnScreen(list, row, column));
    Pump(50);
    sim.MouseClick();
    Pump(200);
}

class GridListUi : public testing::Test {
protected:
    // The list fills the frame and other sits below it as a place to send the focus; label-edit
    // events are caught at the frame because they travel up from the list.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(40, 40), wxSize(760, 360));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        list = new CGridListCtrlEx(frame, 1001);
        other = new wxButton(frame, wxID_ANY, "Other");
        sizer->Add(list, 1, wxEXPAND);
        sizer->Add(other, 0, wxALL, 4);
        frame->SetSizer(sizer);
        FillSampleList(*list);
        // Counts each begin of an edit and vetoes it when the test has set veto.
        frame->Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent& event) {
            ++begins;
            if (veto)
                event.Veto();
        });
        frame->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
            // Records a cancelled edit as nullopt and a finished one as its text, one entry per
            // closed editor, in order.
            ends.push_back(event.IsEditCancelled() ? std::nullopt : std::optional<std::string>(event.GetText().utf8_string()));
        });
        frame->Show();
        frame->Raise();
        Pump(400);
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        Pump(50);
    }
    // Returns the open editor as T, or null when no editor is open or it is of another type.
    template <class T>
    T* Editor()
    {
        return dynamic_cast<T*>(list->GetOpenEditor());
    }
    void OpenByF2()
    {
        PressKey(WXK_F2);
        // Waits until an editor is open and holds the keyboard focus, so typed keys go into it.
        PumpUntil([&] { return list->GetOpenEditor() && wxWindow::FindFocus() == list->GetOpenEditor(); });
    }
    // Two clicks on a cell, the second one after the double-click time.
    void OpenByClicks(int row, int column)
    {
        // The first click makes the cell the focus cell; only a later click on the focus cell
        // opens the editor.
        ClickCell(*list, row, column);
        Pump(700);
        ClickCell(*list, row, column);
        PumpUntil([&] { return wxWindow::FindFocus() == list->GetOpenEditor(); }, 2000);
    }

    InputLock inputLock;
    wxFrame* frame = nullptr;
    CGridListCtrlEx* list = nullptr;
    wxButton* other = nullptr;
    int begins = 0;
    // Read by the begin handler, so setting it before an edit makes that edit be refused.
    bool veto = false;
    std::vector<std::optional<std::string>> ends;
};

} // namespace

TEST_F(GridListUi, SecondClickOnTheFocusedCellOpensTheEditor)
{
    // A first click selects row 1 and makes (1, kName) the focus cell in both the model and the
    // grid cursor, but opens nothing.
    ClickCell(*list, 1, kName);
    EXPECT_EQ(list->GetOpenEditor(), nullptr);
    EXPECT_EQ(list->Model().FocusRow(), 1);
    EXPECT_EQ(list->Model().FocusColumn(), kName);
    EXPECT_EQ(list->Model().SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(list->GetGridCursorRow(), 1);
    EXPECT_EQ(list->GetGridCursorCol(), kName);
    Pump(700);
    ClickCell(*list, 1, kNote);   // another cell of the focused row: the focus moves only
    EXPECT_EQ(list->GetOpenEditor(), nullptr);
    EXPECT_EQ(list->Model().FocusColumn(), kNote);
    Pump(700);
    // A further click on the focus cell after the double-click time opens a text editor holding
    // the cell's text and sends exactly one begin event.
    ClickCell(*list, 1, kNote);
    auto* editor = Editor<CGridEditorText>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "MMXU1.A.phsA");
    EXPECT_EQ(editor->Row(), 1);
    EXPECT_EQ(editor->Column(), kNote);
    EXPECT_EQ(begins, 1);
    // A column that cannot be edited opens nothing.
    PressKey(WXK_ESCAPE);
    Pump(700);
    ClickCell(*list, 2, kValue);
    Pump(700);
    ClickCell(*list, 2, kValue);
    EXPECT_EQ(list->GetOpenEditor(), nullptr);
}

TEST_F(GridListUi, EscapeKeepsTheTextAndEnterSetsModifiedOnlyOnChange)
{
    OpenByClicks(0, kNote);
    ASSERT_NE(Editor<CGridEditorText>(), nullptr);
    Type("changed");
    // Escape discards the typed text: the cell keeps its value, modified stays false, the end
    // event is a cancelled one, and the focus goes back to the list or its grid window.
    PressKey(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return list->GetOpenEditor() == nullptr; }));
    EXPECT_EQ(list->Model().CellText(0, kNote), "XCBR1.Pos.stVal");
    EXPECT_FALSE(list->Model().modified);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].has_value());
    EXPECT_TRUE(wxWindow::FindFocus() == list || wxWindow::FindFocus() == list->GetGridWindow());

    // F2 opens the focused cell; Enter with the text unchanged.
    OpenByF2();
    ASSERT_NE(Editor<CGridEditorText>(), nullptr);
    // Enter without changes closes the editor and still sends an end event with the text, but
    // leaves modified false.
    PressKey(WXK_RETURN);
    EXPECT_EQ(list->GetOpenEditor(), nullptr);
    EXPECT_FALSE(list->Model().modified);

    OpenByF2();
    Type("Breaker position");
    PressKey(WXK_RETURN);
    EXPECT_EQ(list->Model().CellText(0, kNote), "Breaker position");
    EXPECT_TRUE(list->Model().modified);
    // Three end events: the cancelled one, the unchanged Enter and this one.
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[2], std::optional<std::string>("Breaker position"));
}

TEST_F(GridListUi, FocusLossAndClosingCommit)
{
    OpenByClicks(3, kName);
    ASSERT_NE(Editor<CGridEditorText>(), nullptr);
    Type("Bus_Voltage_AB");
    // Clicking another control commits the typed text and sets modified.
    ClickInto(other);
    EXPECT_TRUE(PumpUntil([&] { return list->GetOpenEditor() == nullptr; }));
    EXPECT_EQ(list->Model().CellText(3, kName), "Bus_Voltage_AB");
    EXPECT_TRUE(list->Model().modified);
    EXPECT_EQ(wxWindow::FindFocus(), other);   // the focus stays where it went

    // A menu that opens or another window that becomes active takes the text too.
    OpenByClicks(1, kNote);
    ASSERT_NE(Editor<CGridEditorText>(), nullptr);
    Type("A");
    // The menu-open event is sent straight to the frame's handler, as if a menu had opened.
    wxMenuEvent menuOpen(wxEVT_MENU_OPEN, 0, nullptr);
    frame->GetEventHandler()->ProcessEvent(menuOpen);
    EXPECT_EQ(list->GetOpenEditor(), nullptr);
    EXPECT_EQ(list->Model().CellText(1, kNote), "A");
    // The focus cell is still there: one call opens it again.
    ASSERT_NE(list->EditCell(1, kNote), nullptr);
    PumpUntil([&] { return wxWindow::FindFocus() == list->GetOpenEditor(); });
    Type("B");
    // Deactivating the frame commits the text the same way as the menu.
    wxActivateEvent deactivate(wxEVT_ACTIVATE, false);
    frame->GetEventHandler()->ProcessEvent(deactivate);
    EXPECT_EQ(list->GetOpenEditor(), nullptr);
    EXPECT_EQ(list->Model().CellText(1, kNote), "B");
    // Waits past the double-click time so the next clicks are not taken as a double click.
    Pump(700);

    // Closing the window with an editor open takes its text first.
    OpenByClicks(2, kName);
    ASSERT_NE(Editor<CGridEditorText>(), nullptr);
    Type("X");
    const size_t before = ends.size();
    // frame is cleared after the forced close so TearDown does not destroy it a second time.
    frame->Close(true);
    frame = nullptr;
    Pump(100);
    ASSERT_EQ(ends.size(), before + 1);
    EXPECT_EQ(ends.back(), std::optional<std::string>("X"));
}

TEST_F(GridListUi, ComboEditorShowsChoicesOrTheCellText)
{
    // EditCell opens the editor directly, without clicks, once the cell is the focus cell.
    list->Model().SetFocusCell(1, kKind);
    auto* combo = dynamic_cast<CGridEditorComboBox*>(list->EditCell(1, kKind));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 6u);
    // The selection index follows the order the items were added, in which REAL is fourth.
    EXPECT_EQ(combo->GetSelection(), 3);   // "REAL"
    EXPECT_EQ(combo->GetValue(), "REAL");
    PumpUntil([&] { return combo->HasFocus() || wxWindow::FindFocus() == combo; }, 1000);
    PressKey(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return list->GetOpenEditor() == nullptr; }));
    // Escape in the combo leaves the cell as it was.
    EXPECT_EQ(list->Model().CellText(1, kKind), "REAL");

    // A text that is not a choice stays in the edit field; a chosen item is committed.
    list->Model().SetFocusCell(4, kKind);
    combo = dynamic_cast<CGridEditorComboBox*>(list->EditCell(4, kKind));
    ASSERT_NE(combo, nullptr);
    // Custom matches no item, so nothing is selected and the text field shows the cell's own text.
    EXPECT_EQ(combo->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(combo->GetValue(), "Custom");
    // Index 4 is SINT; CommitOpenEditor writes the chosen item into the cell and sets modified.
    combo->SetSelection(4);
    list->CommitOpenEditor();
    Pump(100);
    EXPECT_EQ(list->Model().CellText(4, kKind), "SINT");
    EXPECT_TRUE(list->Model().modified);
}

TEST_F(GridListUi, TheParentsVetoOpensNothing)
{
    veto = true;
    list->Model().SetFocusCell(0, kName);
    // The vetoed begin event is still counted once, EditCell returns null, and no text editor
    // remains among the grid window's children.
    EXPECT_EQ(list->EditCell(0, kName), nullptr);
    EXPECT_EQ(begins, 1);
    Pump(100);
    EXPECT_EQ(list->GetOpenEditor(), nullptr);
    for (wxWindow* child : list->GetGridWindow()->GetChildren())
        EXPECT_EQ(dynamic_cast<CGridEditorText*>(child), nullptr);
    EXPECT_FALSE(list->Model().modified);
}

TEST_F(GridListUi, HeaderSortsKeysCopyAndSearch)
{
    // A click on the "Offset" header sorts numerically; a second one descending.
    wxUIActionSimulator sim;
    auto clickHeader = [&](int column) {
        // Row 0's cell gives the column's x position; the click goes to half the label height in
        // the column label window.
        const wxRect r = list->CellToRect(0, column);
        const int x = list->CalcScrolledPosition(r.GetPosition()).x + r.width / 2;
        sim.MouseMove(list->GetGridColLabelWindow()->ClientToScreen(wxPoint(x, list->GetColLabelSize() / 2)));
        Pump(50);
        sim.MouseClick();
        Pump(200);
    };
    // With 100 in row 0 text order and number order differ: as text 100 would come first, before
    // 12, but as numbers the order is 4, 8, 12, 16, 20, 100, so row 0 becomes 4 and row 5 becomes
    // 100.
    list->Model().SetCellText(0, kValue, "100");
    clickHeader(kValue);
    EXPECT_EQ(list->Model().SortColumn(), kValue);
    EXPECT_TRUE(list->IsSortingBy(kValue));
    EXPECT_TRUE(list->IsSortOrderAscending());
    EXPECT_EQ(list->Model().CellText(0, kValue), "4");
    EXPECT_EQ(list->Model().CellText(5, kValue), "100");
    // Waits past the double-click time so the second header click counts on its own.
    Pump(700);
    clickHeader(kValue);
    EXPECT_FALSE(list->IsSortOrderAscending());
    EXPECT_EQ(list->Model().CellText(0, kValue), "100");
    // The grid shows the same sorted text as the model.
    EXPECT_EQ(list->GetCellValue(0, kValue), "100");

    // Ctrl+A and Ctrl+C copy the headings and every row; the hidden column stays out.
    ClickCell(*list, 0, kName);
    PressKey('A', wxMOD_CONTROL);
    EXPECT_EQ(list->Model().SelectedRows().size(), 6u);
    PressKey('C', wxMOD_CONTROL);
    const wxString copied = ClipboardText();
    // The heading line lists the four shown columns and ends in a newline; six newlines in all
    // means five more separate the six rows with none after the last, and the missing k1 shows the
    // hidden column is left out.
    EXPECT_TRUE(copied.StartsWith("Tag Name\tOffset\tData Type\tDescription\n")) << copied;
    EXPECT_EQ(copied.Freq('\n'), 6);
    EXPECT_EQ(copied.Find("k1"), wxNOT_FOUND);

    // Typing in the focused column searches it; arrows move the focus cell.
    ClickCell(*list, 0, kNote);
    // The search ignores case: ptoc finds PTOC1.Op.general in row 2 and moves the focus row there.
    Type("ptoc");
    EXPECT_EQ(list->Model().SearchText(), "ptoc");
    EXPECT_EQ(list->Model().CellText(list->Model().FocusRow(), kNote), "PTOC1.Op.general");
    // Left moves the focus column one step left, from kNote to kKind; three more presses pass
    // kValue and kName and leave no focus column, -1, with the highlight pen width at 0.
    PressKey(WXK_LEFT);
    EXPECT_EQ(list->Model().FocusColumn(), kKind);
    PressKey(WXK_LEFT);
    PressKey(WXK_LEFT);
    PressKey(WXK_LEFT);
    EXPECT_EQ(list->Model().FocusColumn(), -1);
    EXPECT_EQ(list->GetCellHighlightPenWidth(), 0);
}

TEST_F(GridListUi, HiddenColumnsAndTheEmptyText)
{
    EXPECT_FALSE(list->IsColShown(kHidden));
    ASSERT_TRUE(list->SetColumnShown(kValue, false));
    EXPECT_FALSE(list->IsColShown(kValue));
    EXPECT_EQ(list->GetColPos(kValue), 0);
    ASSERT_TRUE(list->SetColumnShown(kValue, true));
    EXPECT_TRUE(list->IsColShown(kValue));
    // Shown again, the column gets back the 70-pixel width it was added with.
    EXPECT_EQ(list->GetColSize(kValue), 70);
    EXPECT_EQ(list->GetColPos(kValue), 2);   // behind the hidden column and the name

    // ShowForAWhile only displays the emptied list with this text; nothing about its drawing is
    // asserted.
    list->SetEmptyListText("No tags mapped");
    list->Model().DeleteAllRows();
    EXPECT_EQ(list->GetNumberRows(), 0);
    list->Update();
    Pump(100);
    ShowForAWhile();
}

TEST_F(GridListUi, ColumnMenuShowsAndHidesColumns)
{
    std::unique_ptr<wxMenu> menu = list->BuildColumnMenu();
    // One item per column, the hidden one included; each sits at its column's index, has the id
    // kColumnMenuFirstId plus that index, and is checked when the column is shown.
    ASSERT_EQ(menu->GetMenuItemCount(), 5u);
    EXPECT_EQ(menu->FindItemByPosition(kKind)->GetItemLabelText(), "Data Type");
    EXPECT_TRUE(menu->FindItem(CGridListCtrlEx::kColumnMenuFirstId + kName)->IsChecked());
    EXPECT_FALSE(menu->FindItem(CGridListCtrlEx::kColumnMenuFirstId + kHidden)->IsChecked());
    // The command toggles the column: Offset is hidden, and a rebuilt menu shows it unchecked.
    list->OnColumnMenuCommand(CGridListCtrlEx::kColumnMenuFirstId + kValue);
    EXPECT_FALSE(list->IsColShown(kValue));
    EXPECT_FALSE(list->BuildColumnMenu()->FindItem(CGridListCtrlEx::kColumnMenuFirstId + kValue)->IsChecked());
    list->OnColumnMenuCommand(CGridListCtrlEx::kColumnMenuFirstId + kHidden);
    EXPECT_TRUE(list->IsColShown(kHidden));
    // A column hidden from the start is shown at the width it was added with, 90.
    EXPECT_EQ(list->GetColSize(kHidden), 90);
    // An always-hidden column is not offered.
    list->Model().InsertLabelPlaceholder();
    EXPECT_EQ(list->BuildColumnMenu()->GetMenuItemCount(), 5u);
}

TEST_F(GridListUi, DragFromSelectedRowsStartsARowDrag)
{
    std::vector<long> drags;
    frame->Bind(wxEVT_LIST_BEGIN_DRAG, [&](wxListEvent& event) { drags.push_back(event.GetIndex()); });
    // The second call, with its first flag set, adds row 2 to the selection, so rows 1 and 2 are
    // selected.
    list->Model().ClickCell(1, kName, false, false);
    list->Model().ClickCell(2, kValue, true, false);
    wxUIActionSimulator sim;
    const wxPoint start = CellOnScreen(*list, 2, kName);
    sim.MouseMove(start);
    Pump(50);
    sim.MouseDown();
    Pump(50);
    // Four 10-pixel steps move the pointer 40 pixels down while the button is held; the single
    // drag event carries the pressed row, 2.
    for (int step = 1; step <= 4; ++step) {
        sim.MouseMove(start + wxPoint(0, 10 * step));
        Pump(30);
    }
    sim.MouseUp();
    Pump(200);
    EXPECT_EQ(drags, std::vector<long>{2});
    EXPECT_EQ(list->Model().SelectedRows(), (std::vector<int>{1, 2}));   // the dragged rows stay selected

    // Without a move the click narrows the selection to its row.
    Pump(700);
    ClickCell(*list, 1, kValue);
    EXPECT_EQ(drags.size(), 1u);
    EXPECT_EQ(list->Model().SelectedRows(), std::vector<int>{1});
}

namespace {

// A list that marks one row the way the connection lists mark a row that does not fit.
class MarkingList : public CGridListCtrlEx {
public:
    using CGridListCtrlEx::CGridListCtrlEx;
    // Row 3 gets white text on red; every other row returns false so the usual colours apply.
    bool GetRowBackColor(int row, int, wxColour& text, wxColour& back) override
    {
        if (row != 3)
            return false;
        text = *wxWHITE;
        back = *wxRED;
        return true;
    }
};

wxColour Background(CGridListCtrlEx& list, int row, int column)
{
    // CellAttr hands back an attribute the caller must release with DecRef; a cell without a
    // background colour yields an invalid wxColour, whose IsOk is false.
    wxGridCellAttr* attr = list.CellAttr(row, column);
    const wxColour colour = attr->HasBackgroundColour() ? attr->GetBackgroundColour() : wxColour();
    attr->DecRef();
    return colour;
}

} // namespace

TEST(GridListColours, RowTraitColumnTraitAndTheDerivedList)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "colours", wxPoint(40, 40), wxSize(600, 300));
    auto* list = new MarkingList(frame, wxID_ANY);
    FillSampleList(*list);
    // A background for the Offset column, so the checks below can show which colour wins where
    // row, column and list colours meet.
    static_cast<CGridColumnTraitText*>(list->Model().ColumnTraitAt(kValue))->SetBackColor(GridRgb(250, 250, 210));
    frame->Show();
    Pump(200);
    const wxColour alternate(232, 240, 252);
    // Rows 0 and 2 have no background and rows 1 and 5 the alternate colour; the Offset colour
    // wins over the row's, and MarkingList's red for row 3 wins over both.
    EXPECT_FALSE(Background(*list, 0, kName).IsOk());
    EXPECT_EQ(Background(*list, 1, kName), alternate);
    EXPECT_FALSE(Background(*list, 2, kName).IsOk());
    EXPECT_EQ(Background(*list, 5, kNote), alternate);
    EXPECT_EQ(Background(*list, 1, kValue), wxColour(250, 250, 210));   // the column's colour over the row's
    EXPECT_EQ(Background(*list, 3, kName), *wxRED);                     // the list's own colour over both
    EXPECT_EQ(Background(*list, 3, kValue), *wxRED);
    // A selected row shows the selection, its focused cell does not.
    list->Model().ClickCell(1, kNote, false, false);
    EXPECT_NE(Background(*list, 1, kName), alternate);
    EXPECT_EQ(Background(*list, 1, kNote), alternate);
    frame->Destroy();
    Pump(50);
}

namespace {

// A dialog whose data is taken only when allowed.
class CheckedDialog : public MyCDialogEx {
public:
    // The controls sit on a panel at fixed positions, with no sizer, so the status-bar test can
    // check that adding the bar moves nothing.
    explicit CheckedDialog(wxWindow* parent)
        : MyCDialogEx(parent, wxID_ANY, "Dialog", wxPoint(60, 60), wxSize(420, 260))
    {
        panel = new wxPanel(this);
        control = new wxButton(panel, wxID_ANY, "Control", wxPoint(20, 30));
        ok = new wxButton(panel, wxID_OK, "OK", wxPoint(20, 80));
        new wxButton(panel, wxID_CANCEL, "Cancel", wxPoint(120, 80));
    }
    // OK closes the dialog only once this returns true, as the modeless and modal tests show.
    bool TransferDataFromWindow() override { return allowed; }

    bool allowed = false;
    wxPanel* panel;
    wxButton* control;
    wxButton* ok;
};

void Press(wxButton* button)
{
    // Sends the click through the button's own handler chain so it reaches the dialog like a real
    // press, without any mouse input.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

} // namespace

TEST(DialogBase, StatusBarShowsReadyAndMenuPrompts)
{
    auto* dialog = new CheckedDialog(nullptr);
    auto* menu = new wxMenu;
    // The prompt shown is the part of the help string before its newline; Print's help has no
    // newline and shows nothing, and Export has no help at all.
    menu->Append(5001, "Save Tags", "Save the mapped tags\nSave");
    menu->Append(5002, "Print", "No line feed here");
    menu->Append(5003, "Export");
    auto* bar = new wxMenuBar;
    bar->Append(menu, "File");
    dialog->SetMenuBar(bar);
    // Disables Export only when update-UI events are sent, which the menu-open event below brings
    // about.
    dialog->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, 5003);
    dialog->Show();
    Pump(300);

    // Two status fields, one of variable width and one of 120 pixels; the idle message is Ready.
    ASSERT_TRUE(dialog->CreateBars(false, true, {-1, 120}));
    ASSERT_NE(dialog->GetStatusBar(), nullptr);
    EXPECT_EQ(dialog->GetStatusBar()->GetFieldsCount(), 2);
    EXPECT_EQ(dialog->GetMessageText(), "Ready");

    auto highlight = [&](int id) {
        wxMenuEvent event(wxEVT_MENU_HIGHLIGHT, id, menu);
        event.SetEventObject(dialog);
        dialog->GetEventHandler()->ProcessEvent(event);
    };
    highlight(5001);
    EXPECT_EQ(dialog->GetMessageText(), "Save the mapped tags");
    highlight(5002);
    EXPECT_EQ(dialog->GetMessageText(), "");
    highlight(5001);
    // Closing the menu brings back the idle message.
    wxMenuEvent close(wxEVT_MENU_CLOSE, 0, menu);
    close.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(close);
    EXPECT_EQ(dialog->GetMessageText(), "Ready");

    // With a command id SetMessageText shows that item's prompt; 0 clears it and kIdleMessageId
    // shows Ready.
    dialog->SetMessageText(5001);
    EXPECT_EQ(dialog->GetMessageText(), "Save the mapped tags");
    dialog->SetMessageText(0);
    EXPECT_EQ(dialog->GetMessageText(), "");
    dialog->SetMessageText(MyCDialogEx::kIdleMessageId);
    EXPECT_EQ(dialog->GetMessageText(), "Ready");

    // Menu items are enabled through update-UI handlers when the menu opens.
    EXPECT_TRUE(bar->IsEnabled(5003));
    wxMenuEvent open(wxEVT_MENU_OPEN, 0, menu);
    open.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(open);
    EXPECT_FALSE(bar->IsEnabled(5003));
    EXPECT_TRUE(bar->IsEnabled(5001));
    dialog->Destroy();
    Pump(50);
}

TEST(DialogBase, CreateBarsMakesTheWindowTallerAndMovesNoControl)
{
    auto* dialog = new CheckedDialog(nullptr);
    dialog->Show();
    Pump(300);
    const wxSize before = dialog->GetSize();
    const wxSize clientBefore = dialog->GetClientSize();
    const wxPoint control = dialog->control->GetScreenPosition();
    // Adding a one-field status bar makes the window taller by exactly the bar's height, keeps its
    // width and client size, and leaves the control where it was on screen.
    ASSERT_TRUE(dialog->CreateBars(false, true, {-1}));
    // The resize may come later, so the test waits for the taller size.
    PumpUntil([&] { return dialog->GetSize().y > before.y; });
    const int barHeight = dialog->GetStatusBar()->GetSize().y;
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(dialog->GetSize().x, before.x);
    EXPECT_EQ(dialog->GetSize().y, before.y + barHeight);
    EXPECT_EQ(dialog->GetClientSize(), clientBefore);
    EXPECT_EQ(dialog->control->GetScreenPosition(), control);
    dialog->Destroy();
    Pump(50);
}

TEST(DialogBase, ModelessOkStaysOpenUntilTheDataIsTaken)
{
    auto* dialog = new CheckedDialog(nullptr);
    dialog->Show();
    Pump(100);
    EXPECT_TRUE(dialog->IsModeless());
    // Refused by TransferDataFromWindow: the dialog stays shown and is not scheduled for deletion.
    Press(dialog->ok);
    Pump(100);
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(dialog));
    EXPECT_TRUE(dialog->IsShown());
    dialog->allowed = true;
    // Once allowed, OK on a modeless dialog schedules it for deletion at once, so no Destroy call
    // follows.
    Press(dialog->ok);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(dialog));
    Pump(100);
}

TEST(DialogBase, DoModalReturnsTheClosingResultAndDisablesOtherWindows)
{
    auto* owner = new wxFrame(nullptr, wxID_ANY, "owner", wxPoint(20, 20), wxSize(300, 200));
    owner->Show();
    {   // on the stack, gone before its owner
        CheckedDialog dialog(owner);
        bool ownerEnabledWhileModal = true;
        // Runs inside DoModal's event loop: it records whether the owner is enabled, presses a
        // refused OK, allows the data and queues a second press for a later pass of the loop.
        dialog.CallAfter([&] {
            ownerEnabledWhileModal = owner->IsEnabled();
            Press(dialog.ok);   // refused: stays open
            dialog.allowed = true;
            dialog.CallAfter([&] { Press(dialog.ok); });
        });
        // DoModal returns the OK result; the owner was disabled while it ran and is enabled again
        // afterwards.
        EXPECT_EQ(dialog.DoModal(), wxID_OK);
        EXPECT_FALSE(ownerEnabledWhileModal);
        EXPECT_TRUE(owner->IsEnabled());
        EXPECT_FALSE(dialog.IsModeless());

        // The same dialog runs modal a second time, and closing it gives wxID_CANCEL.
        dialog.CallAfter([&] { dialog.Close(); });
        EXPECT_EQ(dialog.DoModal(), wxID_CANCEL);
    }
    owner->Destroy();
    Pump(50);
}

// The window of the screenshot: with ORVANTA_SHOW_SECONDS set it stays up that long.
TEST(GridListShowcase, ListWithEditorsSortMarkAndStatusBar)
{
    auto* dialog = new MyCDialogEx(nullptr, wxID_ANY, "EtherNet/IP Connection Mapping", wxPoint(30, 30),
                                   wxSize(720, 330));
    auto* menu = new wxMenu;
    menu->Append(5001, "Save", "Save the connections\nSave");
    auto* bar = new wxMenuBar;
    bar->Append(menu, "File");
    dialog->SetMenuBar(bar);
    auto* list = new CGridListCtrlEx(dialog, wxID_ANY);
    FillSampleList(*list);
    ASSERT_TRUE(dialog->CreateBars(false, true, {-1, 220}));
    dialog->GetStatusBar()->SetStatusText("Connection 1: 24 bytes", 1);
    dialog->Show();
    Pump(300);
    // The model sorts by the name column and its header gets the sort mark.
    ASSERT_TRUE(list->Model().OnHeaderClick(kName));
    list->ShowSortMark(kName, true);
    list->Model().ClickCell(2, kKind, false, false);
    // After ClickCell makes (2, kKind) the focus cell, EditCell opens the combo editor, whose list
    // is then dropped down for display.
    auto* combo = dynamic_cast<CGridEditorComboBox*>(list->EditCell(2, kKind));
    ASSERT_NE(combo, nullptr);
    Pump(300);
    combo->Popup();
    Pump(300);
    // No menu has been highlighted, so the status bar still shows the idle message.
    EXPECT_EQ(dialog->GetMessageText(), "Ready");
    EXPECT_FALSE(list->IsColShown(kHidden));
    EXPECT_TRUE(list->IsSortingBy(kName));
    ShowForAWhile();
    // The drop-down is closed before the dialog is destroyed.
    combo->Dismiss();
    Pump(100);
    dialog->Destroy();
    Pump(100);
}

TEST(MyCDialogExModal, ModalRunTakesTheMouseFromTheWindowThatHeldIt)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxDefaultPosition, wxSize(300, 200));
    frame->Show();
    wxWindow* holder = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100));
    Pump();
    bool lost = false;
    holder->Bind(wxEVT_MOUSE_CAPTURE_LOST, [&](wxMouseCaptureLostEvent&) { lost = true; });
    holder->CaptureMouse();  // as a drawn button does while it is pressed
    auto* dialog = new MyCDialogEx(frame, wxID_ANY, "Tool");
    wxWindow* heldDuringRun = holder;
    // Runs inside the modal loop: it reads which window holds the mouse and ends the run with 7,
    // which DoModal returns.
    dialog->CallAfter([&] {
        heldDuringRun = wxWindow::GetCapture();
        dialog->EndModal(7);
    });
    EXPECT_EQ(dialog->DoModal(), 7);
    EXPECT_EQ(heldDuringRun, nullptr);
    // Starting the modal run released the capture: no window held it during the run, and holder
    // got a capture-lost event.
    EXPECT_TRUE(lost);
    dialog->Destroy();
    frame->Destroy();
    Pump();
}
