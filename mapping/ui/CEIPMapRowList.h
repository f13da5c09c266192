#pragma once
// Common part of the lists of the "Ethernet/IP Mapping" dialog: each row stands for a tag (the
// built-in rows of the MSGs list for none) and takes its category's colour; no tool tips, no
// editors. The connection lists are not sorted.
#include "CAOPPLCMapDlgCore.h"
#include "CGridListCtrlEx.h"

#include <utility>
#include <vector>

class CEIPMapRowList : public CGridListCtrlEx {
public:
    using Columns = std::vector<std::pair<const char*, int>>;
    enum class Kind { Source, Connections, Messages };

    CEIPMapRowList(wxWindow* parent, wxWindowID id, const Columns& columns, Kind kind);

    // Appends a row with the texts; tag may be null.
    int AddRow(const _TAGS* tag, const std::vector<std::string>& texts);
    void ShowRows(const std::vector<CAOPPLCMapDlgCore::TabRow>& rows);
    const _TAGS* RowTag(int row) const;
    std::vector<int> SelectedRows() const { return Model().SelectedRows(); }
    // Widens the columns whose heading or texts do not fit; never narrows one.
    void FitColumnsToTexts();

    bool GetRowBackColor(int row, int column, wxColour& text, wxColour& back) override;
    bool GetCellTooltipText(int row, int column, wxString& text) override;
    wxWindow* EditCell(int row, int column) override;
    void OnHeaderClick(int column) override;

private:
    // Rows are selected whole: the focus stays on the row, never on one cell.
    void FocusWholeRow();

    Kind kind_;
};
