#pragma once
// The IED data tree control of the mapping tool: shows a CIEDTreeModel in a wxTreeCtrl, filling
// the children of an entry when it is first expanded, and forwards selection, right click,
// Properties and drag start to the model.
#include "CIEDTreeModel.h"

#include <wx/treectrl.h>

#include <functional>

class CIEDTree : public wxTreeCtrl {
public:
    // The model must outlive the control.
    CIEDTree(wxWindow* parent, CIEDTreeModel& model, wxWindowID id = wxID_ANY);
    ~CIEDTree() override;

    // Loads the IED into the model and shows it.
    bool LoadSclFile(const std::string& path, const std::string& sclIedName, std::string& manufacturer);
    // Shows the model's entries anew (the root expanded).
    void Rebuild();

    CIEDTreeModel& GetModel() { return model_; }
    // The model entry of a control item; null for none.
    TreeItem* ModelItem(const wxTreeItemId& id) const;
    // The control item showing the model entry, expanding its ancestors as needed.
    wxTreeItemId ShowModelItem(const TreeItem* item);

    // Called when the left button is released after an accepted drag start, with the point in
    // screen coordinates; the tag grid takes the model's payload when the point is over it.
    void SetDropHandler(std::function<void(const wxPoint&)> handler) { dropHandler_ = std::move(handler); }

    // Id of the Properties command.
    static constexpr int kPropertiesCommand = 32880;

private:
    wxTreeItemId AddViewItem(const wxTreeItemId& parent, TreeItem* item);
    void FillChildren(const wxTreeItemId& id);
    void OnExpanding(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnProperties(wxCommandEvent& event);

    CIEDTreeModel& model_;
    std::function<void(const wxPoint&)> dropHandler_;
};
