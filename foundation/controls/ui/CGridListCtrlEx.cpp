/*
 * Runs a list view on a wxGrid. CGridListModel holds the rows, columns, selection, focus cell and
 * sort order, and the grid mirrors it through table_, with CellText and CellAttr supplying each
 * cell's text and look. Input handlers turn keys and clicks into model calls; the model's change
 * listener then calls SyncFromModel, which resizes the table, syncs the columns and cursor, and
 * repaints. One editor window at a time lives in editor_: EditCell opens it and OnEditorEnd writes
 * the result back. Scrolling, the wheel and top-level close, menu and deactivate events commit the
 * open editor first.
 */
#include "CGridListCtrlEx.h"

#include "CGridColumnTraitCombo.h"
#include "CGridColumnTraitText.h"
#include "CGridEditorComboBox.h"
#include "CGridEditorText.h"
#include "CGridListTable.h"
#include "CGridRowTraitText.h"
#include "ControlTexts.h"

#include <wx/clipbrd.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>

namespace {

wxColour ToColour(GridColor color)
{
    // Red sits in bits 16–23, green in 8–15 and blue in 0–7, so 0x336699 gives (0x33, 0x66, 0x99).
    return wxColour((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

int Alignment(int format)
{
    // Any format other than right or centre is drawn left-aligned.
    switch (format) {
    case CGridListModel::FormatRight:
        return wxALIGN_RIGHT;
    case CGridListModel::FormatCenter:
        return wxALIGN_CENTRE;
    default:
        return wxALIGN_LEFT;
    }
}

} // namespace

CGridListCtrlEx::CGridListCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxGrid(parent, id, pos, size, wxWANTS_CHARS | wxBORDER_THEME)
{
    table_ = new CGridListTable(*this);
    // With takeOwnership set to true, the grid deletes table_.
    SetTable(table_, true, wxGridSelectNone);
    // wxGrid's own editing is off; cell editors are made by EditCell.
    EnableEditing(false);
    HideRowLabels();
    EnableDragRowSize(false);
    UseNativeColHeader(true);
    EnableDragColMove(true);
    SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    // A zero pen width hides the cursor frame until SyncCursor sets it for a focused cell.
    SetCellHighlightPenWidth(0);
    SetCellHighlightROPenWidth(0);
    SetDefaultCellOverflow(false);
    // Also sets cellFont_ and the header height.
    SetRowHeightFactor(1.0);

    // The model asks this overridable hook first; when it returns false, the model keeps its own
    // text.
    model_.SetCellTextSupplier([this](int row, int column, std::string& text) {
        wxString supplied;
        if (!SupplyCellText(row, column, supplied))
            return false;
        text = supplied.utf8_string();
        return true;
    });
    model_.SetChangeListener([this](CGridListModel::Change change) { SyncFromModel(change); });

    wxWindow* grid = GetGridWindow();
    // Mouse input is taken on the cell area window, not on the control itself.
    grid->Bind(wxEVT_LEFT_DOWN, &CGridListCtrlEx::OnGridLeftDown, this);
    grid->Bind(wxEVT_LEFT_UP, &CGridListCtrlEx::OnGridLeftUp, this);
    grid->Bind(wxEVT_LEFT_DCLICK, &CGridListCtrlEx::OnGridLeftDClick, this);
    grid->Bind(wxEVT_MOTION, &CGridListCtrlEx::OnGridMotion, this);
    grid->Bind(wxEVT_RIGHT_DOWN, &CGridListCtrlEx::OnGridRightDown, this);
    grid->Bind(wxEVT_CONTEXT_MENU, &CGridListCtrlEx::OnGridContextMenu, this);
    grid->Bind(wxEVT_PAINT, &CGridListCtrlEx::OnGridPaint, this);
    grid->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
        CommitOpenEditor();
        event.Skip();
    });
    Bind(wxEVT_KEY_DOWN, &CGridListCtrlEx::OnGridKeyDown, this);
    Bind(wxEVT_CHAR, &CGridListCtrlEx::OnGridChar, this);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &CGridListCtrlEx::OnHeaderClickEvent, this);
    Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &CGridListCtrlEx::OnHeaderRightClick, this);
    // Consumed here so it does not travel on; OnGridRightDown has already handled the row menu.
    Bind(wxEVT_GRID_CELL_RIGHT_CLICK, [](wxGridEvent&) {});
    Bind(wxEVT_GRID_COL_SIZE, &CGridListCtrlEx::OnColumnSized, this);
    Bind(wxEVT_GRID_COL_AUTO_SIZE, [this](wxGridSizeEvent& event) {
        AutoFitColumn(event.GetRowOrCol(), true);
    });
    Bind(wxEVT_GRID_COL_MOVE, &CGridListCtrlEx::OnColumnMoved, this);
    // An open editor sits at its cell's scrolled position, so any scroll commits it first.
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK}) {
        Bind(type, [this](wxScrollWinEvent& event) {
            CommitOpenEditor();
            event.Skip();
        });
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnRowMenuCommand(event.GetId()); }, ID_GRID_DELETE);

    // An open editor takes its text before its window closes, a menu opens or another window
    // becomes active.
    topLevel_ = wxGetTopLevelParent(this);
    if (topLevel_) {
        topLevel_->Bind(wxEVT_CLOSE_WINDOW, &CGridListCtrlEx::OnTopLevelEvent, this);
        topLevel_->Bind(wxEVT_MENU_OPEN, &CGridListCtrlEx::OnTopLevelEvent, this);
        topLevel_->Bind(wxEVT_ACTIVATE, &CGridListCtrlEx::OnTopLevelEvent, this);
    }
}

