/*
 * Runs the export command: after the project is saved and a ".cfg" path chosen, it writes the
 * configuration, tag definitions, Logix file, CID file and compressed configuration into a private
 * folder. The files are then moved over the export folder's files, with every rename rolled back
 * on failure. Finally the tag definitions and the compressed file are handed to the add-on
 * profile's module extension. The two working states are filled by the configuration writer and
 * read by the next two writers, in that order. The compressor is fed during the configuration
 * write and finished only after the CID file. Each failure is shown to the user and ends the run
 * with the export folder as it was.
 */
#include "CBridgeButnCore.h"

#include "CGenerateCIDFile.h"
#include "CMainDoc.h"
#include "CModuleConfigWriter.h"
#include "CompressFileLzma.h"
#include "FileHelpers.h"
#include "LzmaStreamCompressor.h"
#include "OrvantaProfile.h"
#include "Paths.h"
#include "Profile.h"
#include "ProjectCodes.h"
#include "UiServices.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kHighPriorityLimit =
    "Can not proceed with Export configuration.\nMapped tags has breached the Maximum High Priority Connections Limit.";
constexpr const char* kConnectionLimit =
    "Can not proceed with Export configuration.\nMapped tags has breached the Maximum Connections Limit.";
// Filled with the reason first, then the export folder.
constexpr const char* kFailed = "Export Configuration failed: %s\nNo file in '%s' was changed.";
constexpr const char* kNameTaken =
    "The configuration cannot be saved as '%s': another file of the export uses that name. Choose a name ending in .cfg.";
constexpr const char* kOnlineRefusal =
    "The project cannot be exported for an existing module while Studio 5000 is online with the controller.";
constexpr const char* kOnlineUnknown = "The project cannot be exported: the Add-On Profile did not report whether "
                                       "Studio 5000 is online with the controller.";
constexpr const char* kSendFailed = "Problem encountered sending XML document to AOP.";
constexpr const char* kExported = "Configuration exported to Add-On Profile successfully.";

// Steps shown: five files and the hand-over.
constexpr int kProgressSteps = 6;

// Only ASCII A-Z are lowered; other bytes, such as parts of UTF-8 characters, pass unchanged.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// The extension of a file name without its dot; "" when it has none (a leading dot is none).
std::string ExtensionOf(const std::string& name)
{
    // Examples: "a.b.cfg" gives "cfg", while ".cfg", "plant" and "plant." all give "".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
}

std::string ParentFolder(const std::string& path)
{
    // A bare file name has an empty parent, which becomes "." so it can still be joined with "/".
    std::string parent = fs::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

// A folder of unique name inside the export folder, removed with its content at the end.
class PrivateFolder {
public:
    explicit PrivateFolder(const std::string& parent)
    {
        // mkdtemp replaces the six X with a unique suffix and creates the folder; on failure path_
        // stays empty and error_ holds the errno text. Because it lies inside the export folder,
        // its files can later reach their places by rename.
        std::string pattern = parent + "/.export-XXXXXX";
        if (char* made = mkdtemp(pattern.data()))
            path_ = made;
        else
            error_ = std::strerror(errno);
    }
    ~PrivateFolder()
    {
        // Removes whatever is left, including the old files a successful run moved into its
        // "replaced" folder.
        if (!path_.empty())
            DeleteFolderTree(path_);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

private:
    std::string path_;
    std::string error_;
};

class Progress {
public:
    // The counter goes up before it is shown, so the first step reads 1 of 6.
    void Step(const std::string& text) { Ui().ShowProgress(text, ++position_, kProgressSteps); }
    // Ends the progress display on every way out of the export.
    ~Progress() { Ui().EndProgress(); }

private:
    int position_ = 0;
};

// Moves the written files over their places. An existing file there goes into backupFolder first;
// a target without a source is only taken away. On a failure everything is put back as it was.
bool MoveIntoPlace(const std::vector<std::pair<std::string, std::string>>& moves, const std::string& backupFolder,
                   std::string& failure)
{
    // Each entry undoes one rename: a new file goes back to the private folder, an old one back
    // out of the backup folder.
    std::vector<std::pair<std::string, std::string>> undo;  // (from, to), done in reverse
    std::error_code error;
    // Records the failing target and error text, then rolls every rename back; errors during the
    // rollback are ignored.
    auto fail = [&](const std::string& target) {
        failure = Format("'%s' could not be put in place (%s)", target.c_str(), error.message().c_str());
        for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
            std::error_code ignored;
            fs::rename(it->first, it->second, ignored);
        }
        return false;
    };
    // The backup folder must be newly made for the moves to start.
    if (!fs::create_directory(backupFolder, error))
        return fail(backupFolder);
    for (const auto& [source, target] : moves) {
        // symlink_status looks at the target itself, so a link there is moved aside rather than
        // followed; anything present at all is backed up under its file name.
        if (fs::symlink_status(target, error).type() != fs::file_type::not_found) {
            const std::string backup = backupFolder + "/" + fs::path(target).filename().string();
            fs::rename(target, backup, error);
            if (error)
                return fail(target);
            undo.emplace_back(backup, target);
        }
        // An empty source only clears the target: the old file stays in the backup folder and is
        // deleted with the private folder when all goes well.
        if (source.empty())
            continue;
        fs::rename(source, target, error);
        if (error)
            return fail(target);
        undo.emplace_back(target, source);
    }
    return true;
}

}  // namespace

