/*
 * Creates the three connection lists as notebook pages, indexed by the core's tab values, and
 * keeps the core's current tab in step with the page shown.
 */
#include "CEIPMapTabCtrl.h"

#include "CEIPMapListCtrlTab1.h"
#include "CEIPMapListCtrlTab2.h"
#include "CEIPMapListCtrlTab3.h"

CEIPMapTabCtrl::CEIPMapTabCtrl(wxWindow* parent, CAOPPLCMapDlgCore& core, std::function<void()> changed)
    : wxNotebook(parent, kId), core_(core)
{
    lists_[CAOPPLCMapDlgCore::Inputs] = new CEIPMapListCtrlTab1(this);
    lists_[CAOPPLCMapDlgCore::Outputs] = new CEIPMapListCtrlTab2(this);
    lists_[CAOPPLCMapDlgCore::Msgs] = new CEIPMapListCtrlTab3(this);
    // Pages are added in the order of the tab values, because a page index is cast straight to a
    // tab.
    AddPage(lists_[CAOPPLCMapDlgCore::Inputs], "Class 1 INPUTs");
    AddPage(lists_[CAOPPLCMapDlgCore::Outputs], "Class 1 OUTPUTs");
    AddPage(lists_[CAOPPLCMapDlgCore::Msgs], "Class 3 MSGs");
    SetSelection(core_.currentTab);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this, changed](wxBookCtrlEvent& event) {
        event.Skip();
        // Ignores page changes sent by other book controls and a selection of -1.
        if (event.GetEventObject() != this || event.GetSelection() < 0)
            return;
        core_.currentTab = static_cast<CAOPPLCMapDlgCore::Tab>(event.GetSelection());
        RefreshRows();
        if (changed)
            changed();
    });
}

void CEIPMapTabCtrl::RefreshRows()
{
    CurrentList()->ShowRows(core_.TabRows());
}
