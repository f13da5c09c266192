/*
 * Builds the IED properties dialog: the model comes first, then the tab control with its three
 * pages, then a sizer fitted around them. OK runs the model's checks and the pages' save, and
 * closes the dialog only when both pass.
 */
#include "CIEDPropsDlg.h"

#include "CDetailed.h"
#include "CGeneral1.h"

#include <wx/button.h>
#include <wx/sizer.h>

CIEDPropsDlg::CIEDPropsDlg(wxWindow* parent, CMainDoc& document, int controlId, IedSecurityPageFactory securityPage)
    : wxDialog(parent, wxID_ANY, CIEDPropsModel::kTitle), model_(document, controlId)
{
    tabs_ = new CMyTabCtrl1(this, model_, std::move(securityPage));
    // The pages are added before the sizer is fitted, so the dialog's size takes them into
    // account.
    OnInitDialog();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(tabs_, 1, wxEXPAND | wxALL, FromDIP(8));
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(8));
    SetSizerAndFit(top);
    CentreOnParent();

    // The handler does not skip the event, so the default OK handling never closes the dialog;
    // only OnOkButton can.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); }, wxID_OK);
}

void CIEDPropsDlg::OnInitDialog()
{
    tabs_->CreatePages();
    tabs_->AddPage(tabs_->GeneralPage(), CIEDPropsModel::kTabCaptions[0]);
    tabs_->AddPage(tabs_->DetailedPage(), CIEDPropsModel::kTabCaptions[1]);
    tabs_->AddPage(tabs_->SecurityPage(), CIEDPropsModel::kTabCaptions[2]);
    tabs_->SetSelection(0);
    tabs_->ShowSelectedPage();
}

bool CIEDPropsDlg::OnOkButton()
{
    if (!model_.CheckValues())
        return false;
    // Any result other than Failed lets the dialog go on to close.
    if (tabs_->SavePages() == PageApplyResult::Failed)
        return false;
    if (wxWindow* owner = GetParent())
        owner->Refresh(true);
    if (IsModal())
        EndModal(wxID_OK);
    return true;
}
