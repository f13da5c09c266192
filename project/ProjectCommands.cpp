/*
 * Carries out the project file commands on a CMainDoc. AskToSave gates New and Open; OpenByType
 * sends a chosen file by extension to the document's loaders or to CConfigImport. SaveProjectAs
 * and SaveProjectUnderName move the companion database and folder together with the ".prj" and
 * always leave doc_.m_bSaveAsCancelled behind as their result: cleared on entry, set on any cancel
 * or failure, and read by AskToSave. Save As asks every question before changing anything on disk,
 * copies the database under its lock and then the folder, saves, and removes its own copies again
 * if the save fails.
 */
#include "ProjectCommands.h"

#include "ApplicationHooks.h"
#include "CConfigImport.h"
#include "FileFaults.h"
#include "FileHelpers.h"
#include "Guid.h"
#include "Paths.h"
#include "Process.h"
#include "UiServices.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFrameTitle = "Dravken KVX38D-61850Z Configuration Manager";

bool IsSclFile(const std::string& path)
{
    return HasExtension(path, ".scd") || HasExtension(path, ".icd") || HasExtension(path, ".cid");
}

// path with ".prj" appended unless it ends with ".prj" or ".PRJ".
std::string WithPrjEnding(const std::string& path)
{
    // Only these two spellings count: "P" becomes "P.prj", "P.PRJ" stays, and "P.Prj" becomes
    // "P.Prj.prj".
    const bool ends = path.size() >= 4 && (path.ends_with(".prj") || path.ends_with(".PRJ"));
    return ends ? path : path + ".prj";
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    // symlink_status makes a symbolic link to a folder count as no folder, and a status error also
    // gives false.
    return fs::is_directory(fs::symlink_status(path, ec));
}

void AddRecentFile(const std::string& path)
{
    // An empty hook leaves the recent-file list untouched.
    if (const auto& add = GetApplicationHooks().addRecentFile)
        add(path);
}

// Keeps the document's input disabled for its lifetime.
class InputDisabled {
public:
    // A null views pointer makes both the constructor and the destructor do nothing.
    explicit InputDisabled(IDocumentViews* views) : views_(views)
    {
        if (views_)
            views_->SetInputEnabled(false);
    }
    // Re-enables input on every way out of the owning scope, an exception included.
    ~InputDisabled()
    {
        if (views_)
            views_->SetInputEnabled(true);
    }
    // Copying is removed so only one object ever re-enables the input.
    InputDisabled(const InputDisabled&) = delete;
    InputDisabled& operator=(const InputDisabled&) = delete;

private:
    IDocumentViews* views_;
};

} // namespace

