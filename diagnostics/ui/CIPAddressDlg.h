#pragma once
// "Enter IP Address": the address edit box with OK (check, warn, claim, test) and Cancel.
#include "CIPAddressModel.h"

#include <wx/dialog.h>

class CDoingDlg;
class wxTextCtrl;

class CIPAddressDlg : public wxDialog, private IConnectDialogs {
public:
    CIPAddressDlg(wxWindow* parent, CIPAddressModel& model);
    ~CIPAddressDlg() override;

private:
    void ValidateAndConnect();
    bool ConfirmConnect(bool& doNotShowAgain) override;
    void ShowConnecting(const std::string& text) override;
    void HideConnecting() override;

    CIPAddressModel& model_;
    wxTextCtrl* edit_;
    CDoingDlg* doing_ = nullptr;
};
