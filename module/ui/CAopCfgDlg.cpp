/*
 * Builds the module Properties dialog, with six pages in a notebook, each bound to its own part of
 * a ModulePropertiesModel made from the document. The tab captions come from kTabCaptions in the
 * same order as the pages. The selected tab is kept in the model: it is restored at open, updated
 * on every page change, and used by ApplyAndClose to return to a page after a failed apply. OK
 * runs ApplyAndClose, and Cancel only repaints the parent before ending. A char hook passes Shift
 * and Control presses to the Time Synch model while that page is current.
 */
#include "CAopCfgDlg.h"

#include "CAOPSecurityCA.h"
#include "CAopGeneralPage.h"
#include "CAopSecurity61850.h"
#include "CAopSecurityProperty.h"
#include "CAopIpAddrPage.h"
#include "CAopTimeSyncPage.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

CAopCfgDlg::CAopCfgDlg(wxWindow* parent, CMainDoc& document)
    : wxDialog(parent, wxID_ANY, "Properties"), model_(document)
{
    notebook_ = new wxNotebook(this, wxID_ANY);
    general_ = new CAopGeneralPage(notebook_, model_.general);
    connections_ = new CAopIpAddrPage(notebook_, model_.connections);
    timeSync_ = new CAopTimeSyncPage(notebook_, model_.timeSync);
    securityCa_ = new CAOPSecurityCA(notebook_, model_.securityCa);
    securityTls_ = new CAopSecurityProperty(notebook_, model_.securityTls);
    security61850_ = new CAopSecurity61850(notebook_, model_.security61850);
    int tab = 0;
    // The order must match kTabCaptions, because tab++ indexes that array.
    for (wxWindow* page : std::initializer_list<wxWindow*>{general_, connections_, timeSync_, securityCa_, securityTls_,
                                                           security61850_})
        notebook_->AddPage(page, ModulePropertiesModel::kTabCaptions[tab++]);
    // Wide enough for every tab caption side by side.
    int tabsWidth = 0;
    // The minimum width adds each caption's text width plus 40 DIP; for example, six captions 60
    // px wide at 100% give 6 × (60 + 40) = 600 px.
    for (const char* caption : ModulePropertiesModel::kTabCaptions)
        tabsWidth += notebook_->GetTextExtent(caption).GetWidth() + FromDIP(40);
    notebook_->SetMinSize(wxSize(tabsWidth, -1));
    notebook_->SetSelection(model_.selectedTab);
    notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        model_.selectedTab = event.GetSelection();
        // Skip lets the notebook finish its own handling of the page change.
        event.Skip();
    });

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook_, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ApplyAndClose(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        RepaintOwner();
        EndModal(wxID_CANCEL);
    }, wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, &CAopCfgDlg::OnCharHook, this);
}

bool CAopCfgDlg::ApplyAndClose()
{
    // All pages are applied first; the name is shown again whether or not this worked, because the
    // apply may have changed it.
    const bool applied = ApplyAll(model_);
    general_->ShowProjectName();
    if (!applied) {
        // On failure, the dialog shows whichever tab the model holds after ApplyAll and puts focus
        // on that page.
        notebook_->SetSelection(model_.selectedTab);
        notebook_->GetCurrentPage()->SetFocus();
        return false;
    }
    RepaintOwner();
    // EndModal is only valid for a modal dialog, so a dialog shown without ShowModal stays open
    // but still reports true.
    if (IsModal())
        EndModal(wxID_OK);
    return true;
}

void CAopCfgDlg::RepaintOwner()
{
    // The parent may be null, and then nothing is repainted.
    if (wxWindow* owner = GetParent())
        owner->Refresh(true);
}

void CAopCfgDlg::OnCharHook(wxKeyEvent& event)
{
    // Bare modifier presses reach the dialog here; the Time Synch page listens while it is shown.
    if (notebook_->GetCurrentPage() == timeSync_) {
        using Key = CAopTimeSyncProperty::Key;
        const int code = event.GetKeyCode();
        // Only Shift and Control are told apart; every other key becomes Key::Other.
        const Key key = code == WXK_SHIFT ? Key::Shift : code == WXK_CONTROL ? Key::Control : Key::Other;
        // KeyDown returns true when the NTP state changed, and only then is the page refreshed.
        if (model_.timeSync.KeyDown(key, event.ControlDown(), event.ShiftDown()))
            timeSync_->ShowNtpState();
    }
    // Skipped in every case, so keys still reach the focused control and the dialog's default
    // handling.
    event.Skip();
}
