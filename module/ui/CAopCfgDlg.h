#pragma once
// The module "Properties" dialog: a notebook of the module's property pages with OK and Cancel.
// OK applies every page (ApplyAll) and closes only when all were applied; Cancel applies nothing.
#include "ModulePropertiesModel.h"

#include <wx/dialog.h>

class CAOPSecurityCA;
class CAopGeneralPage;
class CAopSecurity61850;
class CAopSecurityProperty;
class CAopIpAddrPage;
class CAopTimeSyncPage;
class wxKeyEvent;
class wxNotebook;

class CAopCfgDlg : public wxDialog {
public:
    CAopCfgDlg(wxWindow* parent, CMainDoc& document);

    ModulePropertiesModel& Model() { return model_; }
    wxNotebook* Notebook() const { return notebook_; }
    CAopGeneralPage* GeneralPage() const { return general_; }
    CAopIpAddrPage* ConnectionsPage() const { return connections_; }
    CAopTimeSyncPage* TimeSyncPage() const { return timeSync_; }
    CAOPSecurityCA* SecurityCaPage() const { return securityCa_; }
    CAopSecurityProperty* SecurityTlsPage() const { return securityTls_; }
    CAopSecurity61850* Security61850Page() const { return security61850_; }

    // The OK button's work; true when the dialog was closed.
    bool ApplyAndClose();

private:
    void OnCharHook(wxKeyEvent& event);
    void RepaintOwner();

    ModulePropertiesModel model_;
    wxNotebook* notebook_ = nullptr;
    CAopGeneralPage* general_ = nullptr;
    CAopIpAddrPage* connections_ = nullptr;
    CAopTimeSyncPage* timeSync_ = nullptr;
    CAOPSecurityCA* securityCa_ = nullptr;
    CAopSecurityProperty* securityTls_ = nullptr;
    CAopSecurity61850* security61850_ = nullptr;
};
