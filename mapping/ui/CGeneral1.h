#pragma once
// The "General" page of the IED properties: device name, network addresses, comment and MMS
// timing of the slot being edited, as CIEDPropsModel holds them.
#include <wx/panel.h>

#include <string>

class CIEDPropsModel;
class CRetIPAddrCtrl;
class wxButton;
class wxTextCtrl;

class CGeneral1 : public wxPanel {
public:
    CGeneral1(wxWindow* parent, CIEDPropsModel& model);

    // Writes the page's texts into the slot.
    void ApplyChanges();
    // The button "Edit Network Settings" / "Commit Network Settings".
    void OnEditNetworkSettings();

    wxTextCtrl* NameEdit() const { return name_; }
    CRetIPAddrCtrl* IpAddressCtrl() const { return ip_; }
    CRetIPAddrCtrl* SubnetMaskCtrl() const { return mask_; }
    CRetIPAddrCtrl* GatewayCtrl() const { return gateway_; }
    wxTextCtrl* CommentEdit() const { return comment_; }
    wxTextCtrl* ScanDelayEdit() const { return scanDelay_; }
    wxTextCtrl* PingEdit() const { return ping_; }
    wxButton* NetworkButton() const { return network_; }

private:
    CRetIPAddrCtrl* AddressCtrl(const std::string& text, std::string& field);
    void ShowNetworkState();

    CIEDPropsModel& model_;
    wxTextCtrl* name_ = nullptr;
    CRetIPAddrCtrl* ip_ = nullptr;
    CRetIPAddrCtrl* mask_ = nullptr;
    CRetIPAddrCtrl* gateway_ = nullptr;
    wxTextCtrl* comment_ = nullptr;
    wxTextCtrl* scanDelay_ = nullptr;
    wxTextCtrl* ping_ = nullptr;
    wxButton* network_ = nullptr;
};
