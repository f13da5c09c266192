#pragma once
// The Data Monitor grid's table on the tag row model: grid row r shows model row r + 1 (the
// model's row 0 is the header). Only an integer row's Data Type cell is editable, as a choice.
#include "CTagGrid.h"

#include <map>
#include <wx/grid.h>

class CTagGridTable : public wxGridTableBase {
public:
    explicit CTagGridTable(CTagGrid& model);
    ~CTagGridTable() override;

    int GetNumberRows() override { return model_.RowCount() - 1; }
    int GetNumberCols() override { return 4; }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
    wxString GetColLabelValue(int col) override;
    bool CanHaveAttributes() override { return true; }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

    Tag* TagOfRow(int row) const { return model_.TagAt(row + 1); }

private:
    static wxGridCellAttr* Shared(wxGridCellAttr* attr);

    CTagGrid& model_;
    wxGridCellAttr* readOnly_;
    wxGridCellAttr* name_;
    std::map<std::string, wxGridCellAttr*> choices_;   // per type name
};
