#pragma once
// The "General" page of the module Properties dialog: shows CAopGeneralProperty.
#include <wx/panel.h>

class CAopGeneralProperty;
class CRetEdit;
class wxTextCtrl;

class CAopGeneralPage : public wxPanel {
public:
    CAopGeneralPage(wxWindow* parent, CAopGeneralProperty& model);

    // Shows the model's name again (the apply may have changed it).
    void ShowProjectName();

    CRetEdit* NameEdit() const { return name_; }
    wxTextCtrl* NotesEdit() const { return notes_; }

private:
    CAopGeneralProperty& model_;
    CRetEdit* name_ = nullptr;
    wxTextCtrl* notes_ = nullptr;
};
