/*
 * Lists the editor model's working tags as TagName and DataType rows, with row i showing working
 * tag i. A drop appends only the rows the model added. Delete, by key or by the right-click menu,
 * removes the selected rows from the model and redraws the whole list.
 */
#include "CDropListBox.h"

#include "CEditTagViewModel.h"
#include "WxText.h"

#include <wx/menu.h>

CDropListBox::CDropListBox(wxWindow* parent, CEditTagViewModel& model, wxWindowID id)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxBORDER_SUNKEN), model_(model)
{
    AppendColumn("TagName", wxLIST_FORMAT_LEFT, 270);
    AppendColumn("DataType", wxLIST_FORMAT_LEFT, 205);
    Bind(wxEVT_LIST_KEY_DOWN, &CDropListBox::OnKeyDown, this);
    // The rows' own window gets the clicks; the right click keeps the selection as it is.
    RowsWindow()->Bind(wxEVT_RIGHT_DOWN, &CDropListBox::OnRButtonDown, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteTags(); }, IdDeleteTags);
}

// The match is made by address because m_mainWin's type differs from wxWindow*. When no child
// matches, the control itself is used.
wxWindow* CDropListBox::RowsWindow() const
{
    // The list's rows window is a child of its own type; the header is the other child.
    for (wxWindow* child : GetChildren())
        if (static_cast<const void*>(child) == static_cast<const void*>(m_mainWin))
            return child;
    return const_cast<CDropListBox*>(this);
}

void CDropListBox::AppendRows(size_t from)
{
    const auto& working = model_.Working();
    // Rows are inserted at their tag's index, which keeps row i matched to working tag i.
    for (size_t i = from; i < working.size(); ++i) {
        long row = InsertItem(static_cast<long>(i), WxStr(working[i].name));
        SetItem(row, 1, WxStr(working[i].type));
    }
}

void CDropListBox::ShowAll()
{
    DeleteAllItems();
    AppendRows(0);
}

void CDropListBox::OnLButtonUp()
{
    size_t before = model_.Working().size();
    // DropOnList returns how many tags it added. With 3 tags and a drop of 2, rows 3 and 4 are
    // appended.
    if (model_.DropOnList() > 0)
        AppendRows(before);
}

std::vector<int> CDropListBox::SelectedRows() const
{
    std::vector<int> rows;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(row));
    return rows;
}

void CDropListBox::OnDeleteTags()
{
    // The old top row is kept so the rebuilt list scrolls back near it, clamped to the last row
    // when the list got shorter. If the model removes nothing, the list is left as it is.
    long top = GetTopItem();
    if (!model_.RemoveRows(SelectedRows()))
        return;
    ShowAll();
    if (GetItemCount() > 0)
        EnsureVisible(std::min<long>(top, GetItemCount() - 1));
}

void CDropListBox::OnKeyDown(wxListEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE)
        OnDeleteTags();
    else
        event.Skip();
}

bool CDropListBox::OnRow(const wxPoint& point) const
{
    int flags = 0;
    long row = HitTest(point, flags);
    // A hit counts only on the item itself, not on the empty space of a row.
    return row != wxNOT_FOUND && (flags & wxLIST_HITTEST_ONITEM);
}

void CDropListBox::OnRButtonDown(wxMouseEvent& event)
{
    if (!OnRow(event.GetPosition()))
        return;
    wxMenu menu;
    menu.Append(IdDeleteTags, "D&elete");
    // The event's position is relative to the rows window, so that window's offset inside the
    // list, below the header, is added to open the menu at the cursor.
    PopupMenu(&menu, RowsWindow()->GetPosition() + event.GetPosition());
}
