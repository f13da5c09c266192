#pragma once
// The project package (".prx"): an XML file beside the archive that describes the project and
// the program that wrote it and embeds the archive and a copy of the project database, each as a
// "File" element of CQorXml. Also the locked copy of a project database.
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

    explicit CProjectPackage(CMainDoc& document) : doc_(document) {}

    // CMainDoc::WriteProjectPackage, WritePackageHeader and OpenProjectPackage.
    bool Write(const std::string& archivePath);
    void WriteHeader(Dravken::Formats::CQorXml& xml);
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