// The top-level window can outlive this control, so its bindings are removed here. The model
// callbacks capture this, so they are cleared as well.
CGridListCtrlEx::~CGridListCtrlEx()
{
    if (topLevel_) {
        topLevel_->Unbind(wxEVT_CLOSE_WINDOW, &CGridListCtrlEx::OnTopLevelEvent, this);
        topLevel_->Unbind(wxEVT_MENU_OPEN, &CGridListCtrlEx::OnTopLevelEvent, this);
        topLevel_->Unbind(wxEVT_ACTIVATE, &CGridListCtrlEx::OnTopLevelEvent, this);
    }
    model_.SetChangeListener({});
    model_.SetCellTextSupplier({});
}

void CGridListCtrlEx::OnTopLevelEvent(wxEvent& event)
{
    // Always skipped, so the top-level window's own handling of close, menus and activation
    // continues.
    event.Skip();
    if (!editor_)
        return;
    // Activation commits only when the window loses activation, and not while a combo editor's
    // list is open.
    if (event.GetEventType() == wxEVT_ACTIVATE) {
        auto* combo = dynamic_cast<CGridEditorComboBox*>(editor_);
        if (static_cast<wxActivateEvent&>(event).GetActive() || (combo && combo->IsDroppedDown()))
            return;
    }
    CommitOpenEditor();
}

// ---- model to grid ----

void CGridListCtrlEx::SyncFromModel(CGridListModel::Change change)
{
    // syncing_ blocks re-entry while grid calls here set off further model changes and
    // notifications.
    if (syncing_)
        return;
    syncing_ = true;
    // A Cells-only change leaves the table size alone. Any other change resizes the rows, and
    // Columns also syncs the columns.
    if (change != CGridListModel::Change::Cells) {
        ResizeTable(GetNumberRows(), model_.RowCount(), wxGRIDTABLE_NOTIFY_ROWS_APPENDED,
                    wxGRIDTABLE_NOTIFY_ROWS_DELETED);
        if (change == CGridListModel::Change::Columns)
            SyncColumns();
    }
    SyncCursor();
    syncing_ = false;
    // The refresh comes after the guard is cleared.
    ForceRefresh();
}

// Example: with have 10 and want 7, 3 rows are deleted from position 7; with want 12, 2 are
// appended.
void CGridListCtrlEx::ResizeTable(int have, int want, int appended, int deleted)
{
    if (want > have) {
        wxGridTableMessage message(table_, appended, want - have);
        ProcessTableMessage(message);
    } else if (want < have) {
        wxGridTableMessage message(table_, deleted, want, have - want);
        ProcessTableMessage(message);
    }
}

void CGridListCtrlEx::SyncColumns()
{
    const int columns = model_.ColumnCount();
    ResizeTable(GetNumberCols(), columns, wxGRIDTABLE_NOTIFY_COLS_APPENDED, wxGRIDTABLE_NOTIFY_COLS_DELETED);
    // Hidden columns stay in the table but are hidden. Shown columns take the model's width, and
    // traits that are not resizable lock the column's width.
    for (int column = 0; column < columns; ++column) {
        if (model_.IsColumnShown(column)) {
            if (!IsColShown(column))
                ShowCol(column);
            SetColSize(column, model_.ColumnWidth(column));
        } else if (IsColShown(column)) {
            HideCol(column);
        }
        const CGridColumnTrait* trait = model_.ColumnTraitAt(column);
        if (trait && !trait->GetColumnState().resizable)
            DisableColResize(column);
    }
    wxArrayInt order;
    for (int column : model_.DisplayOrder())
        order.push_back(column);
    // The display order is applied only when it lists every column.
    if (static_cast<int>(order.size()) == columns)
        SetColumnsOrder(order);
}

