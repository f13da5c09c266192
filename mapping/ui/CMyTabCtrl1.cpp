/*
 * Owns the three property pages of an IED notebook. CreatePages makes them, ShowSelectedPage lays
 * out the shown page on each page change, and SavePages hands the Security page's apply to the
 * model.
 */
#include "CMyTabCtrl1.h"

#include "CDetailed.h"
#include "CGeneral1.h"

CMyTabCtrl1::CMyTabCtrl1(wxWindow* parent, CIEDPropsModel& model, IedSecurityPageFactory securityPage)
    : wxNotebook(parent, wxID_ANY), model_(model), securityFactory_(std::move(securityPage))
{
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        ShowSelectedPage();
        event.Skip();
    });
}

void CMyTabCtrl1::CreatePages()
{
    general_ = new CGeneral1(this, model_);
    detailed_ = new CDetailed(this, model_);
    if (securityFactory_)
        security_ = securityFactory_(this, model_.Document(), model_.OpenedName());
    // A placeholder panel keeps the Security tab present when there is no factory or the factory
    // gives no window.
    if (!security_.window)
        security_.window = new wxPanel(this);
}

void CMyTabCtrl1::ShowSelectedPage()
{
    if (wxWindow* page = GetCurrentPage())
        page->Layout();
}

PageApplyResult CMyTabCtrl1::SavePages()
{
    return model_.SavePages(security_.apply);
}
