/*
 * Draws a Tag Name cell: first the background, then, for a tag with an expand box, the box outline
 * and plus bar as polylines, then the name starting at the tag's text offset. The tag computes
 * every position from the cell's top-left corner.
 */
#include "CTagNameRenderer.h"

#include "CTagGridTable.h"
#include "WxText.h"

#include <algorithm>
#include <wx/dc.h>
#include <wx/pen.h>

void CTagNameRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row,
                            int col, bool isSelected)
{
    Tag* tag = table_.TagOfRow(row);
    if (!tag) {
        // Rows without a tag fall back to plain string drawing.
        wxGridCellStringRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);
        return;
    }
    wxGridCellRenderer::Draw(grid, attr, dc, rect, row, col, isSelected);   // the background
    SetTextColoursAndFont(grid, attr, dc, isSelected);
    if (tag->HasBox()) {
        dc.SetPen(wxPen(dc.GetTextForeground()));
        // Consecutive points are joined by lines, so a list of fewer than two points draws
        // nothing.
        auto draw = [&](const std::vector<Tag::Point>& points) {
            for (size_t i = 1; i < points.size(); ++i)
                dc.DrawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        };
        draw(tag->BoxOutline(rect.x, rect.y));
        draw(tag->PlusBar(rect.x, rect.y));
    }
    wxRect text(rect);
    text.x = tag->TextLeft(rect.x);
    // The width is zero when the indent reaches past the cell's right edge, so no text is drawn.
    text.width = std::max(0, rect.GetRight() - text.x);
    int hAlign = wxALIGN_LEFT;
    int vAlign = wxALIGN_CENTRE;
    attr.GetAlignment(&hAlign, &vAlign);
    // The vertical alignment comes from the attribute, but the text is always left-aligned so the
    // indent holds.
    grid.DrawTextRectangle(dc, WxStr(tag->Name()), text, wxALIGN_LEFT, vAlign);
}
