#pragma once
// The tree control of the "Device View" pane: shows the items of a CFileViewCore, forwards
// selection, expansion, label edits and drags to it, and starts the drag of an IED or controller
// item towards the network view.
#include "CFileViewCore.h"

#include <map>
#include <wx/dnd.h>
#include <wx/treectrl.h>

class CViewTree : public wxTreeCtrl {
public:
    static constexpr int kControlId = 4;

    CViewTree(wxWindow* parent, CFileViewCore& core);
    ~CViewTree() override;

    // Makes the control's items match the core's items.
    void Sync();
    // The control's item of a core item (invalid when none), and the reverse (0 when none).
    wxTreeItemId ItemOf(int coreId) const;
    int CoreIdOf(const wxTreeItemId& item) const;
    // What a click on the item leaves for a drag, and the drag itself (blocks until the drop).
    const CFileViewCore::DragState& DragStateNow() const { return drag_; }
    void ClickItem(const wxTreeItemId& item);
    wxDragResult StartDrag();

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);

    CFileViewCore& core_;
    std::map<int, wxTreeItemId> items_;
    CFileViewCore::DragState drag_;
    bool syncing_ = false;
};
