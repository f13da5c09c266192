#pragma once
// The project package (".prx"): an XML file beside the archive that describes the project and
// the program that wrote it and embeds the archive and a copy of the project database, each as a
// "File" element of CQorXml. Also the locked copy of a project database.
#include <cstddef>
#include <ctime>
#include <string>

class CMainDoc;
struct sqlite3;
namespace Dravken::Formats {
class CQorXml;
}

class CProjectPackage {
public:
    // Kept as the original wrote it, so that packages stay readable by it.
    static constexpr const char* kAppName = "Orvanta.exe";
    // Largest sum of the sizes of a package's files (each is capped on its own as well).
    static constexpr std::size_t kMaxPackageFilesSize = std::size_t(512) << 20;

    explicit CProjectPackage(CMainDoc& document) : doc_(document) {}

    // CMainDoc::WriteProjectPackage, WritePackageHeader and OpenProjectPackage.
    bool Write(const std::string& archivePath);
    void WriteHeader(Dravken::Formats::CQorXml& xml);
    // Unpacks the project archives and databases (names ending ".prj" and ".db") beside the
    // package and opens its archive; every other entry is named in a warning and skipped. The
    // package is read and checked whole first (damaged, too large, no archive: nothing written);
    // when the project does not load, the folder is left as it was before.
    bool Open(const std::string& packagePath);

    // The copy behind CMainDoc::CopyDatabaseLocked; handle is the document's database handle,
    // set while the source is open and null again afterwards. The destination is written through
    // a temporary file beside it and replaced only by a complete copy.
    static bool CopyDatabaseLocked(sqlite3*& handle, const std::string& source, const std::string& destination,
                                   bool rollBack);

    // "prjDate" ("%x") and "prjTime" ("%I:%M%p") of a moment, in the C locale.
    static std::string FormatDate(std::time_t when);
    static std::string FormatTime(std::time_t when);
    // "TQV82-EIP-61850" for gateway model 2, "TQV81-EIP-61850" otherwise.
    static std::string ModelText(int gatewayModel);

private:
    CMainDoc& doc_;
};

// The program's version from the build ("%d.%d.%d.%d" parts); false (all 0) when it has none.
// The module name is accepted for the callers' sake: the running program is always meant.
bool GetProgramVersion(const std::string& moduleName, int& major, int& minor, int& build, int& revision);
