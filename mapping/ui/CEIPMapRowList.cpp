/*
 * Builds a read-only grid list from a column table and keeps each row's tag pointer as row data,
 * which RowTag reads back for colours and drags. ShowRows replaces all rows and widens the columns
 * to fit. Clicks and keys keep the focus on whole rows.
 */
#include "CEIPMapRowList.h"

#include "CGridColumnTraitText.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cstdint>

CEIPMapRowList::CEIPMapRowList(wxWindow* parent, wxWindowID id, const Columns& columns, Kind kind)
    : CGridListCtrlEx(parent, id), kind_(kind)
{
    int index = 0;
    for (const auto& [heading, width] : columns) {
        auto trait = std::make_unique<CGridColumnTraitText>();
        trait->GetColumnState().editable = false;
        AddColumn(index++, heading, CGridListModel::FormatLeft, width, std::move(trait));
    }
    FitColumnsToTexts();
    GetGridWindow()->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        event.Skip();
        // Deferred so that the grid's own handling moves the focus first; FocusWholeRow then
        // clears its column.
        CallAfter([this] { FocusWholeRow(); });
    });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        event.Skip();
        CallAfter([this] { FocusWholeRow(); });
    });
    // The selected rows change colour with the focus, all of them at once.
    for (const auto& type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS}) {
        GetGridWindow()->Bind(type, [this](wxFocusEvent& event) {
            event.Skip();
            GetGridWindow()->Refresh();
        });
    }
}

void CEIPMapRowList::FocusWholeRow()
{
    if (Model().FocusColumn() >= 0)
        Model().SetFocusCell(Model().FocusRow(), -1);
}

void CEIPMapRowList::FitColumnsToTexts()
{
    wxClientDC dc(GetGridWindow());
    for (int column = 0; column < Model().ColumnCount(); ++column) {
        dc.SetFont(GetLabelFont());
        // Heading width plus 24, cell texts plus 12. For example, a 60-pixel heading and a widest
        // 200-pixel text give 212, which replaces a 150 column but leaves a 250 one as it is.
        int width = dc.GetTextExtent(wxString::FromUTF8(Model().ColumnHeading(column))).x + 24;
        dc.SetFont(GetDefaultCellFont());
        for (int row = 0; row < Model().RowCount(); ++row)
            width = std::max(width, dc.GetTextExtent(CellText(row, column)).x + 12);
        if (width > Model().ColumnWidth(column))
            Model().SetColumnWidth(column, width);
    }
}

int CEIPMapRowList::AddRow(const _TAGS* tag, const std::vector<std::string>& texts)
{
    std::vector<std::optional<std::string>> cells(texts.begin(), texts.end());
    // Inserted at -1 with one cell per column. The tag is not owned and must outlive its row, and
    // a failed insert (a negative row) stores nothing.
    const int row = InsertListRow(Model(), -1, Model().ColumnCount(), cells);
    if (row >= 0)
        Model().SetRowData(row, reinterpret_cast<std::intptr_t>(tag));
    return row;
}

void CEIPMapRowList::ShowRows(const std::vector<CAOPPLCMapDlgCore::TabRow>& rows)
{
    Model().DeleteAllRows();
    for (const CAOPPLCMapDlgCore::TabRow& row : rows)
        AddRow(row.tag, row.texts);
    FitColumnsToTexts();
}

const _TAGS* CEIPMapRowList::RowTag(int row) const
{
    if (row < 0 || row >= Model().RowCount())
        return nullptr;
    // Rows added with a null tag also give null here.
    return reinterpret_cast<const _TAGS*>(Model().RowData(row));
}

bool CEIPMapRowList::GetRowBackColor(int row, int, wxColour&, wxColour& back)
{
    const _TAGS* tag = RowTag(row);
    if (!tag)
        return false;
    const GridColor colour = CAOPPLCMapDlgCore::RowColour(*tag, kind_ == Kind::Messages);
    if (colour == kGridNoColor)
        return false;
    // The colour is packed as 0xRRGGBB: 0x3366CC gives red 0x33, green 0x66 and blue 0xCC.
    back = wxColour((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    return true;
}

bool CEIPMapRowList::GetCellTooltipText(int, int, wxString&)
{
    return false;
}

wxWindow* CEIPMapRowList::EditCell(int, int)
{
    return nullptr;
}

void CEIPMapRowList::OnHeaderClick(int column)
{
    // Only the source list passes header clicks to the base class; the connection lists keep their
    // order.
    if (kind_ == Kind::Source)
        CGridListCtrlEx::OnHeaderClick(column);
}
