/*
 * Declares the application object. It owns the app core, the project document and the export core,
 * and it builds the main frame in OnInit. The document and the export core exist from OnInit to
 * OnExit.
 */
#pragma once
#include "CMainAppCore.h"

#include <memory>
#include <wx/app.h>

class CBridgeButnCore;
class CMainDoc;
class CMainFrame;
class wxCommandEvent;

// Orvanta's application object.
class CMainApp : public wxApp {
public:
    CMainApp();
    ~CMainApp() override;
    bool OnInit() override;
    int OnExit() override;

    CMainAppCore& Core() { return core_; }

private:
    CMainFrame* CreateMainFrame();
    void OnAppAbout(wxCommandEvent& event);
    void OnOpenSource(wxCommandEvent& event);

    CMainAppCore core_;
    std::unique_ptr<CMainDoc> document_;
    std::unique_ptr<CBridgeButnCore> export_;
};

wxDECLARE_APP(CMainApp);