void CGridListCtrlEx::SyncCursor()
{
    const int row = model_.FocusRow();
    const int column = model_.FocusColumn();
    // Without a focus cell, the highlight frame is turned off and the grid cursor is placed on the
    // focus row's first shown column. Both positions are checked against the grid's current size
    // first.
    if (row < 0 || column < 0) {
        SetCellHighlightPenWidth(0);
        const int first = model_.FirstShownColumn();
        if (row >= 0 && first >= 0 && row < GetNumberRows() && first < GetNumberCols())
            SetGridCursor(row, first);
        return;
    }
    // A focused cell gets a 2-pixel frame.
    SetCellHighlightPenWidth(2);
    if (row < GetNumberRows() && column < GetNumberCols())
        SetGridCursor(row, column);
}

wxString CGridListCtrlEx::CellText(int row, int column) const
{
    return wxString::FromUTF8(model_.CellText(row, column));
}

wxGridCellAttr* CGridListCtrlEx::CellAttr(int row, int column)
{
    // A fresh attribute is built for each call. The font comes from the cell hook, then the row
    // hook, then cellFont_, with the first of these that supplies one winning.
    auto* attr = new wxGridCellAttr;
    attr->SetAlignment(Alignment(model_.ColumnFormat(column)), wxALIGN_CENTRE);
    attr->SetReadOnly(true);
    if (cellFont_.IsOk())
        attr->SetFont(cellFont_);
    wxFont font;
    if (SupplyRowFont(row, font) && font.IsOk())
        attr->SetFont(font);
    if (SupplyCellFont(row, column, font) && font.IsOk())
        attr->SetFont(font);

    // The focused cell keeps its normal colours so its frame stands out inside a selected row.
    const bool focusedCell = row == model_.FocusRow() && column == model_.FocusColumn();
    if (model_.IsRowSelected(row) && !focusedCell) {
        // The highlight colours are used while the control, its grid window or an open editor is
        // active; otherwise the button-face colours are used. The early return skips all trait
        // colours.
        const bool active = HasFocus() || GetGridWindow()->HasFocus() || editor_;
        attr->SetBackgroundColour(wxSystemSettings::GetColour(active ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_BTNFACE));
        attr->SetTextColour(wxSystemSettings::GetColour(active ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_BTNTEXT));
        return attr;
    }
    // Otherwise the row trait, then the column trait, then the GetRowBackColor override each set
    // colours, and a later one replaces an earlier one.
    if (const auto* rowTrait = dynamic_cast<const CGridRowTraitText*>(model_.GetRowTrait())) {
        if (rowTrait->RowTextColor(row) != kGridNoColor)
            attr->SetTextColour(ToColour(rowTrait->RowTextColor(row)));
        if (rowTrait->RowBackColor(row) != kGridNoColor)
            attr->SetBackgroundColour(ToColour(rowTrait->RowBackColor(row)));
    }
    if (const auto* trait = dynamic_cast<const CGridColumnTraitText*>(model_.ColumnTraitAt(column))) {
        if (trait->GetTextColor() != kGridNoColor)
            attr->SetTextColour(ToColour(trait->GetTextColor()));
        if (trait->GetBackColor() != kGridNoColor)
            attr->SetBackgroundColour(ToColour(trait->GetBackColor()));
    }
    wxColour text, back;
    if (GetRowBackColor(row, column, text, back)) {
        if (text.IsOk())
            attr->SetTextColour(text);
        if (back.IsOk())
            attr->SetBackgroundColour(back);
    }
    return attr;
}

// ---- columns ----

int CGridListCtrlEx::AddColumn(int position, const wxString& heading, int format, int width,
                               std::unique_ptr<CGridColumnTrait> trait)
{
    return model_.AddColumn(position, heading.utf8_string(), format, width, std::move(trait));
}

bool CGridListCtrlEx::SetColumnShown(int column, bool shown)
{
    return model_.SetColumnShown(column, shown);
}

bool CGridListCtrlEx::SortByColumn(int column, bool ascending)
{
    return model_.SortByColumn(column, ascending);
}

