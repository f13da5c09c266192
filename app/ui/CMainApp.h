#pragma once
#include <wx/app.h>

// Orvanta's application object.
class CMainApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(CMainApp);
