#pragma once
// The three connection lists on tabs: "Class 1 INPUTs", "Class 1 OUTPUTs" and "Class 3 MSGs".
// The tab shown is the dialog core's current tab.
#include "CAOPPLCMapDlgCore.h"

#include <wx/notebook.h>

#include <functional>

class CEIPMapRowList;

class CEIPMapTabCtrl : public wxNotebook {
public:
    static constexpr int kId = 1081;

    // changed runs after another tab was chosen and its rows are shown.
    CEIPMapTabCtrl(wxWindow* parent, CAOPPLCMapDlgCore& core, std::function<void()> changed);

    CEIPMapRowList* List(int tab) const { return lists_[tab]; }
    CEIPMapRowList* CurrentList() const { return lists_[core_.currentTab]; }
    // Shows the rows of the current tab again.
    void RefreshRows();

private:
    CAOPPLCMapDlgCore& core_;
    CEIPMapRowList* lists_[3] = {};
};