void CGridListCtrlEx::ShowSortMark(int column, bool ascending)
{
    SetSortingColumn(column, ascending);
}

bool CGridListCtrlEx::AutoFitColumn(int column, bool includeHeader)
{
    std::vector<int> columns;
    // A negative column means every column.
    if (column < 0) {
        for (int c = 0; c < model_.ColumnCount(); ++c)
            columns.push_back(c);
    } else {
        columns.push_back(column);
    }
    bool changed = false;
    for (int c : columns) {
        // Hidden columns are skipped. The width is the widest cell text, or the heading plus 16
        // when the header counts, then 12 more: cells up to 80 and a heading of 70 give 98.
        if (!model_.IsColumnShown(c))
            continue;
        wxClientDC dc(GetGridWindow());
        dc.SetFont(cellFont_.IsOk() ? cellFont_ : GetDefaultCellFont());
        int width = 0;
        for (int row = 0; row < model_.RowCount(); ++row)
            width = std::max(width, dc.GetTextExtent(CellText(row, c)).x);
        if (includeHeader) {
            dc.SetFont(GetLabelFont());
            width = std::max(width, dc.GetTextExtent(wxString::FromUTF8(model_.ColumnHeading(c))).x + 16);
        }
        changed |= model_.SetColumnWidth(c, width + 12);
    }
    // True when the model changed any column's width.
    return changed;
}

bool CGridListCtrlEx::ScrollColumnIntoView(int column, bool partlyVisibleIsEnough)
{
    // Returns false for a hidden column or an empty list. The focus row is used, or row 0 when
    // there is none.
    if (!model_.IsColumnShown(column) || GetNumberRows() == 0)
        return false;
    int row = std::max(model_.FocusRow(), 0);
    if (partlyVisibleIsEnough && IsVisible(row, column, false))
        return true;
    MakeCellVisible(row, column);
    return true;
}

void CGridListCtrlEx::SetRowHeightFactor(double factor)
{
    cellFont_ = GetDefaultCellFont();
    wxClientDC dc(this);
    dc.SetFont(cellFont_);
    const int lineHeight = dc.GetCharHeight();
    // Row height is line height × factor + 8, so a 15-pixel line at factor 1.0 gives 23. Passing
    // true resizes existing rows too.
    SetDefaultRowSize(static_cast<int>(lineHeight * factor) + 8, true);
    SetColLabelSize(lineHeight + 10);
}

void CGridListCtrlEx::SetEmptyListText(const wxString& text)
{
    model_.emptyListText = text.utf8_string();
    GetGridWindow()->Refresh();
}

// ---- editing ----

wxWindow* CGridListCtrlEx::EditCell(int row, int column)
{
    // Only one editor is open at a time, so any open editor is committed before a new one starts.
    if (row < 0 || column < 0 || !model_.IsCellEditable(row, column))
        return nullptr;
    CommitOpenEditor();
    CGridColumnTrait* trait = model_.CellTrait(row, column);
    MakeCellVisible(row, column);
    wxWindow* editor = CreateCellEditor(trait, row, column);
    if (!editor)
        return nullptr;
    // editor_ is set before the begin event, so CellAttr already treats the list as active.
    editor_ = editor;
    wxListEvent begin(wxEVT_LIST_BEGIN_LABEL_EDIT, GetId());
    begin.SetEventObject(this);
    begin.SetIndex(row);
    begin.SetColumn(column);
    begin.m_item.SetData(static_cast<long>(model_.RowData(row)));
    begin.m_item.SetText(CellText(row, column));
    GetEventHandler()->ProcessEvent(begin);
    // When the edit is vetoed, the trait is told the edit has ended and the hidden editor is
    // destroyed.
    if (!begin.IsAllowed()) {
        trait->EditEnded();
        editor_ = nullptr;
        editor->Destroy();
        return nullptr;
    }
    // The editor is shown and focused only after the begin event allowed the edit.
    editor->Show();
    editor->SetFocus();
    return editor;
}

