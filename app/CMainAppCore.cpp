/*
 * Implements the window-less application state. A process-wide pointer holds the running instance,
 * and setting it also wires the application hooks. The rest covers the start-up file, the module
 * extension's addresses and signature, the recent-file list kept in the profile, and the documents
 * beside the program. ConnectAddOnProfile resets the addresses to their defaults before
 * FindModuleExtension may overwrite them, and only then compares signatures for a reopen.
 */
#include "CMainAppCore.h"

#include "ApplicationHooks.h"
#include "CIpAddressFields.h"

#include "CMainDoc.h"
#include "FileHelpers.h"
#include "OrvantaProfile.h"
#include "Paths.h"
#include "Process.h"
#include "Profile.h"
#include "UiServices.h"

#include <filesystem>

namespace {
// The instance last passed to SetMainAppCore; GetMainAppCore returns it as is.
CMainAppCore* g_mainApp = nullptr;
}

CMainAppCore* GetMainAppCore()
{
    return g_mainApp;
}

void SetMainAppCore(CMainAppCore* app)
{
    g_mainApp = app;
    ApplicationHooks& hooks = GetApplicationHooks();
    // Null resets the hooks to a default-constructed set, so no hook keeps the pointer captured
    // from an earlier instance.
    if (!app) {
        hooks = ApplicationHooks();
        return;
    }
    // Both hooks capture the raw pointer, so the instance must stay alive until SetMainAppCore is
    // called again.
    hooks.addRecentFile = [app](const std::string& path) { app->AddRecentFile(path); };
    hooks.forgetStartupFile = [app] { app->m_startupFileName.clear(); };
}

CMainAppCore::CMainAppCore()
    : m_programFolder(ProgramFolder()),
      m_openDocument(OpenWithDesktop),
      m_recentFiles(OrvantaProfile::kRecentFileCount)
{
}

// The :: qualifier sends the call to the free function of the same name rather than back into this
// static member.
std::string CMainAppCore::FormatDottedAddress(uint32_t value)
{
    return ::FormatDottedAddress(value);
}

void CMainAppCore::ParseCommandLine(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        // Options begin with '-' and empty arguments are skipped; only the first remaining
        // argument counts, e.g. {"-x", "a.prj", "b.prj"} gives a.prj.
        if (!argument.empty() && argument[0] != '-') {
            std::error_code error;
            const std::filesystem::path full = std::filesystem::absolute(argument, error);
            // When absolute() fails, the argument is kept as given; otherwise "./p/../a.prj" run
            // from /home/u becomes "/home/u/a.prj".
            m_startupFileName = error ? argument : full.lexically_normal().string();
            return;
        }
    }
}

void CMainAppCore::OpenStartupFile(CMainDoc& document)
{
    // A copy: opening a project clears the start-up file name.
    const std::string path = m_startupFileName;
    if (!path.empty())
        document.OpenProjectFile(path, true);
}

void CMainAppCore::ConnectAddOnProfile(CMainDoc& document)
{
    // Defaults come first, so with no extension, or a failing address call, the defaults stay in
    // force.
    SetDefaultAddresses();
    if (FindModuleExtension())
        ReopenExportedProject(document);
}

void CMainAppCore::SetDefaultAddresses()
{
    m_moduleIpAddress = kDefaultIpAddress;
    m_moduleSubnetMask = kDefaultSubnetMask;
    m_moduleGateway = kDefaultGateway;
}

bool CMainAppCore::FindModuleExtension()
{
    // Replaced on every call; it is null when no extension is found.
    m_moduleExtension = ::FindModuleExtension();
    if (!m_moduleExtension)
        return false;
    uint32_t ip = 0, mask = 0, gateway = 0;
    // The three addresses are taken together only on success; a failure leaves all three as they
    // were.
    if (m_moduleExtension->GetModuleAddresses(ip, mask, gateway)) {
        m_moduleIpAddress = FormatDottedAddress(ip);
        m_moduleSubnetMask = FormatDottedAddress(mask);
        m_moduleGateway = FormatDottedAddress(gateway);
    }
    std::string signature;
    if (m_moduleExtension->GetProjectSignature(signature))
        m_projectSignature = signature;
    return true;
}

bool CMainAppCore::ReopenExportedProject(CMainDoc& document)
{
    const Profile& profile = AppProfile();
    const std::string path = profile.GetString(OrvantaProfile::kMakeConfig, OrvantaProfile::kProjectPath);
    const std::string signature =
        profile.GetString(OrvantaProfile::kMakeConfig, OrvantaProfile::kProjectSignature);
    // An empty signature on either side never matches, and a missing file also blocks the reopen.
    if (m_projectSignature.empty() || signature.empty() || signature != m_projectSignature
        || !FileExists(path))
        return false;
    // True is still returned after a failed open, because the result means that a reopen was
    // attempted.
    if (!document.OpenProjectFile(path, true))
        ShowMessage("Error in opening the previously saved project");
    return true;
}

void CMainAppCore::LoadRecentFiles()
{
    m_recentFiles.Load(AppProfile());
}

void CMainAppCore::AddRecentFile(const std::string& path)
{
    m_recentFiles.Add(path);
    m_recentFiles.Save(AppProfile());
}

void CMainAppCore::OpenRecentFile(int index, CMainDoc& document)
{
    // An out-of-range index yields "", so it does nothing.
    const std::string path = m_recentFiles.Entry(index);
    if (path.empty())
        return;
    if (!FileExists(path)) {
        m_recentFiles.Remove(index);
        m_recentFiles.Save(AppProfile());
        return;
    }
    // Moves the entry to the top and saves the list before the project opens.
    AddRecentFile(path);
    document.OpenProjectFile(path, false);
}

std::string CMainAppCore::ProgramDocumentPath(const std::string& name) const
{
    return JoinInside(m_programFolder, name);
}

bool CMainAppCore::OpenProgramDocument(const std::string& name) const
{
    const std::string path = ProgramDocumentPath(name);
    // False when the path is empty, the file is missing, no opener is set, or the opener fails;
    // the opener runs only after every earlier check passes.
    return !path.empty() && FileExists(path) && m_openDocument && m_openDocument(path);
}
