#pragma once
// The window of a CSuperGridCtrl: a wxDataViewCtrl over the grid's nodes. The toolkit draws the
// expanders, indentation, images and shortened texts; expansion, collapse, selection, keys,
// double-click and right click go through the grid, and the grid's changes are shown here.
#include "CSuperGridCtrl.h"

#include <wx/dataview.h>

#include <functional>

class SuperGridDataModel;
class wxImageList;
class wxMenu;

class CSuperGridWindow : public wxDataViewCtrl, public CSuperGridCtrl::IView {
public:
    // Shows the grid's columns as they are now; the images are copied. The grid must outlive
    // the window.
    CSuperGridWindow(wxWindow* parent, CSuperGridCtrl& grid, const wxImageList* images,
                     wxWindowID id = wxID_ANY);
    ~CSuperGridWindow() override;

    CSuperGridCtrl& GetGrid() { return grid_; }
    wxDataViewItem RowItem(int row) const;

    // Shows a context menu and returns the chosen command (wxID_NONE: none); tests replace it.
    void SetMenuChooser(std::function<int(wxMenu&)> chooser) { chooseFromMenu_ = std::move(chooser); }

    // A key as the grid sees it; true when the grid used it.
    bool HandleKey(int keyCode);

    void Reset() override;
    void NodeAdded(CSuperGridCtrl::CTreeItem* parent, CSuperGridCtrl::CTreeItem* node) override;
    void NodeRemoved(CSuperGridCtrl::CTreeItem* parent, CSuperGridCtrl::CTreeItem* node) override;
    void NodeExpanded(CSuperGridCtrl::CTreeItem* node) override;
    void NodeCollapsed(CSuperGridCtrl::CTreeItem* node) override;
    void SelectionChanged() override;
    void ScrollColumnIntoView(int column) override;
    void MakeRowVisible(int row) override;
    void ShowContextMenu(const std::vector<std::pair<int, std::string>>& entries) override;

private:
    void OnExpandingOrCollapsing(wxDataViewEvent& event);
    void OnExpandedOrCollapsed(wxDataViewEvent& event);
    void OnSelectionChanged(wxDataViewEvent& event);
    void OnActivated(wxDataViewEvent& event);
    void OnContextMenu(wxDataViewEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    CSuperGridCtrl& grid_;
    SuperGridDataModel* model_;
    std::function<int(wxMenu&)> chooseFromMenu_;
    bool fromView_ = false;     // the view is already making the change the grid reports
    bool mirroring_ = false;    // the window is making the view follow the grid
};