wxWindow* CGridListCtrlEx::CreateCellEditor(CGridColumnTrait* trait, int row, int column)
{
    if (!trait || !trait->GetColumnState().editable)
        return nullptr;
    wxRect rect = CellToRect(row, column);
    // The editor is a child of the grid window, so the cell rectangle is moved to scrolled
    // coordinates.
    rect.SetPosition(CalcScrolledPosition(rect.GetPosition()));
    const wxString text = CellText(row, column);
    switch (trait->EditorKind()) {
    case GridEditorKind::Text: {
        const int format = model_.ColumnFormat(column);
        const long alignment = format == CGridListModel::FormatRight ? wxTE_RIGHT
            : format == CGridListModel::FormatCenter                 ? wxTE_CENTRE
                                                                     : wxTE_LEFT;
        // Text editors get a 4-pixel left margin except in the first column.
        return new CGridEditorText(this, row, column, rect, text, alignment, cellFont_, column == 0 ? 0 : 4);
    }
    case GridEditorKind::Combo:
        // A combo editor needs a CGridColumnTraitCombo trait; any other trait gets no editor.
        if (auto* combo = dynamic_cast<CGridColumnTraitCombo*>(trait))
            return new CGridEditorComboBox(this, row, column, rect, text, *combo, cellFont_);
        return nullptr;
    default:
        return nullptr;
    }
}

bool CGridListCtrlEx::AcceptCellEdit(CGridColumnTrait*, wxWindow*, bool)
{
    // The default accepts every edit; an override can refuse it.
    return true;
}

void CGridListCtrlEx::CommitOpenEditor()
{
    // Commits without moving focus back to the list.
    if (auto* editor = dynamic_cast<CGridCellEditor*>(editor_))
        editor->EndEdit(true, false);
}

void CGridListCtrlEx::OnEditorEnd(wxWindow* editor, int row, int column, const std::optional<std::string>& text,
                                  bool takeFocus)
{
    // Reports from any window other than the current editor are ignored.
    if (editor != editor_)
        return;
    CGridColumnTrait* trait = model_.CellTrait(row, column);
    // The model receives the text, absent when the edit was cancelled, along with the accept
    // check.
    model_.EndLabelEdit(row, column, text, [&] { return AcceptCellEdit(trait, editor, true); });
    // Cleared before the end event, so its handlers can start another edit.
    editor_ = nullptr;
    // The editor is still in its own event handler: it goes once that returned.
    CallAfter([editor] { editor->Destroy(); });

    wxListEvent end(wxEVT_LIST_END_LABEL_EDIT, GetId());
    end.SetEventObject(this);
    end.SetIndex(row);
    end.SetColumn(column);
    // A cancelled edit sends no text.
    end.SetEditCanceled(!text);
    if (text)
        end.m_item.SetText(wxString::FromUTF8(*text));
    GetEventHandler()->ProcessEvent(end);
    if (takeFocus)
        SetFocus();
    ForceRefresh();
}

// ---- overridable defaults ----

bool CGridListCtrlEx::GetRowBackColor(int, int, wxColour&, wxColour&)
{
    // Default hook: false supplies no colours, so CellAttr keeps the trait colours.
    return false;
}

bool CGridListCtrlEx::SupplyCellText(int, int, wxString&)
{
    // Default hook: false lets the model use its own text.
    return false;
}

bool CGridListCtrlEx::SupplyCellImage(int, int, int&)
{
    return false;
}

bool CGridListCtrlEx::GetCellTooltipText(int row, int column, wxString& text)
{
    std::string tip;
    if (!model_.CellToolTipText(row, column, tip))
        return false;
    text = wxString::FromUTF8(tip);
    return true;
}

bool CGridListCtrlEx::SupplyCellFont(int, int, wxFont&)
{
    return false;
}

bool CGridListCtrlEx::SupplyRowFont(int, wxFont&)
{
    return false;
}

bool CGridListCtrlEx::WantsToolTip(const wxPoint&)
{
    // Default: a tooltip is allowed anywhere in the cell area.
    return true;
}

void CGridListCtrlEx::OnDblClickNotify(int, int) {}

void CGridListCtrlEx::OnCellMenu(wxWindow*, const wxPoint&, int, int) {}

void CGridListCtrlEx::OnGridAreaMenu(wxWindow*, const wxPoint&) {}

void CGridListCtrlEx::OnBeginRowDrag(int row, const wxPoint& point)
{
    // Carries the pressed row and the press point.
    wxListEvent drag(wxEVT_LIST_BEGIN_DRAG, GetId());
    drag.SetEventObject(this);
    drag.SetIndex(row);
    drag.SetPoint(point);
    GetEventHandler()->ProcessEvent(drag);
}

void CGridListCtrlEx::OnRowMenuCommand(int command)
{
    if (command == ID_GRID_DELETE)
        model_.DeleteSelectedRows();
}

