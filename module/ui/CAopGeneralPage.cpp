/*
 * Edits the project name and notes of a CAopGeneralProperty, and ForwardText writes each change
 * straight into the model. ShowProjectName shows the model's name again after an apply.
 */
#include "CAopGeneralPage.h"

#include "CAopGeneralProperty.h"
#include "CRetEdit.h"
#include "PropertyPageControls.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CAopGeneralPage::CAopGeneralPage(wxWindow* parent, CAopGeneralProperty& model) : wxPanel(parent), model_(model)
{
    name_ = new CRetEdit(this, wxID_ANY, wxString::FromUTF8(model_.projectName));
    notes_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(model_.notes), wxDefaultPosition, wxSize(-1, 160),
                            wxTE_MULTILINE);
    // Text is converted to UTF-8 on its way into the model, matching the FromUTF8 used to fill the
    // controls.
    ForwardText(name_, [this](const std::string& text) { return model_.projectName = text; });
    ForwardText(notes_, [this](const std::string& text) { return model_.notes = text; });

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Project Name:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(name_, 0, wxEXPAND | wxALL, 10);
    top->Add(new wxStaticText(this, wxID_ANY, "Notes:"), 0, wxLEFT | wxRIGHT, 10);
    top->Add(notes_, 1, wxEXPAND | wxALL, 10);
    SetSizer(top);
}

void CAopGeneralPage::ShowProjectName()
{
    // ChangeValue sends no text event, so the name is not passed back into the model through
    // ForwardText.
    name_->ChangeValue(wxString::FromUTF8(model_.projectName));
}
