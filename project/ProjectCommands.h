#pragma once
// The project commands of the File menu and the toolbar: New, Open Project with the open-by-type
// dispatch, Save As, the rename asked for by the module's General page, the save question, Exit,
// Export Configuration and Diagnostics. CMainDoc's members of the same names forward here.
//
// A project on disk is a set of files in one folder sharing the project's base name: "P.prj",
// "P.prx", "P.db" and the companion folder "P" (the certificate store). These commands never write
// the database themselves; they copy it under its write lock.
#include "CMainDoc.h"

#include <string>

class ProjectCommands {
public:
    static constexpr const char* kSaveChanges = "Do you want to save changes?";
    static constexpr const char* kOpenFilter =
        "Project Files (*.prj)|*.prj|Project Files (*.prx)|*.prx|Cfg FImport Files (*.cfg)|*.cfg";
    static constexpr const char* kSaveFilter = "Project Files (*.prj)|*.prj|All Files (*.*)|*.*";
    static constexpr const char* kInvalidType = "Error: Attempt to load an invalid file type!";
    static constexpr const char* kUnrecognizedType = "ERROR: Unrecognized file type!";
    static constexpr const char* kOverwriteProject =
        "This looks to be a valid project. Are you sure that you want to overwrite its data?";
    static constexpr const char* kOverwriteFailed = "Error in overwriting the project";
    static constexpr const char* kReplaceFolder =
        "The folder '%s' already exists beside the chosen project file and is not this project's folder.\n"
        "It will be deleted with everything in it and replaced by this project's certificate folder.\n\n"
        "Do you want to continue?";
    static constexpr const char* kDatabaseNotCopied =
        "Error: The project database '%s' could not be copied to '%s'; another program may be writing to it.\n"
        "The project was not saved under the new name.";
    static constexpr const char* kFolderNotCopied =
        "Error: The folder '%s' could not be copied to '%s'.\nThe project was not saved under the new name.";
    static constexpr const char* kNameExists =
        "Error: '%s' already exists.\nThe project was not renamed.";
    static constexpr const char* kInvalidName =
        "Error: '%s' cannot be used as a project name.\n"
        "A project name may not contain \\ / : * ? \" < > | or control characters, nor be \"..\".";
    static constexpr const char* kDiagnosticsProgram = "Gaugewick";

    // How an open ended: opened, failed after its own message (or a cancel), or a type that no
    // branch takes.
    enum class OpenResult { Opened, Failed, UnknownType };

    // The save question's outcome.
    enum class PromptResult { Unmodified, Saved, Discarded, Cancelled };

    explicit ProjectCommands(CMainDoc& document) : doc_(document) {}

    void NewProject();
    void OpenProjectCommand();
    bool OpenProjectFile(const std::string& path, bool askForFolder);
    // path is a copy: the loaders clear the start-up file name, which callers may pass.
    OpenResult OpenByType(std::string path, bool askForFolder);
    // Save As with the name the dialog proposes ("" = the project's file name or "Project 1").
    void SaveProjectAs(const std::string& proposedName = std::string());
    void SaveProjectUnderName(const std::string& newName);
    bool PromptSaveChanges(const std::string& message, bool ask);
    PromptResult AskToSave(const std::string& message, bool ask);
    void RunDiagnosticsProgram();

    // A name the engineer typed for a project: usable as a file name on Windows and here.
    static bool IsValidProjectName(const std::string& name);
    // Same file or folder once both are made canonical (a missing tail is compared as written).
    static bool SamePath(const std::string& a, const std::string& b);
    // Copies the folder tree (no symbolic links) to a new folder destination, folders 0700 and
    // files 0600; false when destination exists or a part could not be copied.
    static bool CopyFolderOwnerOnly(const std::string& destination, const std::string& source);

private:
    CMainDoc& doc_;
};
