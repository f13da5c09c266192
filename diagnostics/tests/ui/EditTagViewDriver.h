#pragma once
// Steps of a person in the tag view editor: find a tree item, drag it onto the tag list.
#include "CDragTreeCtrl.h"
#include "CDropListBox.h"
#include "CEditTagView.h"

#include <vector>

inline wxTreeItemId FindTreeItem(wxTreeCtrl* tree, const wxString& text)
{
    std::vector<wxTreeItemId> pending{tree->GetRootItem()};
    while (!pending.empty()) {
        wxTreeItemId id = pending.back();
        pending.pop_back();
        if (!id.IsOk())
            continue;
        if (tree->GetItemText(id) == text)
            return id;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(id, cookie); child.IsOk(); child = tree->GetNextChild(id, cookie))
            pending.push_back(child);
    }
    return {};
}

// Drags the tree item onto the list as the tree reports it: the drag starts on the item and the
// button goes up over the list (or at `release`, screen coordinates). False when the item was
// not found or the drag picked up nothing.
inline bool DragToList(CEditTagView& editor, const wxString& item, wxPoint release = wxDefaultPosition)
{
    CDragTreeCtrl* tree = editor.Tree();
    wxTreeItemId id = FindTreeItem(tree, item);
    if (!id.IsOk())
        return false;
    wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, tree, id);
    tree->GetEventHandler()->ProcessEvent(begin);
    if (!begin.IsAllowed())
        return false;
    if (release == wxDefaultPosition)
        release = editor.List()->GetScreenRect().GetPosition() + wxPoint(40, 60);
    wxTreeEvent end(wxEVT_TREE_END_DRAG, tree, id);
    end.SetPoint(tree->ScreenToClient(release));
    tree->GetEventHandler()->ProcessEvent(end);
    return true;
}
