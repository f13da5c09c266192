/*
 * Edits the poll rate and timeout of the shared CSettings. BeginEdit opens an edit, and each
 * keystroke passes the typed text to the settings. OK closes the dialog only if ValidateAndSave
 * accepts the values, and Cancel calls CancelEdit before closing.
 */
#include "CSettingsDlg.h"

#include "CSettings.h"
#include "WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CSettingsDlg::CSettingsDlg(wxWindow* parent, CSettings& settings)
    : wxDialog(parent, wxID_ANY, "Settings"), settings_(settings)
{
    // BeginEdit is called before the fields are read, so they show the values the edit starts
    // from.
    settings_.BeginEdit();
    pollRate_ = new wxTextCtrl(this, 1002, wxString::Format("%d", settings_.PollRate()));
    timeOut_ = new wxTextCtrl(this, 1001, wxString::Format("%d", settings_.TimeOut()));
    // Each row has three columns (label, edit box, unit), with 6 pixels between rows and 8 between
    // columns.
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->Add(new wxStaticText(this, wxID_ANY, "Poll Rate"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(pollRate_);
    grid->Add(new wxStaticText(this, wxID_ANY, "ms"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, "Timeout"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(timeOut_);
    grid->Add(new wxStaticText(this, wxID_ANY, "s"), 0, wxALIGN_CENTER_VERTICAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 14);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(sizer);
    CentreOnParent();

    pollRate_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { settings_.TypePollRate(StdStr(pollRate_->GetValue())); });
    timeOut_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { settings_.TypeTimeOut(StdStr(timeOut_->GetValue())); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Rejected values keep the dialog open with the typed text still in the boxes.
        if (settings_.ValidateAndSave())
            EndModal(wxID_OK);
    }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        settings_.CancelEdit();
        EndModal(wxID_CANCEL);
    }, wxID_CANCEL);
}
