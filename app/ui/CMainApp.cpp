/*
 * Sets up the program at start. Global services, the profile and the app core are registered
 * first. Next come the document, the export core and the network-view hooks, and only then the
 * main frame, whose pointer the later hooks capture. Once the frame is shown, a startup file may
 * be opened and the network view is rebuilt again. OnExit unregisters the globals and frees the
 * export core before the document.
 */
#include "CMainApp.h"

#include "CAboutDlg.h"
#include "CAopCfgDlg.h"
#include "CBridgeButnCore.h"
#include "CExplicitDataDlg.h"
#include "CGooseMainDlg.h"
#include "CMainDoc.h"
#include "NetworkViewHooks.h"
#include "CMainFrame.h"
#include "IedPropertiesHook.h"
#include "LogixExportWriters.h"
#include "MappingHooks.h"
#include "OrvantaProfile.h"
#include "Profile.h"
#include "UiServices.h"
#include "ui/WxUiServices.h"

namespace {
const char* const kTitle = CMainFrameCore::kTitle;
}  // namespace

CMainApp::CMainApp() = default;
CMainApp::~CMainApp() = default;

bool CMainApp::OnInit()
{
    CMainFrame::UseClassicScrollBars();
    SetProgramTitle(kTitle);
    SetUiServices(std::make_shared<WxUiServices>());
    // The profile must be registered before CreateMainFrame, because the frame reads its initial
    // placement from AppProfile while it is being built.
    SetAppProfile(std::make_shared<IniProfile>(ProfilePath(OrvantaProfile::kVendorKey, OrvantaProfile::kProgram)));
    SetMainAppCore(&core_);
    core_.LoadRecentFiles();

    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i].utf8_string());
    core_.ParseCommandLine(arguments);

    document_ = std::make_unique<CMainDoc>();
    SetProjectDocument(document_.get());
    // While Diagnostics runs, the window repaints but takes no input.
    document_->m_waitPump = [] {
        if (wxTheApp)
            wxTheApp->Yield(true);
    };
    // The lambda reads the module addresses from the app core each time it is called, so later
    // changes to them are seen.
    export_ = std::make_unique<CBridgeButnCore>(*document_, LogixExportWriters(), [this] {
        ModuleAddresses addresses;
        addresses.ip = core_.m_moduleIpAddress;
        addresses.gateway = core_.m_moduleGateway;
        addresses.subnetMask = core_.m_moduleSubnetMask;
        return addresses;
    });
    document_->SetExportHandler([this] { export_->OnExportConfiguration(); });
    NetworkViewHooks& hooks = GetNetworkViewHooks();
    // Save As reports false when the user cancelled its dialog.
    hooks.saveProjectAs = [](CMainDoc& doc) {
        doc.SaveProjectAs();
        return !doc.m_bSaveAsCancelled;
    };
    hooks.startDiagnostics = [](CMainDoc& doc) { doc.RunDiagnosticsProgram(); };
    InstallMappingHooks(hooks, [this] { return GetTopWindow(); });
    // Created at this point because the hooks below capture the frame pointer.
    CMainFrame* frame = CreateMainFrame();
    hooks.openExplicitMessages = [frame](CMainDoc&) {
        CExplicitDataDlg dialog(frame);
        dialog.ShowModal();
    };
    hooks.openModuleProperties = [frame](CMainDoc& doc) {
        CAopCfgDlg dialog(frame, doc);
        dialog.ShowModal();
    };
    hooks.openGoosePublishing = [frame](CMainDoc& doc) { CGooseMainDlg::Open(frame, doc); };
    InstallIedPropertiesHook(hooks, frame);
    document_->NewProject();
    // The view is built for the new empty project here, and again at the end after a startup file
    // may have replaced the project.
    frame->RebuildNetworkView();
    frame->Show();
    SetTopWindow(frame);

    core_.OpenStartupFile(*document_);
    core_.ConnectAddOnProfile(*document_);
    frame->RebuildNetworkView();
    return true;
}

int CMainApp::OnExit()
{
    // The document is unregistered before it is destroyed, and the export core, which was built on
    // it, is freed first.
    SetProjectDocument(nullptr);
    export_.reset();
    document_.reset();
    SetMainAppCore(nullptr);
    SetUiServices(nullptr);
    return wxApp::OnExit();
}

CMainFrame* CMainApp::CreateMainFrame()
{
    auto* frame = new CMainFrame(*document_);
    frame->Bind(wxEVT_MENU, &CMainApp::OnAppAbout, this, CMainFrame::ID_APP_ABOUT);
    frame->Bind(wxEVT_MENU, &CMainApp::OnOpenSource, this, CMainFrame::ID_OPEN_SOURCE);
    return frame;
}

void CMainApp::OnAppAbout(wxCommandEvent&)
{
    CAboutModel model(core_, GetProjectDocument() != nullptr);
    CAboutDlg dialog(GetTopWindow(), model);
    dialog.ShowModal();
}

void CMainApp::OnOpenSource(wxCommandEvent&)
{
    core_.OpenSource();
}
