#pragma once
// The grid's view of a grid list's model: counts, texts, headings and cell attributes.
#include <wx/grid.h>

class CGridListCtrlEx;

class CGridListTable : public wxGridTableBase {
public:
    explicit CGridListTable(CGridListCtrlEx& list)
        : list_(list)
    {
    }
    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
    wxString GetColLabelValue(int col) override;
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

private:
    CGridListCtrlEx& list_;
};
