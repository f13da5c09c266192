/*
 * The address dialog passes the model both the typed text and itself as the IConnectDialogs
 * callbacks. While the model checks the address and connects, it calls back to show the connection
 * warning and to show or hide the connecting window. The dialog ends with OK only when the model
 * reports success.
 */
#include "CIPAddressDlg.h"

#include "CConnWarnDlg.h"
#include "CDoingDlg.h"
#include "WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CIPAddressDlg::CIPAddressDlg(wxWindow* parent, CIPAddressModel& model)
    : wxDialog(parent, wxID_ANY, "Enter IP Address"), model_(model)
{
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, "KVX38D-61850Z IP Address");
    group->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, "IP Address:"), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 6);
    edit_ = new wxTextCtrl(group->GetStaticBox(), 1007, WxStr(model.address), wxDefaultPosition,
                           wxSize(160, -1));
    edit_->SetMaxLength(16);
    group->Add(edit_, 1, wxALIGN_CENTER_VERTICAL | wxALL, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(group, 0, wxALL | wxEXPAND, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(sizer);
    CentreOnParent();
    edit_->SetFocus();
    edit_->SelectAll();
    // Replacing the OK handler keeps the dialog open when validation or the connection fails.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ValidateAndConnect(); }, wxID_OK);
}

CIPAddressDlg::~CIPAddressDlg()
{
    // The connecting window is destroyed along with the dialog, even if the model never hid it.
    HideConnecting();
}

void CIPAddressDlg::ValidateAndConnect()
{
    if (model_.ValidateAndConnect(StdStr(edit_->GetValue()), *this))
        EndModal(wxID_OK);
}

bool CIPAddressDlg::ConfirmConnect(bool& doNotShowAgain)
{
    CConnWarnDlg warning(this);
    bool ok = warning.ShowModal() == wxID_OK;
    // The checkbox state is passed back whichever button closed the warning.
    doNotShowAgain = warning.DoNotShowAgain();
    return ok;
}

void CIPAddressDlg::ShowConnecting(const std::string& text)
{
    // The window is created on first use and reused afterwards, so later messages update the same
    // window.
    if (!doing_)
        doing_ = new CDoingDlg(this);
    doing_->Show();
    doing_->SetText(WxStr(text));
}

void CIPAddressDlg::HideConnecting()
{
    if (doing_) {
        doing_->Destroy();
        doing_ = nullptr;
    }
}