// Each export gets a new LzmaStreamCompressor unless startCompression is reassigned.
CBridgeButnCore::CBridgeButnCore(CMainDoc& doc, Writers writers, std::function<ModuleAddresses()> addresses)
    : startCompression([] { return std::make_unique<LzmaStreamCompressor>(); }),
      doc_(doc),
      writers_(std::move(writers)),
      addresses_(std::move(addresses))
{
}

void CBridgeButnCore::OnExportConfiguration()
{
    // The last exported path, or "" when none is stored.
    const std::string last = AppProfile().GetString(OrvantaProfile::kMakeConfig, OrvantaProfile::kExport, "");
    doc_.SaveProjectAs();
    // Cancelling the save ends the command before the configuration dialog opens.
    if (doc_.m_bSaveAsCancelled)
        return;
    // "EXPORT" holds the last ".cfg" written; the dialog opens in its folder.
    std::string folder = HomeFolder();
    if (!last.empty()) {
        std::error_code error;
        // The stored path may be a folder or a file; anything that is not an existing folder,
        // including a path that no longer exists, yields its parent.
        folder = fs::is_directory(last, error) ? last : ParentFolder(last);
    }
    const std::string cfgPath = AskConfigurationPath(folder);
    if (cfgPath.empty())
        return;

    // The path, the project's signature and its path are stored after the run whatever its
    // outcome; only a cancelled dialog skips them.
    RunExport(cfgPath);

    Profile& profile = AppProfile();
    profile.WriteString(OrvantaProfile::kMakeConfig, OrvantaProfile::kExport, cfgPath);
    profile.WriteString(OrvantaProfile::kMakeConfig, OrvantaProfile::kProjectSignature, doc_.m_project.signature);
    profile.WriteString(OrvantaProfile::kMakeConfig, OrvantaProfile::kProjectPath, doc_.GetProjectPath());
}

std::string CBridgeButnCore::AskConfigurationPath(const std::string& initialFolder)
{
    FileDialogRequest request;
    request.save = true;
    request.filter = kCfgFilter;
    request.initialFolder = initialFolder;
    request.initialName = RemoveExtension(doc_.GetProjectFileName());
    request.overwritePrompt = true;
    // Loops until an acceptable path is chosen or the dialog is cancelled; each retry reopens the
    // dialog in the chosen folder.
    for (;;) {
        std::vector<std::string> chosen;
        if (!Ui().FileDialog(request, chosen) || chosen.empty() || chosen.front().empty())
            return "";
        std::string path = chosen.front();
        std::string name = GetFileNameFromPath(path);
        // A name without an extension gets ".cfg", e.g. "plant" becomes "plant.cfg", and the
        // overwrite question is asked for the new name; declining reopens the dialog with it.
        if (ExtensionOf(name).empty()) {
            path += ".cfg";
            name += ".cfg";
            // The dialog asked about the name as typed.
            if (FileExists(path) && Ui().MessageBox(name + " already exists.\nDo you want to replace it?",
                                                    "Confirm Save As", MsgButtons::YesNo,
                                                    MsgIcon::Warning) != MsgAnswer::Yes) {
                request.initialFolder = ParentFolder(path);
                request.initialName = name;
                continue;
            }
        }
        const std::string extension = Lower(ExtensionOf(name));
        // Refuses names the export's other files would take, compared without case: the .cfg path
        // also fixes the .xml, .L5X and .cid paths and the "current.tlz" beside it. For example,
        // "plant.XML" is turned down and the dialog reopens with "plant".
        if (extension == "xml" || extension == "l5x" || extension == "cid" || Lower(name) == kTlzName) {
            ShowMessage(Format(kNameTaken, name.c_str()), MsgButtons::Ok, MsgIcon::Warning);
            request.initialFolder = ParentFolder(path);
            request.initialName = RemoveExtension(name);
            continue;
        }
        return path;
    }
}

