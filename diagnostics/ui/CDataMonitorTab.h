#pragma once
// The "Data Monitor" page: the tree of tag views with its "Add TagView" button on the left, the
// tag grid of the selected view on the right, its values polled at the poll rate. The rules are
// CDataMonitorModel's. Column widths are kept in the profile section "Layout".
#include "CDataMonitorModel.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>

class CTagGridCtrl;
class CTagViewTreeCtrl;
class wxButton;
class wxMenu;
class wxTreeEvent;

class CDataMonitorTab : public wxPanel, private IDataMonitorView {
public:
    enum Command { IdEditTagView = 2000, IdDeleteTagView = 2001, IdAddTagViewMenu = 2002, IdAddTagView = 1014 };
    static constexpr int kHeaderHeight = 35;
    static constexpr int kDefaultWidths[4] = {32, 270, 176, 134};

    explicit CDataMonitorTab(wxWindow* parent);
    ~CDataMonitorTab() override;

    void Reset();
    void OnAddTagView();
    void OnEditTagView();
    void OnDeleteTagView();
    // The context menu of a tree item (none for -1).
    std::unique_ptr<wxMenu> MenuFor(int item) const;

    CDataMonitorModel& Model() { return *model_; }
    CTagViewTreeCtrl* Tree() const { return tree_; }
    CTagGridCtrl* Grid() const { return grid_; }
    wxButton* AddButton() const { return add_; }
    // A stored column width, or the default when it is absent or unusable.
    static int StoredColumnWidth(int column);

private:
    Geometry GridGeometry() override;
    bool RunEditor(bool editMode, const std::string& viewName, const std::string& formTitle) override;
    void OnTreeRightClick(wxTreeEvent& event);
    void SaveLayout();
    // Shows the model's tree and sets the timer to its next tick.
    void Sync();

    class PollTimer : public wxTimer {
    public:
        explicit PollTimer(CDataMonitorTab& page) : page_(page) {}
        void Notify() override;

    private:
        CDataMonitorTab& page_;
    };

    CTagGridCtrl* grid_ = nullptr;
    CTagViewTreeCtrl* tree_ = nullptr;
    wxButton* add_ = nullptr;
    std::unique_ptr<CDataMonitorModel> model_;
    PollTimer timer_;
    int treeGeneration_ = -1;
};

// The page of the main window (null while there is none).
CDataMonitorTab* GetDataMonitorTab();
