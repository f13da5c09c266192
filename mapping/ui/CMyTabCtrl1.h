#pragma once
// The tab control of the IED properties: its pages "General", "Detailed" and "Security" in tab
// order; OK applies General, then Security.
#include "CIEDPropsModel.h"

#include <wx/notebook.h>

#include <functional>
#include <string>

class CDetailed;
class CGeneral1;

// The Security page of an IED: its window and its apply.
struct IedSecurityPage {
    wxWindow* window = nullptr;
    std::function<PageApplyResult()> apply;
};
// Makes the Security page of the IED of this device name as a page of the notebook.
using IedSecurityPageFactory =
    std::function<IedSecurityPage(wxWindow* notebook, CMainDoc& document, const std::string& iedName)>;

class CMyTabCtrl1 : public wxNotebook {
public:
    CMyTabCtrl1(wxWindow* parent, CIEDPropsModel& model, IedSecurityPageFactory securityPage);

    // Makes the three pages in tab order; without a Security page factory that tab shows an
    // empty page.
    void CreatePages();
    // The page change: the selected page is laid out over the display area.
    void ShowSelectedPage();
    // Applies General, then Security, under the wait cursor.
    PageApplyResult SavePages();

    CGeneral1* GeneralPage() const { return general_; }
    CDetailed* DetailedPage() const { return detailed_; }
    wxWindow* SecurityPage() const { return security_.window; }

private:
    CIEDPropsModel& model_;
    IedSecurityPageFactory securityFactory_;
    CGeneral1* general_ = nullptr;
    CDetailed* detailed_ = nullptr;
    IedSecurityPage security_;
};
