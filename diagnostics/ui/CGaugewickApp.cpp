/*
 * Sets the program title, the UI services, the profile and the per-user folder, then opens the
 * main window as the top window. On exit the UI services are released before the base wxApp shuts
 * down.
 */
#include "CGaugewickApp.h"

#include "AppFolder.h"
#include "GaugewickDlg.h"
#include "GaugewickTexts.h"
#include "Profile.h"
#include "UiServices.h"
#include "ui/WxUiServices.h"

#include <filesystem>

bool CGaugewickApp::OnInit()
{
    SetProgramTitle(kGaugewickTitle);
    SetUiServices(std::make_shared<WxUiServices>());
    SetAppProfile(std::make_shared<IniProfile>(ProfilePath("Dravken", "Gaugewick")));
    std::string folder = GetAppDataFolder();
    // With no per-user data folder, the system's temporary folder is used instead.
    if (folder.empty())
        folder = std::filesystem::temp_directory_path().string();
    SetAppFolder(folder);
    auto* dialog = new GaugewickDlg;
    SetTopWindow(dialog);
    dialog->Show();
    return true;
}

int CGaugewickApp::OnExit()
{
    SetUiServices(nullptr);
    return wxApp::OnExit();
}
