#include "CAboutDlg.h"

#include "GaugewickTexts.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#ifndef GAUGEWICK_VERSION
// A fallback, used only when the build does not define the version.
#define GAUGEWICK_VERSION "1.0.0"
#endif

CAboutDlg::CAboutDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString(" About ") + kGaugewickTitle)
{
    auto* title = new wxStaticText(this, 1117, kGaugewickTitle);
    title->SetFont(wxFont(wxFontInfo(18).FaceName("Arial").Bold()));
    auto* version = new wxStaticText(this, 1111, wxString("Software Version : ") + GAUGEWICK_VERSION);
    auto* notice = new wxStaticText(
        this, 1112,
        "Copyright (C) Dravken Technology. All rights reserved.\n"
        "This program is protected by copyright law and international treaties.\n\n"
        "Dravken Technology\n"
        "Postal: 100 Industrial Way, Suite 4, Springfield\n"
        "Mail: support@dravken.example\n"
        "Web: www.dravken.example\n"
        "Telephone: +1 555 0100    Fax: +1 555 0101");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(title, 0, wxALL, 14);
    sizer->Add(version, 0, wxLEFT | wxRIGHT | wxBOTTOM, 14);
    sizer->Add(notice, 0, wxLEFT | wxRIGHT | wxBOTTOM, 14);
    // The standard OK button ends ShowModal with wxID_OK without a handler of its own.
    sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxALL | wxEXPAND, 8);
    // Fitting to the sizer makes the dialog as large as the multi-line notice, so none of its
    // lines is cut.
    SetSizerAndFit(sizer);
    CentreOnParent();
}
