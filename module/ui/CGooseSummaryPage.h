#pragma once
// The "General" page of the GOOSE publishing dialog.
#include <wx/panel.h>

class CGooseSummary;
class CRetEdit;
class wxTextCtrl;

class CGooseSummaryPage : public wxPanel {
public:
    CGooseSummaryPage(wxWindow* parent, CGooseSummary& model);

    // The counts computed again and shown.
    void RefreshSummary();
    CRetEdit* NameEdit() const { return name_; }
    wxTextCtrl* Count(int index) const { return counts_[index]; }

private:
    CGooseSummary& model_;
    CRetEdit* name_ = nullptr;
    wxTextCtrl* counts_[4] = {};
};
