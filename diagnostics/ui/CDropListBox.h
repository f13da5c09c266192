#pragma once
// The editor's list of the view's tags ("TagName", "DataType"): tags dragged from the tree are
// dropped on it; Delete or the context menu's "D&elete" removes the selected rows.
#include <wx/listctrl.h>

#include <vector>

class CEditTagViewModel;

class CDropListBox : public wxListCtrl {
public:
    static constexpr int IdDeleteTags = 149;

    CDropListBox(wxWindow* parent, CEditTagViewModel& model, wxWindowID id = 1013);

    // A drag was released over the list: its tags are appended.
    void OnLButtonUp();
    void OnDeleteTags();
    // Shows the model's working list.
    void ShowAll();
    std::vector<int> SelectedRows() const;
    // True when the point (list coordinates) lies on a row.
    bool OnRow(const wxPoint& point) const;
    // The window of the rows, which gets their mouse events.
    wxWindow* RowsWindow() const;

private:
    void AppendRows(size_t from);
    void OnKeyDown(wxListEvent& event);
    void OnRButtonDown(wxMouseEvent& event);

    CEditTagViewModel& model_;
};
