/*
 * The grid owns both its row model and the table that shows it, and it registers itself as the
 * model's listener. The model reports inserted rows, deleted rows and changes, and the grid turns
 * them into table messages or a repaint.
 */
#include "CTagGridCtrl.h"

#include "CTagGridTable.h"

CTagGridCtrl::CTagGridCtrl(wxWindow* parent, wxWindowID id)
    : wxGrid(parent, id), table_(new CTagGridTable(model_))
{
    // Passing true hands the table to the grid, which deletes it.
    SetTable(table_, true, wxGridSelectCells);
    SetRowLabelSize(0);
    SetColSize(0, 50);
    SetColSize(1, 260);
    SetColSize(2, 110);
    SetColSize(3, 160);
    DisableDragRowSize();
    model_.SetListener(this);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &CTagGridCtrl::OnCellLeftClick, this);
}

CTagGridCtrl::~CTagGridCtrl()
{
    // The model is detached so it can no longer call back into this grid while the grid is being
    // destroyed.
    model_.SetListener(nullptr);
}

bool CTagGridCtrl::ClickTagName(int row, int x)
{
    Tag* tag = table_->TagOfRow(row);
    return tag && tag->OnClick(x);
}

void CTagGridCtrl::OnCellLeftClick(wxGridEvent& event)
{
    if (event.GetCol() == 1) {
        wxPoint at = CalcUnscrolledPosition(event.GetPosition());
        // Both positions are in unscrolled grid coordinates, so the difference is the offset
        // within the cell; for example, a cell starting at 50 and clicked at 58 gives x = 8.
        if (ClickTagName(event.GetRow(), at.x - CellToRect(event.GetRow(), 1).x))
            return;
    }
    // Only a click the tag did not handle reaches the grid's own handling.
    event.Skip();
}

void CTagGridCtrl::RowsInserted(int row, int count)
{
    // Model row r is grid row r - 1 because model row 0 is the header, so rows inserted at model
    // row 4 appear from grid row 3.
    wxGridTableMessage message(table_, wxGRIDTABLE_NOTIFY_ROWS_INSERTED, row - 1, count);
    ProcessTableMessage(message);
}

void CTagGridCtrl::RowsDeleted(int row, int count)
{
    wxGridTableMessage message(table_, wxGRIDTABLE_NOTIFY_ROWS_DELETED, row - 1, count);
    ProcessTableMessage(message);
}

void CTagGridCtrl::Changed()
{
    ForceRefresh();
}
