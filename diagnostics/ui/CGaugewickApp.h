#pragma once
#include <wx/app.h>

// Gaugewick's application object: the profile, the per-user folder and the main window.
class CGaugewickApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(CGaugewickApp);
