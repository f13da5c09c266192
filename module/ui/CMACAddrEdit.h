#pragma once
// The MAC address edit: typing, Backspace, Delete, cut and paste keep the mask of MacAddressMask.
#include <wx/textctrl.h>

class CMACAddrEdit : public wxTextCtrl {
public:
    CMACAddrEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxString());

private:
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void ClearMasked();
    bool PasteMasked();
};
