/*
 * Sets up the columns of a report-style wxListCtrl, fills its rows from plain strings and reads
 * back its first selected row.
 */
#include "GooseListRows.h"

#include <wx/listctrl.h>

#include <algorithm>

void AddColumns(wxListCtrl* list, std::initializer_list<std::pair<const char*, int>> columns)
{
    int column = 0;
    for (const auto& [header, width] : columns) {
        // Never narrower than the header's caption; width 0 keeps a column hidden.
        const int shown = width == 0 ? 0
                                     : std::max(list->FromDIP(width),
                                                list->GetTextExtent(header).GetWidth() + list->FromDIP(20));
        list->InsertColumn(column++, header, wxLIST_FORMAT_LEFT, shown);
    }
}

void ShowListRows(wxListCtrl* list, const std::vector<std::vector<std::string>>& rows)
{
    list->DeleteAllItems();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Column 0 is read with at(0), so a row with no cells throws std::out_of_range; item r is
        // inserted at position r, which keeps the rows in order.
        const long item = list->InsertItem(static_cast<long>(r), wxString::FromUTF8(rows[r].at(0)));
        for (std::size_t c = 1; c < rows[r].size(); ++c)
            list->SetItem(item, static_cast<int>(c), wxString::FromUTF8(rows[r][c]));
    }
}

int SelectedRow(const wxListCtrl* list)
{
    // Searches from the top, so with several rows selected only the first one is returned.
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}
