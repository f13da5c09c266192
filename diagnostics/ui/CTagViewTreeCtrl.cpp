/*
 * Keeps the tree's items in ids_ in model order, so a selection is reported to the page as a model
 * index. Two flags filter what reaches the page: selection changes made during Rebuild are not
 * reported, and any selection the tree attempts during its idle processing is vetoed.
 */
#include "CTagViewTreeCtrl.h"

#include "WxText.h"

CTagViewTreeCtrl::CTagViewTreeCtrl(wxWindow* parent, wxWindowID id)
    : CIndexedTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN)
{
    Bind(wxEVT_TREE_SEL_CHANGED, &CTagViewTreeCtrl::OnSelChanged, this);
    Bind(wxEVT_TREE_SEL_CHANGING, [this](wxTreeEvent& event) {
        // idle_ is true only while the base class's idle processing runs.
        if (idle_)
            event.Veto();
        else
            event.Skip();
    });
}

void CTagViewTreeCtrl::OnInternalIdle()
{
    idle_ = true;
    wxTreeCtrl::OnInternalIdle();
    idle_ = false;
}

void CTagViewTreeCtrl::Rebuild(const std::vector<std::string>& items)
{
    rebuilding_ = true;
    DeleteAllItems();
    ids_.clear();
    if (!items.empty()) {
        // The remaining items become children of the root, so indices 1 to n are the children in
        // order; an empty input leaves the tree empty.
        ids_.push_back(AddRoot(WxStr(items.front())));
        for (size_t i = 1; i < items.size(); ++i)
            ids_.push_back(AppendItem(ids_.front(), WxStr(items[i])));
        Expand(ids_.front());
    }
    Unselect();
    rebuilding_ = false;
}

void CTagViewTreeCtrl::OnSelChanged(wxTreeEvent& event)
{
    if (rebuilding_ || !onSelChanged_)
        return;
    // IndexOf gives -1 when the item is not one of the indexed items.
    onSelChanged_(IndexOf(event.GetItem()));
}
