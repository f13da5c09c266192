/*
 * Fills a report-style list with the selected IED's tag rows from DevTagQuery, and hands the
 * column widths back to DevTagQuery to keep.
 */
#include "CDevTagView.h"

#include "CMainDoc.h"
#include "DevTagQuery.h"

CDevTagView::CDevTagView(wxWindow* parent, CMainDoc& document, IFrameServices&)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES),
      doc_(document)
{
    int index = 0;
    for (const DevTagQuery::Column& column : DevTagQuery::kColumns) {
        const wxString heading = wxString::FromUTF8(column.heading);
        // The width comes from DevTagQuery by column index, given the heading's text width in
        // pixels.
        const int width = DevTagQuery::StoredWidth(index, GetTextExtent(heading).GetWidth());
        InsertColumn(index++, heading, wxLIST_FORMAT_LEFT, width);
    }
}

void CDevTagView::RefreshTags()
{
    // The list is cleared first, so each refresh shows only the rows read now; an IED with no rows
    // leaves the list empty.
    DeleteAllItems();
    const auto rows = DevTagQuery::ListedRows(
        DevTagQuery::ReadIedRows(doc_.GetProjectPath(), doc_.GetSelectedIedName()));
    for (const DevTagQuery::ListRow& row : rows) {
        // Rows are appended in the order ListedRows returns them; columns 1 to 3 take the tag
        // name, type and access.
        const long item = InsertItem(GetItemCount(), wxString::FromUTF8(row.devicePath));
        SetItemData(item, row.itemData);
        SetItem(item, 1, wxString::FromUTF8(row.tagName));
        SetItem(item, 2, wxString::FromUTF8(row.type));
        SetItem(item, 3, wxString::FromUTF8(row.access));
    }
    Refresh();
}

void CDevTagView::SaveColumnWidths()
{
    std::vector<int> widths;
    for (int i = 0; i < GetColumnCount(); ++i)
        widths.push_back(GetColumnWidth(i));
    DevTagQuery::StoreWidths(widths);
}
