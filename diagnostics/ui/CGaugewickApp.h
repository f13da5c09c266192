#pragma once
#include <wx/app.h>

// Gaugewick's application object.
class CGaugewickApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(CGaugewickApp);