void CBridgeButnCore::RunExport(const std::string& cfgPath)
{
    const WrittenFiles written = WriteExportFiles(cfgPath);
    // Nothing is shown or sent when any file failed; that failure has already been reported.
    if (!written.inPlace)
        return;
    if (written.l5x)
        ShowMessage(Format("Three files were written to subdir '%s'", ParentFolder(cfgPath).c_str()), MsgButtons::Ok,
                    MsgIcon::Information);
    // The XML file and "current.tlz" are read back from the export folder, where they now stand.
    if (ConnectToAddOnProfile())
        SendToAddOnProfile(SetExtension(cfgPath, "xml"), ParentFolder(cfgPath) + "/" + kTlzName, written.l5x,
                           written.cid);
}

CBridgeButnCore::WrittenFiles CBridgeButnCore::WriteExportFiles(const std::string& cfgPath)
{
    // All flags stay false until every file is in place.
    WrittenFiles result;
    const std::string exportFolder = ParentFolder(cfgPath);
    const std::string cfgName = GetFileNameFromPath(cfgPath);
    auto fail = [&](const std::string& reason) {
        ShowMessage(Format(kFailed, reason.c_str(), exportFolder.c_str()), MsgButtons::Ok, MsgIcon::Error);
    };

    WaitCursor wait;
    Progress progress;
    // The compression is fed while the configuration is written and goes on beside the other
    // files. Its thread ends when this returns, after the private folder is gone.
    const std::unique_ptr<LzmaStreamCompressor> compression = startCompression();
    // From here on, the private folder and everything in it are deleted on every return.
    PrivateFolder work(exportFolder);
    if (work.Path().empty()) {
        fail(Format("no folder for the new files could be made in it (%s)", work.Error().c_str()));
        return result;
    }
    // New files go into "new" so the replaced ones can have a "replaced" folder beside it.
    const std::string newFiles = work.Path() + "/new";
    if (!CreateFolder(newFiles)) {
        fail("no folder for the new files could be made in it");
        return result;
    }
    const std::string cfg = newFiles + "/" + cfgName;
    // Texts from the writers name the export folder, never the private one.
    auto shown = [&](std::string text) {
        // Every occurrence of the private path is replaced, e.g.
        // "<export>/.export-XXXXXX/new/plant.L5X" shows as "<export>/plant.L5X".
        for (std::size_t at = text.find(newFiles); at != std::string::npos; at = text.find(newFiles, at))
            text.replace(at, newFiles.size(), exportFolder);
        return text;
    };

    ModuleConfigState config;
    L5xExportState l5x;
    progress.Step("Writing the module configuration");
    {
        // The writer's scope ends before the next step begins.
        CModuleConfigWriter writer(doc_, config, l5x);
        bool written = false;
        try {
            // Every byte of the configuration is also fed to the compressor as it is written.
            written = writer.WriteModuleConfig(cfg, [&](std::string_view bytes) { compression->Feed(bytes); });
        } catch (ErrorCode code) {
            ShowMessage(code == ErrorCode::HighPriorityConnectionLimit ? kHighPriorityLimit : kConnectionLimit,
                        MsgButtons::Ok, MsgIcon::Error);
            return result;
        }
        if (!written) {
            // When the writer has already shown its own message, no second one follows.
            if (!writer.StoppedWithMessage())
                fail("the module configuration could not be written");
            return result;
        }
    }

    progress.Step("Writing the tag definitions");
    // A missing writer counts as a failed one.
    if (!writers_.writeAopTagDefinitions || !writers_.writeAopTagDefinitions(doc_, config, l5x, cfg)) {
        fail("the tag definitions could not be written");
        return result;
    }

    progress.Step("Writing the Logix file");
    std::string reason;
    const LogixFileOutcome logix = writers_.writeL5xProgram ? writers_.writeL5xProgram(doc_, config, l5x, cfg, reason)
                                                            : LogixFileOutcome::Failed;
    if (logix == LogixFileOutcome::Failed) {
        fail(shown("the Logix file could not be written" + (reason.empty() ? std::string() : ": " + reason)));
        return result;
    }
    // A Refused Logix file is not fatal: the run goes on without it, and an earlier file of that
    // name is then removed from the export folder.
    const bool l5xWritten = logix == LogixFileOutcome::Written;
    // Nothing later reads the working state: it is freed while the compression runs.
    config.Reset();
    l5x = L5xExportState();

    progress.Step("Writing the module's CID file");
    const std::string cidPath = SetExtension(cfgPath, "cid");
    // Without an address source, the struct's default addresses are used.
    const ModuleAddresses addresses = addresses_ ? addresses_() : ModuleAddresses();
    // The CID file is generated from the new configuration and written beside it in the private
    // folder.
    const CGenerateCIDFile::Outcome cid = CGenerateCIDFile::Generate(cfg, SetExtension(cfg, "cid"), addresses.ip,
                                                                     addresses.gateway, addresses.subnetMask);
    // Neither a parse failure nor a failed CID write stops the export; a configuration without
    // control blocks gives no CID file and no message.
    if (cid.parseResult < 0)
        ShowMessage(Format("Failed to Parse file '%s'", cfgPath.c_str()));
    if (!cid.written && !cid.error.empty())
        ShowMessage(Format("Error opening %s file", cidPath.c_str()), MsgButtons::Ok, MsgIcon::Warning);

    progress.Step("Compressing the configuration");
    const std::string tlzPath = exportFolder + "/" + kTlzName;
    // Finish writes the compressed data into the private folder; any result other than Ok ends the
    // run.
    const int compressed = compression->Finish(newFiles + "/" + kTlzName);
    if (compressed != LzmaResult::Ok) {
        fail(Format("\"%s\" could not be written (error %d)", kTlzName, compressed));
        return result;
    }

    // The Logix writer deletes an earlier file of its name, also when it refuses to write one.
    std::vector<std::pair<std::string, std::string>> moves = {
        {cfg, cfgPath},
        {SetExtension(cfg, "xml"), SetExtension(cfgPath, "xml")},
        {l5xWritten ? SetExtension(cfg, "L5X") : std::string(), SetExtension(cfgPath, "L5X")},
        {newFiles + "/" + kTlzName, tlzPath},
    };
    // A CID file not written this run leaves any earlier one in the export folder, unlike the L5X.
    if (cid.written)
        moves.emplace_back(SetExtension(cfg, "cid"), cidPath);
    std::string failure;
    // Either all files move into place or all are moved back.
    if (!MoveIntoPlace(moves, work.Path() + "/replaced", failure)) {
        fail(failure);
        return result;
    }
    result.inPlace = true;
    result.l5x = l5xWritten;
    result.cid = cid.written;
    return result;
}