void CGridListCtrlEx::OnHeaderMenu(wxWindow* window, const wxPoint& point, int)
{
    std::unique_ptr<wxMenu> menu = BuildColumnMenu();
    // The chosen id is mapped back to a column by OnColumnMenuCommand.
    const int chosen = window->GetPopupMenuSelectionFromUser(*menu, point);
    if (chosen != wxID_NONE)
        OnColumnMenuCommand(chosen);
}

std::unique_ptr<wxMenu> CGridListCtrlEx::BuildColumnMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    for (int column = 0; column < model_.ColumnCount(); ++column) {
        const CGridColumnTrait* trait = model_.ColumnTraitAt(column);
        // Always-hidden columns are left out. Each item's id is kColumnMenuFirstId plus the
        // column, its heading is cut to 255 characters, and it is checked when the column is
        // shown.
        if (!trait || trait->GetColumnState().alwaysHidden)
            continue;
        const wxString heading = wxString::FromUTF8(model_.ColumnHeading(column)).Left(255);
        menu->AppendCheckItem(kColumnMenuFirstId + column, heading)->Check(model_.IsColumnShown(column));
    }
    return menu;
}

void CGridListCtrlEx::OnColumnMenuCommand(int id)
{
    const int column = id - kColumnMenuFirstId;
    // Ids outside the column range are ignored; any other id toggles that column.
    if (column >= 0 && column < model_.ColumnCount())
        SetColumnShown(column, !model_.IsColumnShown(column));
}

// ---- clipboard ----

bool CGridListCtrlEx::CopyToClipboard()
{
    std::string text;
    // Returns false when there is no selection text, the clipboard cannot be opened or the data is
    // refused. Close is called whenever Open succeeded.
    if (!model_.SelectionTextForCopy(text))
        return false;
    if (!wxTheClipboard->Open())
        return false;
    const bool done = wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
    wxTheClipboard->Close();
    return done;
}

// ---- input ----

wxPoint CGridListCtrlEx::ToGrid(const wxPoint& windowPoint) const
{
    return CalcUnscrolledPosition(windowPoint);
}

bool CGridListCtrlEx::CellAt(const wxPoint& windowPoint, int& row, int& column) const
{
    // Window points are unscrolled first. The result is true when a row was hit; column may still
    // be wxNOT_FOUND past the last column.
    const wxPoint p = ToGrid(windowPoint);
    row = YToRow(p.y);
    column = XToCol(p.x);
    return row != wxNOT_FOUND;
}

void CGridListCtrlEx::OnGridKeyDown(wxKeyEvent& event)
{
    const bool ctrl = event.ControlDown();
    const bool shift = event.ShiftDown();
    // One page is the number of visible rows minus one, at least 1: a 400-pixel area with 23-pixel
    // rows gives 16.
    const int page = std::max(1, GetGridWindow()->GetClientSize().y / std::max(1, GetDefaultRowSize()) - 1);
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_RIGHT:
        // Left and Right move the focus column and scroll it into view; they skip the row
        // scrolling at the end.
        if (model_.MoveFocusColumn(event.GetKeyCode() == WXK_RIGHT) && model_.FocusColumn() >= 0)
            ScrollColumnIntoView(model_.FocusColumn(), false);
        return;
    case WXK_UP:
        model_.MoveFocusRow(-1, shift);
        break;
    case WXK_DOWN:
        model_.MoveFocusRow(1, shift);
        break;
    case WXK_PAGEUP:
        model_.MoveFocusRow(-page, shift);
        break;
    case WXK_PAGEDOWN:
        model_.MoveFocusRow(page, shift);
        break;
    case WXK_HOME:
        // Home and End move by the full row count.
        model_.MoveFocusRow(-model_.RowCount(), shift);
        break;
    case WXK_END:
        model_.MoveFocusRow(model_.RowCount(), shift);
        break;
    case WXK_F2:
        EditCell(model_.FocusRow(), model_.FocusColumn());
        return;
    case WXK_NUMPAD_ADD:
        if (ctrl) {
            AutoFitColumn(-1, false);
            return;
        }
        event.Skip();
        return;
    case WXK_TAB:
        Navigate(shift ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    case 'A':
        if (ctrl) {
            model_.SelectAll();
            return;
        }
        event.Skip();
        return;
    case 'C':
        if (ctrl) {
            CopyToClipboard();
            return;
        }
        event.Skip();
        return;
    default:
        event.Skip();
        return;
    }
    // Scrolls to the focus column, falling back to the first shown column and then to column 0.
    if (model_.FocusRow() >= 0)
        MakeCellVisible(model_.FocusRow(), std::max(model_.FocusColumn(), std::max(model_.FirstShownColumn(), 0)));
}