bool ProjectCommands::IsValidProjectName(const std::string& name)
{
    // Any ".." anywhere is refused, so "a..b" fails as well as "..".
    if (name.empty() || name == "." || name.find("..") != std::string::npos)
        return false;
    // Bytes are read unsigned, so UTF-8 bytes of 0x80 and above pass; only control characters, DEL
    // and the listed characters fail.
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7F || std::string("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string::npos)
            return false;
    return true;
}

bool ProjectCommands::SamePath(const std::string& a, const std::string& b)
{
    // With an empty side the test is plain text equality, so two empty paths are the same.
    if (a.empty() || b.empty())
        return a == b;
    std::error_code ea, eb;
    // weakly_canonical resolves links in the part that exists and normalizes the missing tail as
    // written; any error falls back to comparing the text.
    const fs::path left = fs::weakly_canonical(fs::absolute(a, ea), ea);
    const fs::path right = fs::weakly_canonical(fs::absolute(b, eb), eb);
    if (ea || eb)
        return a == b;
    return left == right;
}

bool ProjectCommands::CopyFolderOwnerOnly(const std::string& destination, const std::string& source)
{
    std::error_code ec;
    // The destination must not exist at all, not even as a dangling link, and is created as a
    // single new folder.
    if (fs::exists(fs::symlink_status(destination, ec)) || !fs::create_directory(destination, ec) || ec)
        return false;
    // The folder is restricted before anything is copied into it; the chmod result is not checked.
    chmod(destination.c_str(), 0700);
    // If the folder cannot be listed, ec is set, the loop runs zero times and the final return
    // gives false.
    for (const auto& entry : fs::directory_iterator(source, ec)) {
        const std::string from = entry.path().string();
        // An empty result from JoinInside counts as a failed copy.
        const std::string to = JoinInside(destination, entry.path().filename().string());
        const fs::file_status status = fs::symlink_status(entry.path(), ec);
        if (to.empty() || ec)
            return false;
        // Links are skipped, so the copy never follows one out of the source tree.
        if (fs::is_symlink(status))
            continue;
        if (fs::is_directory(status)) {
            if (!CopyFolderOwnerOnly(to, from))
                return false;
        } else if (fs::is_regular_file(status)) {
            // FileStepFails is asked before each file copy; true fails the copy like a copy error.
            // Entries that are neither folders nor regular files are passed over.
            if (FileStepFails(FileStep::FolderCopy) || !fs::copy_file(entry.path(), to, ec) || ec)
                return false;
            chmod(to.c_str(), 0600);
        }
    }
    // A failed copy leaves a partial destination behind; SaveProjectAs removes it through
    // undoCopies.
    return !ec;
}

ProjectCommands::PromptResult ProjectCommands::AskToSave(const std::string& message, bool ask)
{
    // An unmodified project is never asked about and never saved.
    if (!doc_.IsModified())
        return PromptResult::Unmodified;
    const MsgAnswer answer =
        ask ? ShowMessage("  " + message, MsgButtons::YesNoCancel, MsgIcon::Question) : MsgAnswer::Yes;
    if (answer == MsgAnswer::Cancel)
        return PromptResult::Cancelled;
    if (answer == MsgAnswer::Yes) {
        // Goes through the Save As dialog even when the project already has a path.
        SaveProjectAs();
        // Cancelled or failed: the changes are not on disk, so nothing may replace the project.
        if (doc_.m_bSaveAsCancelled || doc_.IsModified())
            return PromptResult::Cancelled;
        return PromptResult::Saved;
    }
    // No clears the modified flag so later checks treat the project as clean; OpenProjectCommand
    // sets it again when the open does not happen.
    doc_.SetModified(false);
    return PromptResult::Discarded;
}

bool ProjectCommands::PromptSaveChanges(const std::string& message, bool ask)
{
    return AskToSave(message, ask) != PromptResult::Cancelled;
}

void ProjectCommands::NewProject()
{
    // Order: temporary files go before the reset, the buttons are cleared from the old project,
    // and the views are rebuilt only after ResetProject. Views may be null.
    if (!PromptSaveChanges(kSaveChanges, true))
        return;
    if (!doc_.m_temporaryFile.empty())
        doc_.DeleteTemporaryFiles();
    IDocumentViews* views = doc_.GetViews();
    if (views)
        views->ClearProjectButtons();
    doc_.ResetProject();
    if (views) {
        views->ClearProjectTree();
        views->EmptyTagListPane();
        views->RebuildNetworkView();
        views->UpdateAllViews();
    }
}

void ProjectCommands::OpenProjectCommand()
{
    // The outcome is kept, not just a yes/no, so that a Discarded answer can be undone below.
    const PromptResult prompt = AskToSave(kSaveChanges, true);
    if (prompt == PromptResult::Cancelled)
        return;
    FileDialogRequest request;
    request.filter = kOpenFilter;
    request.defaultExtension = "prj";
    request.mustExist = true;
    // With no project path the dialog starts in its own default folder.
    request.initialFolder = doc_.GetProjectPath().empty() ? std::string() : doc_.GetProjectFolder();
    std::vector<std::string> chosen;
    OpenResult result = OpenResult::Failed;
    if (Ui().FileDialog(request, chosen) && !chosen.empty()) {
        // Only the first chosen file is opened.
        result = OpenByType(chosen.front(), true);
        // This message follows the one OpenByType has already shown for the unknown type.
        if (result == OpenResult::UnknownType)
            ShowMessage(kUnrecognizedType, MsgButtons::Ok, MsgIcon::Error);
    }
    // The project stays open: its discarded changes are still unsaved.
    if (result != OpenResult::Opened && prompt == PromptResult::Discarded)
        doc_.SetModified(true);
}

bool ProjectCommands::OpenProjectFile(const std::string& path, bool askForFolder)
{
    return OpenByType(path, askForFolder) == OpenResult::Opened;
}

ProjectCommands::OpenResult ProjectCommands::OpenByType(std::string path, bool askForFolder)
{
    // SCL files never replace the project and always count as opened.
    if (IsSclFile(path)) {
        // Added to the open project as an IED file; the project's name and path stay.
        doc_.AddIedFile(path);
        doc_.SelectFirstIedSlot();
        return OpenResult::Opened;
    }
    // The mode is set before loading so the loader sees it, and put back when loading fails.
    const OpenMode previousMode = doc_.m_mode;
    if (HasExtension(path, ".prj")) {
        doc_.SetMode(OpenMode::ProjectFile);
        if (!doc_.LoadProject(path)) {
            doc_.SetMode(previousMode);
            return OpenResult::Failed;
        }
        doc_.SelectFirstIedSlot();
        return OpenResult::Opened;
    }
    if (HasExtension(path, ".prx")) {
        doc_.SetMode(OpenMode::Package);
        if (!doc_.OpenProjectPackage(path)) {
            doc_.SetMode(previousMode);
            return OpenResult::Failed;
        }
        // Only packages are added to the recent files here.
        AddRecentFile(path);
        return OpenResult::Opened;
    }
    // Import files leave the mode to the importer; its result alone decides.
    if (HasExtension(path, ".cfg") || HasExtension(path, ".xml"))
        return CConfigImport(doc_).Open(path, askForFolder) ? OpenResult::Opened : OpenResult::Failed;
    ShowMessage(kInvalidType);
    return OpenResult::UnknownType;
}

void ProjectCommands::SaveProjectAs(const std::string& proposedName)
{
    // Cleared first, so the flag always reflects this call.
    doc_.m_bSaveAsCancelled = false;
    const std::string oldPath = doc_.GetProjectPath();

    // With no proposal and no file name the dialog offers "Project 1.prj".
    std::string proposed = proposedName.empty() ? doc_.GetProjectFileName() : proposedName;
    if (proposed.empty())
        proposed = "Project 1";
    FileDialogRequest request;
    request.save = true;
    request.filter = kSaveFilter;
    request.defaultExtension = "prj";
    request.initialName = SetExtension(proposed, "prj");
    request.initialFolder = oldPath.empty() ? std::string() : GetFolderFromPath(oldPath);
    request.overwritePrompt = true;
    std::vector<std::string> chosen;
    if (!Ui().FileDialog(request, chosen) || chosen.empty() || chosen.front().empty()) {
        doc_.m_bSaveAsCancelled = true;
        return;
    }
    std::string newPath = chosen.front();
    // A chosen "/a/Plant" is saved as "/a/Plant.prj".
    if (!HasExtension(newPath, ".prj"))
        newPath += ".prj";
    const bool samePath = SamePath(oldPath, newPath);

    // For "/a/P.prj" these are "/a/P.db" and the folder "/a/P"; a project with no path has
    // neither.
    const std::string oldDatabase = oldPath.empty() ? std::string() : ReplaceExtension(oldPath, ".db");
    const std::string newDatabase = ReplaceExtension(newPath, ".db");
    const std::string oldFolder = oldPath.empty() ? std::string() : RemoveExtension(oldPath);
    const std::string newFolder = RemoveExtension(newPath);
    // "P.prj" and "P.PRJ" share the database and the folder "P": those stay as they are.
    const bool ownDatabase = !oldDatabase.empty() && SamePath(oldDatabase, newDatabase);
    const bool ownFolder = !oldFolder.empty() && SamePath(oldFolder, newFolder);

    // Every question comes before anything on disk is touched.
    bool replaceDatabase = false;
    bool replaceFolder = false;
    // Saving over the same file needs no question and no copy.
    if (!samePath) {
        if (!ownDatabase && FileExists(newDatabase)) {
            if (ShowMessage(kOverwriteProject, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) {
                doc_.m_bSaveAsCancelled = true;
                return;
            }
            replaceDatabase = true;
        }
        std::error_code ec;
        // symlink_status makes even a dangling link at the folder's name count as taken.
        if (!ownFolder && fs::exists(fs::symlink_status(newFolder, ec))) {
            if (ShowMessage(Format(kReplaceFolder, newFolder.c_str()), MsgButtons::YesNo, MsgIcon::Warning)
                != MsgAnswer::Yes) {
                doc_.m_bSaveAsCancelled = true;
                return;
            }
            replaceFolder = true;
        }
    }

    bool copiedDatabase = false;
    bool copiedFolder = false;
    // Removes only what this call created, never anything that was there before.
    auto undoCopies = [&] {
        if (copiedDatabase)
            RemoveFile(newDatabase);
        if (copiedFolder)
            DeleteFolderTree(newFolder);
    };
    if (!samePath) {
        // The copy replaces an existing database only once it is complete, so a locked database
        // leaves everything as it was.
        if (!ownDatabase && !oldDatabase.empty() && FileExists(oldDatabase)) {
            // Fails before any other change, so the old project stays intact.
            if (!doc_.CopyDatabaseLocked(oldDatabase, newDatabase, true)) {
                ShowMessage(Format(kDatabaseNotCopied, oldDatabase.c_str(), newDatabase.c_str()), MsgButtons::Ok,
                            MsgIcon::Error);
                doc_.m_bSaveAsCancelled = true;
                return;
            }
            copiedDatabase = true;
        } else if (replaceDatabase && !RemoveFile(newDatabase)) {
            ShowMessage(kOverwriteFailed);
        }
        if (replaceFolder) {
            // IsFolder does not follow links, so a link at that name is removed as a file, not
            // through its target.
            if (IsFolder(newFolder))
                DeleteFolderTree(newFolder);
            else
                RemoveFile(newFolder);
        }
        if (!ownFolder && !oldFolder.empty() && IsFolder(oldFolder)) {
            // Marked before copying so a partial copy is removed as well.
            copiedFolder = true;
            if (!CopyFolderOwnerOnly(newFolder, oldFolder)) {
                ShowMessage(Format(kFolderNotCopied, oldFolder.c_str(), newFolder.c_str()), MsgButtons::Ok,
                            MsgIcon::Error);
                undoCopies();
                doc_.m_bSaveAsCancelled = true;
                return;
            }
        }
    }

    // Kept so a failed save can restore the project's identity.
    const std::string oldName = doc_.m_project.name;
    const std::string oldSignature = doc_.m_project.signature;
    doc_.SetProjectPath(newPath);
    doc_.SetProjectName(GetFileNameFromPath(newPath));
    // A new signature marks the copy as a different project; an empty result keeps the old one.
    const std::string signature = NewGuidText();
    if (!signature.empty())
        doc_.m_project.signature = signature;
    if (IDocumentViews* views = doc_.GetViews())
        views->SetMainTitle(kFrameTitle);

    // On failure path, name and signature are restored and any copies removed, but what the
    // questions agreed to replace stays deleted.
    if (!doc_.SaveProject()) {
        // The archive or the package was not written (the user was told): the project stays
        // where it was.
        doc_.SetProjectPath(oldPath);
        doc_.SetProjectName(oldName);
        doc_.m_project.signature = oldSignature;
        doc_.m_bSaveAsCancelled = true;
        if (!samePath)
            undoCopies();
    }
    // Views are refreshed whether the save succeeded or not.
    if (IDocumentViews* views = doc_.GetViews())
        views->UpdateAllViews();
}

void ProjectCommands::SaveProjectUnderName(const std::string& newName)
{
    doc_.m_bSaveAsCancelled = false;
    if (!IsValidProjectName(newName)) {
        ShowMessage(Format(kInvalidName, newName.c_str()), MsgButtons::Ok, MsgIcon::Error);
        doc_.m_bSaveAsCancelled = true;
        return;
    }
    // A project with no file yet goes through Save As, with newName proposed.
    if (doc_.GetProjectPath().empty()) {
        SaveProjectAs(newName);
        return;
    }
    // For "/a/P.prj" and the name "Q" the target is "/a/Q.prj".
    const std::string oldPath = WithPrjEnding(doc_.GetProjectPath());
    const std::string name = WithPrjEnding(newName);
    const std::string newPath = (fs::path(oldPath).parent_path() / name).string();
    // Renaming to the same file is just a save.
    if (newPath == oldPath || SamePath(newPath, oldPath)) {
        doc_.SaveProject();
        return;
    }

    const std::string oldDatabase = ReplaceExtension(oldPath, ".db");
    const std::string newDatabase = ReplaceExtension(newPath, ".db");
    const std::string oldFolder = RemoveExtension(oldPath);
    const std::string newFolder = RemoveExtension(newPath);
    std::error_code ec;
    // Any one of "Q.prj", "Q.prx", "Q.db" or the folder "Q" already present stops the rename
    // before anything changes.
    for (const std::string& taken : {newPath, ReplaceExtension(newPath, ".prx"), newDatabase, newFolder}) {
        if (fs::exists(fs::symlink_status(taken, ec))) {
            ShowMessage(Format(kNameExists, taken.c_str()), MsgButtons::Ok, MsgIcon::Error);
            doc_.m_bSaveAsCancelled = true;
            return;
        }
    }

    // The database is copied first: when it is locked nothing has changed yet.
    const bool hadDatabase = FileExists(oldDatabase);
    if (hadDatabase && !doc_.CopyDatabaseLocked(oldDatabase, newDatabase, false)) {
        ShowMessage(Format(kDatabaseNotCopied, oldDatabase.c_str(), newDatabase.c_str()), MsgButtons::Ok,
                    MsgIcon::Error);
        doc_.m_bSaveAsCancelled = true;
        return;
    }
    // Destination comes first; results of these renames are not checked.
    RenameFileTo(newPath, oldPath, false);
    // The name gets the ".prj" ending, e.g. "Q.prj".
    doc_.SetProjectName(name);
    doc_.SetProjectPath(newPath);
    RenameFileTo(ReplaceExtension(newPath, ".prx"), ReplaceExtension(oldPath, ".prx"), false);
    // The certificate store moves with the project, so that it is found under the new name.
    if (IsFolder(oldFolder))
        RenameFileTo(newFolder, oldFolder, false);
    doc_.SaveProject();
    // The old database goes only once the copy exists after the save, so it lives under one name.
    if (hadDatabase && FileExists(newDatabase))
        RemoveFile(oldDatabase);
}

void ProjectCommands::RunDiagnosticsProgram()
{
    // With no program folder set in the document, the application's folder is used.
    const std::string folder = doc_.m_programFolder.empty() ? ProgramFolder() : doc_.m_programFolder;
    const std::string program = JoinInside(folder, kDiagnosticsProgram);
    // A missing or non-executable program does nothing, without a message.
    if (program.empty() || !FileExists(program) || access(program.c_str(), X_OK) != 0)
        return;
    // Input stays disabled until the program exits; doc_.m_waitPump is passed on for the wait.
    InputDisabled disabled(doc_.GetViews());
    RunProcessAndWait({program}, nullptr, doc_.m_waitPump);
}
