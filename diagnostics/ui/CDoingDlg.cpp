#include "CDoingDlg.h"

#include "GaugewickTexts.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

CDoingDlg::CDoingDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, kGaugewickTitle, wxDefaultPosition, wxDefaultSize, wxCAPTION)
{
    text_ = new wxStaticText(this, 1006, wxEmptyString, wxDefaultPosition, wxSize(360, -1),
                             wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text_, 0, wxALL | wxEXPAND, 24);
    SetSizerAndFit(sizer);
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& e) {
        if (e.CanVeto())
            e.Veto();
    });
    CentreOnParent();
}

int CDoingDlg::SetText(const wxString& text)
{
    text_->SetLabel(text);
    Refresh();
    // Let the box appear and paint before the caller blocks the event loop.
    // Only window-system events run here, never input or timers.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int i = 0; loop && i < 20 && !IsShownOnScreen(); ++i) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        wxMilliSleep(10);
    }
    Update();
    if (loop)
        loop->YieldFor(wxEVT_CATEGORY_UI);
    return 0;
}
