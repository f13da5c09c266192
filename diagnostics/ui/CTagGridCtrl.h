#pragma once
// The Data Monitor grid: a wxGrid on the tag row model, which it owns. A click on a tag name's
// expand box expands or collapses the row.
#include "CTagGrid.h"

#include <wx/grid.h>

class CTagGridTable;

class CTagGridCtrl : public wxGrid, private ITagGridListener {
public:
    explicit CTagGridCtrl(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~CTagGridCtrl() override;

    CTagGrid& Model() { return model_; }
    // A click at x pixels from the left edge of a Tag Name cell (grid row, not model row).
    bool ClickTagName(int row, int x);

private:
    void RowsInserted(int row, int count) override;
    void RowsDeleted(int row, int count) override;
    void Changed() override;
    void OnCellLeftClick(wxGridEvent& event);

    CTagGrid model_;
    CTagGridTable* table_;
};
