#pragma once
// Orvanta's application state and start-up sequence, without windows: the command-line file,
// the recent files, the module's addresses and the add-on profile's module extension, and the
// documents that live beside the program. The wx application object drives it.
#include "CRecentFileList.h"
#include "ModuleExtension.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainDoc;

class CMainAppCore {
public:
    static constexpr const char* kFossDocument = "KVX38D-61850Z FOSS-BOM.pdf";
    static constexpr const char* kReleaseNotes = "KVX38D-61850Z Configuration Manager Release Notes.pdf";
    static constexpr const char* kDefaultIpAddress = "192.168.0.250";
    static constexpr const char* kDefaultSubnetMask = "255.255.255.0";
    static constexpr const char* kDefaultGateway = "192.168.0.1";

    CMainAppCore();

    // The four bytes, most significant first, as decimal numbers joined by ".".
    static std::string FormatDottedAddress(uint32_t value);

    // Remembers the first argument that is not an option as the start-up file, as a full path.
    void ParseCommandLine(const std::vector<std::string>& arguments);
    // Opens the start-up file, if any, as a project.
    void OpenStartupFile(CMainDoc& document);

    // The module's default addresses, then the add-on profile's values and the reopen of the
    // project exported last for it.
    void ConnectAddOnProfile(CMainDoc& document);
    void SetDefaultAddresses();
    // Looks the module extension up; when found, reads the module's addresses and the project
    // signature from it (each only when the call succeeds). True when found.
    bool FindModuleExtension();
    // Reopens "MAKECONFIG" / "PROJECT_PATH" when its "PROJECT_SIGNATURE" equals the module
    // extension's signature (exactly) and the file exists. True when a reopen was attempted.
    bool ReopenExportedProject(CMainDoc& document);

    // Recent files: loaded from and saved to the program's profile.
    void LoadRecentFiles();
    void AddRecentFile(const std::string& path);
    // Opens recent entry index as a project; an entry whose file is gone leaves the list.
    void OpenRecentFile(int index, CMainDoc& document);

    // Documents in the program's folder, opened with the desktop's default application.
    std::string ProgramDocumentPath(const std::string& name) const;
    bool OpenProgramDocument(const std::string& name) const;
    bool OpenSource() const { return OpenProgramDocument(kFossDocument); }

    // Folder of the program and the documents beside it; how documents are opened. Tests set them.
    std::string m_programFolder;
    std::function<bool(const std::string&)> m_openDocument;

    bool m_bHiColorIcons = true;
    std::string m_startupFileName;
    std::string m_projectSignature;
    std::shared_ptr<IModuleExtension> m_moduleExtension;
    std::string m_moduleIpAddress = kDefaultIpAddress;
    std::string m_moduleGateway = kDefaultGateway;
    std::string m_moduleSubnetMask = kDefaultSubnetMask;
    CRecentFileList m_recentFiles;
};

// The running application's state; null when none is set.
CMainAppCore* GetMainAppCore();
void SetMainAppCore(CMainAppCore* app);
