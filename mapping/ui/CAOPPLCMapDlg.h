#pragma once
// "Ethernet/IP Mapping": the tags not yet placed on the left, the three connection lists on tabs
// and the strip of ten connection cells on the right.
#include "CAOPPLCMapDlgCore.h"
#include "MyCDialogEx.h"

#include <functional>
#include <vector>

class CMainDoc;
class CCustomSlider;
class wxListCtrl;
class wxNotebook;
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
    wxListCtrl* SourceList() const { return source_; }
    wxListCtrl* TabList(int tab) const { return lists_[tab]; }
    wxNotebook* Tabs() const { return tabs_; }
    CCustomSlider* Strip() const { return strip_; }
    // Shows the source rows and the current tab's rows again.
    void RefreshLists();
    // The end of a drag of source rows: over a list they are placed as Assign does.
    void DropAt(const wxPoint& screenPoint);
    void OnOK() override;
    void OnCancel() override;

private:
    void Command(wxCommandEvent& event);
    std::vector<int> Selected(wxListCtrl* list) const;
    void EndDrag();

    CAOPPLCMapDlgCore core_;
    wxListCtrl* source_ = nullptr;
    wxListCtrl* lists_[3] = {};
    wxNotebook* tabs_ = nullptr;
    CCustomSlider* strip_ = nullptr;
    wxStaticText* rpi_ = nullptr;
    wxStaticText* viewing_ = nullptr;
    std::vector<wxButton*> placementButtons_;
    wxButton* pageButtons_[2] = {};
    bool dragging_ = false;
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
