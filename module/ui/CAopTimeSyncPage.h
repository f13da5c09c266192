#pragma once
// The "Time Synch" page of the module Properties dialog: shows CAopTimeSyncProperty. The "NTP"
// group is hidden until the model's Ctrl+Shift toggle reveals it.
#include <wx/panel.h>

class CAopTimeSyncProperty;
class CRetEdit;
class CRetIPAddrCtrl;
class wxCheckBox;
class wxChoice;
class wxSizer;
class wxStaticBoxSizer;

class CAopTimeSyncPage : public wxPanel {
public:
    CAopTimeSyncPage(wxWindow* parent, CAopTimeSyncProperty& model);

    // Shows or hides the NTP group as the model says.
    void ShowNtpState();
    bool NtpShown() const;

    wxCheckBox* VlanEnableBox() const { return vlanEnable_; }
    CRetEdit* VlanIdEdit() const { return vlanId_; }
    CRetEdit* VlanPriorityEdit() const { return vlanPriority_; }
    CRetEdit* DomainEdit() const { return domain_; }
    wxCheckBox* AlternateTlvBox() const { return alternateTlv_; }
    wxChoice* OrganizationSubtypeList() const { return subtype_; }
    wxChoice* UtcOffsetList() const { return utc_; }
    CRetIPAddrCtrl* NtpAddress() const { return ntpAddress_; }
    CRetEdit* NtpMinutesEdit() const { return ntpMinutes_; }

private:
    wxStaticBoxSizer* Group(wxSizer* parent, const char* caption);

    CAopTimeSyncProperty& model_;
    wxCheckBox* vlanEnable_ = nullptr;
    CRetEdit* vlanId_ = nullptr;
    CRetEdit* vlanPriority_ = nullptr;
    CRetEdit* domain_ = nullptr;
    wxCheckBox* alternateTlv_ = nullptr;
    wxChoice* subtype_ = nullptr;
    wxChoice* utc_ = nullptr;
    CRetIPAddrCtrl* ntpAddress_ = nullptr;
    CRetEdit* ntpMinutes_ = nullptr;
    wxStaticBoxSizer* ntpGroup_ = nullptr;
};
