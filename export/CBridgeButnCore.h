#pragma once
// "Export Configuration", the module button's command: writes the module configuration, the
// add-on profile's tag definitions, the Logix file, the module's CID file and "current.tlz"
// beside the chosen ".cfg", then hands the tag definitions and "current.tlz" to the add-on profile.
// All files are written into a private folder inside the export folder and moved into place only
// when every one of them was written, so a failed run leaves the export folder as it was.
// The Logix writers come as callables: the export does not link them.
#include "L5xExportState.h"
#include "ModuleConfigState.h"
#include "ModuleExtension.h"

#include <functional>
#include <memory>
#include <string>

class CMainDoc;
class LzmaStreamCompressor;

enum class LogixFileOutcome { Written, Refused, Failed };

struct ModuleAddresses {
    std::string ip = "192.168.0.250";
    std::string gateway = "192.168.0.1";
    std::string subnetMask = "255.255.255.0";
};

class CBridgeButnCore {
public:
    struct Writers {
        // Writes the tag definitions beside the configuration path; true when written.
        std::function<bool(CMainDoc&, ModuleConfigState&, L5xExportState&, const std::string& cfgPath)>
            writeAopTagDefinitions;
        // Writes the Logix file beside the configuration path; reason tells why it Failed.
        std::function<LogixFileOutcome(CMainDoc&, ModuleConfigState&, L5xExportState&, const std::string& cfgPath,
                                       std::string& reason)>
            writeL5xProgram;
    };

    static constexpr const char* kCfgFilter =
        "Dravken Gateway Configuration files (*.cfg)|*.cfg|XML Files (*.xml)|*.xml";
    static constexpr const char* kCaption = "Project Export";
    static constexpr const char* kTlzName = "current.tlz";

    // addresses gives the module's addresses at the time of the export.
    CBridgeButnCore(CMainDoc& doc, Writers writers, std::function<ModuleAddresses()> addresses);

    void OnExportConfiguration();
    // True when the add-on profile runs, its module extension is held and the export may be handed
    // over (refused while online with an existing module, or when it cannot tell).
    bool ConnectToAddOnProfile();
    // Hands the tag definitions and "current.tlz" over and confirms the files this run wrote.
    void SendToAddOnProfile(const std::string& xmlPath, const std::string& tlzPath, bool l5xWritten,
                            bool cidWritten);

    const std::shared_ptr<IModuleExtension>& HeldModuleExtension() const { return moduleExtension_; }

    // Starts the compression of "current.tlz" that the configuration feeds while it is written
    // (tests replace it).
    std::function<std::unique_ptr<LzmaStreamCompressor>()> startCompression;

private:
    // The ".cfg" path the user chose, or "" when the dialog was cancelled.
    std::string AskConfigurationPath(const std::string& initialFolder);
    void RunExport(const std::string& cfgPath);
    struct WrittenFiles {
        bool inPlace = false;  // every file written and moved into the export folder
        bool l5x = false;
        bool cid = false;
    };
    // The files of the export, with their progress; the private folder is gone when it returns.
    WrittenFiles WriteExportFiles(const std::string& cfgPath);

    CMainDoc& doc_;
    Writers writers_;
    std::function<ModuleAddresses()> addresses_;
    std::shared_ptr<IModuleExtension> moduleExtension_;
};