bool CBridgeButnCore::ConnectToAddOnProfile()
{
    // With no module extension, the result is false and no message is shown.
    std::shared_ptr<IModuleExtension> extension = FindModuleExtension();
    if (!extension)
        return false;
    // The extension is kept even when the hand-over is refused below.
    moduleExtension_ = extension;
    bool online = false;
    bool isNew = false;
    const bool onlineAnswered = extension->IsOnline(online);
    const bool newAnswered = extension->IsNewModule(isNew);
    // Both questions must be answered; otherwise nothing is handed over.
    if (!onlineAnswered || !newAnswered) {
        ShowMessage(kOnlineUnknown);
        return false;
    }
    // Only online with an existing module is refused; offline, or a new module while online, may
    // be handed over.
    if (online && !isNew) {
        ShowMessage(kOnlineRefusal);
        return false;
    }
    return true;
}

void CBridgeButnCore::SendToAddOnProfile(const std::string& xmlPath, const std::string& tlzPath, bool l5xWritten,
                                         bool cidWritten)
{
    std::string definitions;
    std::string tlz;
    // Fails when either file cannot be read or no module extension is held.
    bool sent = ReadWholeFile(xmlPath, definitions) && ReadWholeFile(tlzPath, tlz) && moduleExtension_;
    if (sent) {
        // Line breaks are removed from the tag definitions before the hand-over.
        definitions.erase(std::remove_if(definitions.begin(), definitions.end(),
                                         [](char c) { return c == '\r' || c == '\n'; }),
                          definitions.end());
        // Shown as the last of the six steps.
        Ui().ShowProgress("Handing the configuration to the Add-On Profile", kProgressSteps, kProgressSteps);
        sent = moduleExtension_->SetConfiguration(definitions, std::vector<uint8_t>(tlz.begin(), tlz.end()));
        Ui().EndProgress();
    }
    // Any failure of the hand-over gives the same message and no file list.
    if (!sent) {
        Ui().MessageBox(kSendFailed, kCaption, MsgButtons::Ok, MsgIcon::None);
        return;
    }

    const std::string name = GetFileNameFromPath(xmlPath);
    std::vector<std::string> files;
    // The names follow the XML file's name, e.g. "plant.xml" gives "plant.L5X" and "plant.cid".
    if (l5xWritten)
        files.push_back(SetExtension(name, "L5X"));
    if (cidWritten)
        files.push_back(SetExtension(name, "cid"));
    const std::string folder = ParentFolder(tlzPath);
    std::string text = kExported;
    // With neither file written, only the success line is shown.
    if (files.size() == 2)
        text = Format("%s\n\nFiles exported to the folder '%s'\n- %s\n- %s", kExported, folder.c_str(),
                      files[0].c_str(), files[1].c_str());
    else if (files.size() == 1)
        text = Format("%s\n\nFiles exported to the folder '%s'\n- '%s'", kExported, folder.c_str(), files[0].c_str());
    Ui().MessageBox(text, kCaption, MsgButtons::Ok, MsgIcon::None);
}
