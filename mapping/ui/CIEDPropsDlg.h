#pragma once
// "61850 Properties": the properties of one IED of the network view on the pages "General",
// "Detailed" and "Security", with OK and Cancel.
#include "CIEDPropsModel.h"
#include "CMyTabCtrl1.h"

#include <wx/dialog.h>

class CIEDPropsDlg : public wxDialog {
public:
    // controlId: the current device button's, whose slot is edited.
    CIEDPropsDlg(wxWindow* parent, CMainDoc& document, int controlId, IedSecurityPageFactory securityPage = {});

    CIEDPropsModel& Model() { return model_; }
    CMyTabCtrl1* Tabs() const { return tabs_; }

    // OK: the checks, then the pages; true when the dialog closed.
    bool OnOkButton();

private:
    void OnInitDialog();

    CIEDPropsModel model_;
    CMyTabCtrl1* tabs_ = nullptr;
};