void CGridListCtrlEx::OnGridChar(wxKeyEvent& event)
{
    const wxChar ch = event.GetUnicodeKey();
    // With Ctrl held, the model gets an empty string with the flag set, and the key goes no
    // further.
    if (event.ControlDown()) {
        model_.OnChar("", true);
        return;
    }
    // Control characters and DEL are passed on; a printable character goes to the model's
    // type-ahead, and the row it returns is scrolled into view.
    if (ch == WXK_NONE || ch < 32 || ch == 127) {
        event.Skip();
        return;
    }
    const int row = model_.OnChar(wxString(ch).utf8_string(), false);
    if (row >= 0)
        MakeCellVisible(row, std::max(model_.FocusColumn(), std::max(model_.FirstShownColumn(), 0)));
}

void CGridListCtrlEx::OnGridLeftDown(wxMouseEvent& event)
{
    SetFocus();
    // State is reset on every press. The press row is recorded only when the row is selected after
    // the click, for a later drag or release.
    pressRow_ = -1;
    dragStarted_ = false;
    editOpenedByPress_ = false;
    int row, column;
    if (!CellAt(event.GetPosition(), row, column))
        return;
    const bool edit = model_.ClickCell(row, column, event.ControlDown(), event.ShiftDown());
    if (model_.IsRowSelected(row)) {
        pressRow_ = row;
        pressPoint_ = event.GetPosition();
    }
    if (edit)
        editOpenedByPress_ = EditCell(row, column) != nullptr;
}

void CGridListCtrlEx::OnGridLeftUp(wxMouseEvent& event)
{
    // A plain release with no drag is passed on to the model's ReleaseClick.
    if (pressRow_ >= 0 && !dragStarted_ && !event.ControlDown() && !event.ShiftDown())
        model_.ReleaseClick(pressRow_);
    pressRow_ = -1;
    dragStarted_ = false;
}

void CGridListCtrlEx::OnGridLeftDClick(wxMouseEvent& event)
{
    // The second press of a double click opened no editor of its own accord.
    if (auto* editor = dynamic_cast<CGridCellEditor*>(editor_); editOpenedByPress_ && editor)
        editor->EndEdit(false, true);
    editOpenedByPress_ = false;
    int row, column;
    // The result of CellAt is not checked, so row may be wxNOT_FOUND here.
    CellAt(event.GetPosition(), row, column);
    OnDblClickNotify(row, column);
}

void CGridListCtrlEx::OnGridMotion(wxMouseEvent& event)
{
    event.Skip();
    if (event.LeftIsDown() && pressRow_ >= 0 && !dragStarted_) {
        const wxPoint d = event.GetPosition() - pressPoint_;
        // A drag starts once the pointer passes the system drag distance, and only once per press.
        if (std::abs(d.x) > wxSystemSettings::GetMetric(wxSYS_DRAG_X, this)
            || std::abs(d.y) > wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this)) {
            dragStarted_ = true;
            OnBeginRowDrag(pressRow_, pressPoint_);
        }
        return;
    }
    int row, column;
    if (!CellAt(event.GetPosition(), row, column))
        column = -1;
    // The tooltip is updated only when the pointer moves to a different cell; column -1 stands for
    // outside the cells.
    if (row == tipRow_ && column == tipColumn_)
        return;
    tipRow_ = row;
    tipColumn_ = column;
    wxString tip;
    if (row >= 0 && column >= 0 && WantsToolTip(event.GetPosition()) && GetCellTooltipText(row, column, tip)
        && !tip.empty())
        GetGridWindow()->SetToolTip(wxString::FromUTF8(CutToolTipText(tip.utf8_string())));
    else
        GetGridWindow()->UnsetToolTip();
}

void CGridListCtrlEx::OnGridRightDown(wxMouseEvent& event)
{
    SetFocus();
    int row, column;
    contextRow_ = CellAt(event.GetPosition(), row, column) ? row : -1;
    if (contextRow_ < 0) {
        event.Skip();
        return;
    }
    // Right-clicking an unselected row selects it like a plain click; on a selected row only the
    // focus cell moves, keeping the selection.
    if (!model_.IsRowSelected(row))
        model_.ClickCell(row, column, false, false);
    else
        model_.SetFocusCell(row, column);
    const GridRowMenu choice = ChooseGridRowMenu(model_.listKind, model_.ownerRecord);
    // The row menu is shown only when a menu is chosen for this list kind and owner record.
    if (choice.menu != 0)
        ShowRowMenu(event.GetPosition());
    event.Skip();
}

