#pragma once
// The warning before connecting, with "Do not show this message again.".
#include <wx/dialog.h>

class wxCheckBox;

class CConnWarnDlg : public wxDialog {
public:
    explicit CConnWarnDlg(wxWindow* parent);
    bool DoNotShowAgain() const;

private:
    wxCheckBox* check_;
};
