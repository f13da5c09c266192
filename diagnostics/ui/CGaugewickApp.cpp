#include "CGaugewickApp.h"

#include "Profile.h"
#include "UiServices.h"
#include "ui/WxUiServices.h"

#include <wx/frame.h>

namespace {
const char* const kTitle = "Dravken KVX38D-61850Z Diagnostics Tool";
}

bool CGaugewickApp::OnInit()
{
    SetProgramTitle(kTitle);
    SetUiServices(std::make_shared<WxUiServices>());
    SetAppProfile(std::make_shared<IniProfile>(ProfilePath("Dravken", "Gaugewick")));
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(kTitle), wxDefaultPosition, wxSize(900, 640));
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int CGaugewickApp::OnExit()
{
    SetUiServices(nullptr);
    return wxApp::OnExit();
}
