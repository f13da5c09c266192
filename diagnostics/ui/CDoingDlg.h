#pragma once
// The modeless "Connecting" box shown while the connection test blocks; it cannot be closed by
// the user.
#include <wx/dialog.h>

class wxStaticText;

class CDoingDlg : public wxDialog {
public:
    explicit CDoingDlg(wxWindow* parent);
    // Shows the text at once (painted before the caller blocks).
    int SetText(const wxString& text);

private:
    wxStaticText* text_;
};
