#pragma once
// "IEC 61850 Mapping Tool": the IED's data tree on the left, the tag grid on the right; data,
// reports and GOOSE messages are dragged from the tree onto the grid.
#include "CIEDMapDlgCore.h"
#include "CIEDTreeModel.h"
#include "CMySuperGrid.h"
#include "MyCDialogEx.h"

#include <memory>
#include <string>

class CIEDTree;
class CMainDoc;
class CMySuperGridWindow;
class CSplitterEx;
class IControlTypeMap;
class Profile;

class CIEDMapDlg : public MyCDialogEx {
public:
    // Menu ids stay below 32767, the toolkit's limit.
    static constexpr int kSaveCommand = 2808;
    static constexpr int kCancelCommand = 2871;
    static constexpr int kClearAllCommand = 2873;
    static constexpr const char* kSection = "Mapper";

    CIEDMapDlg(wxWindow* parent, CMainDoc& document);
    ~CIEDMapDlg() override;

    // Loads the IED and its rows; false when the model did not load (the layout is stored then).
    bool OnInitDialog();
    // Sets the names, initialises and runs the tool modally; 0 when it could not open.
    int Run(int controlId, const std::string& sclFilePath, const std::string& deviceName);

    CIEDMapDlgCore& Core() { return core_; }
    CMySuperGrid& Grid() { return grid_; }
    CIEDTree* Tree() { return tree_; }
    CMySuperGridWindow* GridWindow() { return gridWindow_; }
    CSplitterEx* Splitter() { return splitter_; }
    // The tree's release point: over the grid the payload is dropped, elsewhere the drag ends.
    void DropAt(const wxPoint& screenPoint);

    void OnCancel() override;
    void OnOK() override { OnCancel(); }

private:
    void OnSave(wxCommandEvent& event);
    void OnCancelMapping(wxCommandEvent& event);
    void OnClearAll(wxCommandEvent& event);
    void CloseTool();
    void StoreLayout();
    void ApplyPlacement(const Profile& profile);

    CMainDoc& document_;
    std::unique_ptr<IControlTypeMap> controlTypes_;
    CIEDTreeModel model_;
    CMySuperGrid grid_;
    CIEDMapDlgCore core_;
    CSplitterEx* splitter_ = nullptr;
    CIEDTree* tree_ = nullptr;
    CMySuperGridWindow* gridWindow_ = nullptr;
    bool ended_ = false;
    wxRect normalRect_;
};