void CGridListCtrlEx::ShowRowMenu(const wxPoint& point)
{
    wxMenu menu;
    for (const GridMenuItem& item : GridRowMenuItems(ChooseGridRowMenu(model_.listKind, model_.ownerRecord))) {
        // An item with id 0 is a separator.
        if (item.id == 0)
            menu.AppendSeparator();
        else
            menu.Append(item.id, item.text);
    }
    const int chosen = GetGridWindow()->GetPopupMenuSelectionFromUser(menu, point);
    if (chosen != wxID_NONE)
        OnRowMenuCommand(chosen);
}

void CGridListCtrlEx::OnGridContextMenu(wxContextMenuEvent& event)
{
    wxWindow* grid = GetGridWindow();
    // A keyboard context menu has no position, so it is anchored in the focused cell, or in the
    // whole focus row when no column has focus.
    if (event.GetPosition() == wxDefaultPosition) {
        const int row = model_.FocusRow();
        if (row < 0) {
            OnGridAreaMenu(grid, wxPoint(0, 0));
            return;
        }
        const int column = model_.FocusColumn();
        wxRect cell = column >= 0 ? CellToRect(row, column)
                                  : wxRect(0, CellToRect(row, 0).y, GetVirtualSize().x, GetRowSize(row));
        cell.SetPosition(CalcScrolledPosition(cell.GetPosition()));
        // The point is half the smaller side in from the left, vertically centred: a 100×20 cell
        // gives (x+10, y+10).
        OnCellMenu(grid, wxPoint(cell.x + std::min(cell.height, cell.width) / 2, cell.y + cell.height / 2), row, column);
        return;
    }
    const wxPoint point = grid->ScreenToClient(event.GetPosition());
    int row, column;
    if (!CellAt(point, row, column))
        OnGridAreaMenu(grid, point);
    else
        OnCellMenu(grid, point, row, column);
}

void CGridListCtrlEx::OnGridPaint(wxPaintEvent& event)
{
    // The grid paints normally unless the list has no rows and an empty-list text is set.
    if (model_.RowCount() > 0 || model_.emptyListText.empty()) {
        event.Skip();
        return;
    }
    wxWindow* grid = GetGridWindow();
    wxPaintDC dc(grid);
    dc.SetBackground(wxBrush(GetDefaultCellBackgroundColour()));
    dc.Clear();
    dc.SetFont(cellFont_.IsOk() ? cellFont_ : GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    const wxString text = wxString::FromUTF8(model_.emptyListText);
    const wxSize extent = dc.GetTextExtent(text);
    const wxSize client = grid->GetClientSize();
    dc.DrawText(text, (client.x - extent.x) / 2, (client.y - extent.y) / 2);
}

void CGridListCtrlEx::OnHeaderClickEvent(wxGridEvent& event)
{
    // A negative column is the corner label; it is passed on.
    if (event.GetCol() < 0) {
        event.Skip();
        return;
    }
    SetFocus();
    OnHeaderClick(event.GetCol());
}

void CGridListCtrlEx::OnHeaderClick(int column)
{
    // The sort mark is updated only when the model reports that the sort changed.
    if (model_.OnHeaderClick(column))
        ShowSortMark(model_.SortColumn(), model_.SortAscending());
}

void CGridListCtrlEx::OnHeaderRightClick(wxGridEvent& event)
{
    // Row-label clicks are passed on; column labels and the corner open the column menu.
    if (event.GetCol() < 0 && event.GetRow() >= 0) {
        event.Skip();
        return;
    }
    SetFocus();
    OnHeaderMenu(GetGridColLabelWindow(), event.GetPosition(), event.GetCol());
}

void CGridListCtrlEx::OnColumnSized(wxGridSizeEvent& event)
{
    const int column = event.GetRowOrCol();
    // When the model does not take the new width and the column is shown, the grid is put back to
    // the model's width.
    if (!model_.SetColumnWidth(column, GetColSize(column)) && model_.IsColumnShown(column))
        SetColSize(column, model_.ColumnWidth(column));
}

void CGridListCtrlEx::OnColumnMoved(wxGridEvent& event)
{
    event.Skip();
    const int column = event.GetCol();
    // The grid moves the column after this event.
    CallAfter([this, column] { model_.MoveColumn(column, GetColPos(column)); });
}
