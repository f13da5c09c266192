#pragma once
// Draws a tag's name indented by its level, with the expand box of a structured tag in front.
#include <wx/grid.h>

class CTagGridTable;

class CTagNameRenderer : public wxGridCellStringRenderer {
public:
    explicit CTagNameRenderer(CTagGridTable& table) : table_(table) {}

    void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
              bool isSelected) override;
    wxGridCellRenderer* Clone() const override { return new CTagNameRenderer(table_); }

private:
    CTagGridTable& table_;
};
