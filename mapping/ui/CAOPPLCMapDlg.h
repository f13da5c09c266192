#pragma once
// "Ethernet/IP Mapping": the tags not yet placed on the left, the three connection lists on tabs
// and the strip of ten connection cells on the right.
#include "CAOPPLCMapDlgCore.h"
#include "MyCDialogEx.h"

#include <functional>
#include <vector>

class CMainDoc;
class CCustomSlider;
class CEIPMapListCtrl;
class CEIPMapRowList;
class CEIPMapTabCtrl;
class CImageButton;
class wxStaticText;
class wxButton;

class CAOPPLCMapDlg : public MyCDialogEx {
public:
    static constexpr int kResetAll = 1066;
    static constexpr int kAutoAssign = 1067;
    static constexpr int kUndo = 1068;
    static constexpr int kAssign = 1092;
    static constexpr int kPageUp = 1009;
    static constexpr int kPageDown = 1120;

    CAOPPLCMapDlg(wxWindow* parent, CMainDoc& document);

    CAOPPLCMapDlgCore& Core() { return core_; }
    CEIPMapListCtrl* SourceList() const { return source_; }
    CEIPMapRowList* TabList(int tab) const;
    CEIPMapTabCtrl* Tabs() const { return tabs_; }
    CCustomSlider* Strip() const { return strip_; }
    CImageButton* PageButton(bool down) const { return pageButtons_[down ? 1 : 0]; }
    // Shows the source rows and the current tab's rows again.
    void RefreshLists();
    // A drag of source rows released over one of the lists places them as Assign does.
    bool AcceptsDrop(const wxPoint& screenPoint) const;
    void DropAt(const wxPoint& screenPoint);
    void OnOK() override;
    void OnCancel() override;

private:
    void Command(wxCommandEvent& event);
    void ShowSourceRows();
    // Lists whose columns grew get room for them; true when one did.
    bool WidenListsToColumns();
    // The selected source rows as indices of the core's source rows.
    std::vector<int> SelectedSource() const;

    CAOPPLCMapDlgCore core_;
    CEIPMapListCtrl* source_ = nullptr;
    CEIPMapTabCtrl* tabs_ = nullptr;
    CCustomSlider* strip_ = nullptr;
    wxStaticText* rpi_ = nullptr;
    wxStaticText* viewing_ = nullptr;
    std::vector<wxButton*> placementButtons_;
    CImageButton* pageButtons_[2] = {};
};

// The strip of ten connection cells: usage bars, connection numbers and the selected cell.
class CCustomSlider : public wxWindow {
public:
    CCustomSlider(wxWindow* parent, CAOPPLCMapDlgCore& core, std::function<void()> changed);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    CAOPPLCMapDlgCore& core_;
    std::function<void()> changed_;
};
