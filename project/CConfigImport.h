#pragma once
// Opening a module configuration (".cfg") or an XML file (".xml") that carries a project in
// embedded "File" elements: the IED files ("icd", "cid", "scd") go to the folder "SCLFiles" of the
// project folder, the archive, package and database ("prj", "prx", "db") to the project folder,
// and the project that came with it is opened.
//
// The source is read and checked whole before anything is written; files that would replace
// different existing ones are offered in one question; until the project has loaded, everything
// written can be taken back, so a failed import leaves the folder and the open project as they were.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CMainDoc;
class FileReplacement;

class CConfigImport {
public:
    static constexpr const char* kInvalidConfig = "Error: Attempt to load an invalid '.Cfg' file.";
    static constexpr const char* kCopyFailed = "Error: Could not copy file.";
    static constexpr const char* kNoSclFolder = "Error: Could not create 'SCLFiles' subdirectory.";
    static constexpr const char* kPickFolderTitle = "Select the folder to place the project";
    static constexpr const char* kSkippedType = "The embedded file '%s' of type '%s' was not imported.";
    static constexpr const char* kRefusedName =
        "Error: The embedded file name '%s' is not a valid file name; it was not written.";
    static constexpr const char* kReplaceQuestion =
        "These files already exist in '%s' and differ from the imported ones:\n%s\nReplace them?";
    static constexpr const char* kNoProject = "Error: The file '%s' does not hold a project.";
    static constexpr const char* kSclFolderName = "SCLFiles";
    // Largest source read (the embedded files of a package and their base64 text, with room for the
    // configuration itself).
    static constexpr std::size_t kMaxSourceSize = std::size_t(768) << 20;

    explicit CConfigImport(CMainDoc& document);
    ~CConfigImport();
    CConfigImport(const CConfigImport&) = delete;
    CConfigImport& operator=(const CConfigImport&) = delete;

    // The ".cfg"/".xml" branch of CMainDoc::OpenFileByType: asks for the project folder when
    // askForFolder is set (otherwise the source's own folder), copies the source there, writes the
    // embedded files and opens the project. False after its message, or silently when cancelled.
    bool Open(const std::string& path, bool askForFolder);

    // CMainDoc::ExtractConfigFiles: writes the embedded files of source (a file inside the project
    // folder) beside it and returns the project's path (the later archive, else the package); ""
    // after a message when nothing was written. Sets the configuration-import mode and the
    // use-SCLFiles flag for the next load.
    std::string ExtractConfigFiles(const std::string& source);

private:
    struct File {
        std::string name;  // bare file name
        bool sclFile = false;
        std::string bytes;
    };

    // Reads and checks the whole source; false after its message.
    bool Read(const std::string& path);
    // The files of the source into folder (and its "SCLFiles"), with the copy of the source when
    // copySource; false after its message (or a declined question), with nothing left behind.
    bool Extract(const std::string& folder, bool copySource);
    std::string TargetOf(const File& file) const;
    void RollBack();
    void Commit();

    CMainDoc& doc_;
    std::string source_;
    std::string sourceBytes_;
    std::string folder_;
    std::vector<File> files_;
    std::string archiveName_;  // the later "prj"; "" when none
    std::string packageName_;  // the later "prx"; "" when none
    std::unique_ptr<FileReplacement> projectFiles_;
    std::unique_ptr<FileReplacement> sclFiles_;
    bool createdSclFolder_ = false;
};
