/*
 * The main window holds three pages in a notebook, a status strip below them, and an Online menu
 * that holds Connect or Disconnect. The controller is given the window and drives it through
 * methods such as ShowConnectionState, RunAddressDialog, LoadCurrentPage and ClearPages. A page is
 * loaded when it is chosen or when the window is loaded, but only while a module is connected. A
 * lost connection is handled later through the disconnect scheduler, which the destructor clears.
 */
#include "GaugewickDlg.h"

#include "CAboutDlg.h"
#include "CDataMonitorTab.h"
#include "CDiagTab.h"
#include "CEventLoggerTab.h"
#include "CIPAddressDlg.h"
#include "CModuleConnection.h"
#include "CSettings.h"
#include "CSettingsDlg.h"
#include "DisconnectRequest.h"
#include "GaugewickTexts.h"
#include "ProgramQuitting.h"
#include "WxText.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {
const wxColour kGrey(192, 192, 192);
const wxColour kGreen(128, 255, 0);
} // namespace

GaugewickDlg::GaugewickDlg()
    : wxFrame(nullptr, wxID_ANY, kGaugewickTitle, wxDefaultPosition, wxSize(1000, 700)),
      controller_(*this)
{
    SetMinSize(wxSize(300, 300));

    auto* bar = new wxMenuBar;
    auto* settings = new wxMenu;
    settings->Append(IdSettings, "Settings...");
    bar->Append(settings, "&Settings");
    online_ = new wxMenu;
    online_->Append(IdConnect, "Connect");
    bar->Append(online_, "&Online");
    auto* help = new wxMenu;
    help->Append(IdHelp, "Help");
    help->Append(IdAbout, "About");
    bar->Append(help, "&Help");
    SetMenuBar(bar);

    auto* body = new wxPanel(this);
    // The page order matters, because ShowCurrentPage treats index 0 as Diagnostics and index 2 as
    // Event Logger.
    pages_ = new wxNotebook(body, 1000);
    diagTab_ = new CDiagTab(pages_);
    pages_->AddPage(diagTab_, "Diagnostics");
    dataMonitorTab_ = new CDataMonitorTab(pages_);
    pages_->AddPage(dataMonitorTab_, "Data Monitor");
    eventTab_ = new CEventLoggerTab(pages_);
    pages_->AddPage(eventTab_, "Event Logger");

    status_ = new wxPanel(body, 137);
    statusText_ = new wxStaticText(status_, wxID_ANY, wxEmptyString);
    auto* statusSizer = new wxBoxSizer(wxHORIZONTAL);
    statusSizer->Add(statusText_, 1, wxALL | wxALIGN_CENTER_VERTICAL, 4);
    status_->SetSizer(statusSizer);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pages_, 1, wxEXPAND);
    sizer->Add(status_, 0, wxEXPAND);
    body->SetSizer(sizer);
    // The window opens in the not-connected state, which leaves Connect as the only Online item.
    ShowConnectionState(CGaugewickController::NotConnectedText(), false);

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnConnect(); }, IdConnect);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDisconnect(); }, IdDisconnect);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnSettings(); }, IdSettings);
    // Help has a handler that does nothing.
    Bind(wxEVT_MENU, [](wxCommandEvent&) {}, IdHelp);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAbout(); }, IdAbout);
    pages_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
        // Skip lets the notebook finish its own handling of the page change.
        e.Skip();
        ShowCurrentPage();
    });

    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& e) {
        // The flag is set before the close goes on, and Skip lets the default handling destroy the
        // window.
        SetProgramQuitting(true);
        e.Skip();
    });

    // A lost module is reported from inside a transaction; the disconnect runs once it returned.
    SetDisconnectScheduler([this] { CallAfter([this] { OnDisconnect(); }); });
}

GaugewickDlg::~GaugewickDlg()
{
    // The scheduler is cleared so a later lost-connection report cannot queue a call on a
    // destroyed window.
    SetDisconnectScheduler(nullptr);
}

void GaugewickDlg::OnSettings()
{
    CSettingsDlg dialog(this, GetSettings());
    dialog.ShowModal();
}

void GaugewickDlg::OnAbout()
{
    CAboutDlg dialog(this);
    dialog.ShowModal();
}

wxString GaugewickDlg::StatusText() const
{
    return statusText_->GetLabel();
}

wxColour GaugewickDlg::StatusColour() const
{
    return status_->GetBackgroundColour();
}

bool GaugewickDlg::OnlineMenuHolds(int command) const
{
    return online_->FindItem(command) != nullptr;
}

void GaugewickDlg::RunAddressDialog(CIPAddressModel& model)
{
    CIPAddressDlg dialog(this, model);
    dialog.ShowModal();
}

void GaugewickDlg::ShowConnectionState(const std::string& statusText, bool connected)
{
    status_->SetBackgroundColour(connected ? kGreen : kGrey);
    statusText_->SetBackgroundColour(connected ? kGreen : kGrey);
    statusText_->SetLabel(WxStr(statusText));
    status_->Refresh();
    // On connecting, Connect is removed and Disconnect is appended if missing; on disconnecting
    // the reverse happens, and a repeated call with the same state adds no second item.
    int remove = connected ? IdConnect : IdDisconnect;
    if (online_->FindItem(remove))
        online_->Delete(remove);
    if (connected && !online_->FindItem(IdDisconnect))
        online_->Append(IdDisconnect, "Disconnect");
    if (!connected && !online_->FindItem(IdConnect))
        online_->Append(IdConnect, "Connect");
    // The layout is redone because the status text and the menu may have changed.
    Layout();
}

void GaugewickDlg::LoadCurrentPage()
{
    // The window is shown first, and then the selected page is loaded.
    Show();
    ShowCurrentPage();
}

void GaugewickDlg::ShowCurrentPage()
{
    if (!IsModuleConnected())
        return;
    // Page 0 loads the drivers, page 2 refreshes the event log; page 1 loads nothing here.
    if (pages_->GetSelection() == 0)
        diagTab_->LoadDrivers();
    else if (pages_->GetSelection() == 2)
        eventTab_->RefreshLog();
}

void GaugewickDlg::ClearPages()
{
    // Every page is emptied, whichever page is selected.
    diagTab_->Clear();
    dataMonitorTab_->Reset();
    eventTab_->ClearList();
}
