/*
 * Forwards each grid query to the owning list: counts and headings from its model, texts and
 * attributes from the list.
 */
#include "CGridListTable.h"

#include "CGridListCtrlEx.h"

int CGridListTable::GetNumberRows()
{
    return list_.Model().RowCount();
}

int CGridListTable::GetNumberCols()
{
    return list_.Model().ColumnCount();
}

wxString CGridListTable::GetValue(int row, int col)
{
    return list_.CellText(row, col);
}

wxString CGridListTable::GetColLabelValue(int col)
{
    return wxString::FromUTF8(list_.Model().ColumnHeading(col));
}

wxGridCellAttr* CGridListTable::GetAttr(int row, int col, wxGridCellAttr::wxAttrKind)
{
    // A negative row or column gets no attributes from the list.
    if (row < 0 || col < 0)
        return nullptr;
    return list_.CellAttr(row, col);
}
