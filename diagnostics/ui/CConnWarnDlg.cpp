/*
 * Builds the confirmation shown before connecting, which warns that already polled diagnostics
 * data will be deleted. It offers OK and Cancel and a check box whose state the caller reads
 * through DoNotShowAgain.
 */
#include "CConnWarnDlg.h"

#include "GaugewickTexts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CConnWarnDlg::CConnWarnDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, kGaugewickTitle)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY,
                                "Connecting will delete the diagnostics data already polled from "
                                "the module."),
               0, wxALL, 12);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Continue ?"), 0, wxLEFT | wxRIGHT, 12);
    check_ = new wxCheckBox(this, 1011, "Do not show this message again.");
    sizer->Add(check_, 0, wxALL, 12);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(sizer);
    CentreOnParent();
}

// Reads the box's current state, so it still works after ShowModal has returned, as long as the
// dialog exists.
bool CConnWarnDlg::DoNotShowAgain() const
{
    return check_->GetValue();
}
