#include "CMainApp.h"

#include "Profile.h"
#include "UiServices.h"
#include "ui/WxUiServices.h"

#include <wx/frame.h>

namespace {
const char* const kTitle = "Dravken KVX38D-61850Z Configuration Manager";
}

bool CMainApp::OnInit()
{
    SetProgramTitle(kTitle);
    SetUiServices(std::make_shared<WxUiServices>());
    SetAppProfile(std::make_shared<IniProfile>(ProfilePath("TQV8x", "Orvanta")));
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(kTitle), wxDefaultPosition, wxSize(1024, 720));
    frame->Show();
    SetTopWindow(frame);
    return true;
}

int CMainApp::OnExit()
{
    SetUiServices(nullptr);
    return wxApp::OnExit();
}
