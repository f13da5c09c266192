/*
 * Builds the About dialog from a CAboutModel: an information icon sits beside a column holding the
 * name, maker, version and release-notes link, with an OK button below. The fixed texts come from
 * the model's constants, while the version and the link target come from the model instance. A
 * click on the link is passed back to the model. The dialog keeps only a reference to the model,
 * so the model must outlive it.
 */
#include "CAboutDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CAboutDlg::CAboutDlg(wxWindow* parent, const CAboutModel& model)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(CAboutModel::kCaption)), model_(model)
{
    auto* text = new wxBoxSizer(wxVERTICAL);
    name_ = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(CAboutModel::kProductName));
    // A pixel height of 36 with width 0 leaves the width to the font, so the name stands well
    // above the lines under it.
    name_->SetFont(wxFont(wxFontInfo(wxSize(0, 36)).FaceName("Arial")));
    text->Add(name_, 0, wxBOTTOM, 12);
    text->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(CAboutModel::kMaker)), 0, wxBOTTOM, 8);
    version_ = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(model.VersionText()));
    text->Add(version_, 0, wxBOTTOM, 8);
    link_ = new wxHyperlinkCtrl(this, wxID_ANY, wxString::FromUTF8(CAboutModel::kReleaseNotesLink),
                                wxString::FromUTF8(model.ReleaseNotesPath()));
    link_->Bind(wxEVT_HYPERLINK, &CAboutDlg::OnLink, this);
    text->Add(link_, 0);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)),
             0, wxALL, 12);
    row->Add(text, 1, wxALL | wxEXPAND, 12);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND);
    top->Add(CreateStdDialogButtonSizer(wxOK), 0, wxALL | wxALIGN_RIGHT, 8);
    SetSizerAndFit(top);
    CentreOnParent();
}

void CAboutDlg::OnLink(wxHyperlinkEvent&)
{
    // Opened here, through the desktop, in place of the control's own browser launch.
    model_.OpenReleaseNotes();
}
