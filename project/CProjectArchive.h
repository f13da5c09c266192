#pragma once
// The project archive (".prj"): the whole project document except the database and the
// certificate store, as a framework archive (ArchiveWriter / ArchiveReader). Writes version "016";
// reads every older version and fills what it lacks with the defaults of a new project.
//
// Reading is done in two steps so that a damaged file never touches the open project: Parse reads
// the whole file into a staging copy and checks every length and count; only a complete read is
// applied to the document (after New has cleared it).
#include "CMainDoc.h"

#include <memory>
#include <string>

class CProjectArchive {
public:
    static constexpr const char* kVersionText = "016";

    // CMainDoc::SaveProject without the package and CMainDoc::LoadProject.
    static bool Save(CMainDoc& document);
    static bool Load(CMainDoc& document, const std::string& path);

    explicit CProjectArchive(CMainDoc& document);
    ~CProjectArchive();

    // The archive of the document as it stands.
    std::string Write() const;
    // After a successful write of the archive: the project's files are no longer "added".
    void ForgetAddedFileNames();

    // How the file is read: the path it comes from (which places the project folder), whether
    // the configuration import asked for the IED files in "SCLFiles", and the document's mode
    // (an ".xml" or ".cfg" import).
    struct Source {
        std::string path;
        bool useSclFilesFolder = false;
        OpenMode mode = OpenMode::None;
    };
    // Reads the whole archive into the staging copy; false with a reason on a damaged or
    // truncated archive (nothing of the document changes).
    bool Parse(const std::string& bytes, const Source& source, std::string& reason);
    // Moves what Parse read into the document; the document was cleared by New before.
    void Apply();

    // The folder that holds a project's IED files when they were unpacked with it.
    static std::string SclFilesFolderOf(const std::string& projectPath);
    // A stored IED-file path as this project finds it: the stored path when it exists, else
    // <project folder>/SCLFiles/<file name>, else <project folder>/<file name>; the stored path
    // when none exists.
    static std::string LocateStoredFile(const std::string& stored, const std::string& projectFolder);

private:
    struct Contents;
    CMainDoc& doc_;
    std::unique_ptr<Contents> read_;
};
