#pragma once
// The "Settings" dialog over the process-wide CSettings.
#include <wx/dialog.h>

class CSettings;
class wxTextCtrl;

class CSettingsDlg : public wxDialog {
public:
    CSettingsDlg(wxWindow* parent, CSettings& settings);

private:
    CSettings& settings_;
    wxTextCtrl* pollRate_;
    wxTextCtrl* timeOut_;
};
