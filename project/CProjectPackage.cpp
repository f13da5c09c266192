/*
 * Writes and opens the project package, and makes the locked database copy that goes into it.
 * Write first copies the database into a temporary file through the document; if that copy fails,
 * no package is written. It then writes the header and embeds the archive and the copy as file
 * elements. Open reads and checks the whole package in memory through ReadPackage before touching
 * the folder. It asks before replacing files that differ, writes only the changed ones through
 * FileReplacement, and commits them only after the document has loaded the unpacked archive.
 */
#include "CProjectPackage.h"

#include "CMainDoc.h"
#include "CMemoryZip.h"
#include "CQorXml.h"
#include "FileClock.h"
#include "FileFaults.h"
#include "FileHelpers.h"
#include "FileReplacement.h"
#include "Paths.h"
#include "UiServices.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <locale.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

#ifndef ORVANTA_VERSION
#error "ORVANTA_VERSION is set by the build"
#endif

namespace fs = std::filesystem;
using Dravken::Formats::CMemoryZip;
using Dravken::Formats::CQorXml;
using Dravken::Formats::_FILE_ELEMENT;

namespace {

// Milliseconds a connection waits on a lock held elsewhere before a statement fails as busy; used
// by the locking connection and by the backup's reading connection.
constexpr int kBusyTimeoutMs = 500;

// Formats through strftime_l with a C locale of its own, so the text never follows the user's
// locale; when that locale cannot be made the result is empty. For 14:05, "%I:%M%p" gives
// "02:05PM".
std::string FormatC(const char* format, std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char text[64] = {};
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const size_t length = c ? strftime_l(text, sizeof text, format, &local, c) : 0;
    if (c)
        freelocale(c);
    return std::string(text, length);
}

// A new empty file folder/<stem>XXXXXX<suffix>; "" when it cannot be made.
std::string MakeUniqueFile(const std::string& folder, const std::string& stem, const std::string& suffix)
{
    // mkstemps replaces the six X characters, which must sit just before the suffix whose length
    // it is given, and creates the file exclusively; the descriptor is closed at once, leaving an
    // empty file that only reserves the name.
    std::string name = folder + "/" + stem + "XXXXXX" + suffix;
    const int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return std::string();
    close(fd);
    return name;
}

// Closes the connection and clears the document's handle.
void CloseDatabase(sqlite3*& handle)
{
    sqlite3_close(handle);
    handle = nullptr;
}

bool Execute(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

// The whole database source into the file target, read through a connection of its own (the
// locking connection cannot be the source of a backup while it holds a write transaction).
bool BackupInto(const std::string& source, const std::string& target)
{
    sqlite3* from = nullptr;
    sqlite3* copy = nullptr;
    bool ok = sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_open_v2(target.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(from, kBusyTimeoutMs);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", from, "main");
        // A step count of -1 copies every page in one step, which returns SQLITE_DONE only when
        // the copy is complete; finish is still called after a failed step to release the backup,
        // and its result is folded into ok.
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        if (backup)
            ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
    }
    // Both closes always run, even when an open failed, and a failing close also fails the result.
    ok = sqlite3_close(copy) == SQLITE_OK && ok;
    return sqlite3_close(from) == SQLITE_OK && ok;
}

std::string PackageFolder(const std::string& packagePath)
{
    std::error_code ec;
    // When the absolute path cannot be formed, the given path is used; a bare name such as
    // "demo.prx" then has no parent and the folder becomes ".".
    fs::path absolute = fs::absolute(fs::path(packagePath), ec);
    if (ec)
        absolute = fs::path(packagePath);
    const fs::path parent = absolute.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The files of a package that are unpacked: the project archive and its database.
struct PackageFiles {
    struct File {
        std::string name;
        std::string bytes;
    };
    std::vector<File> files;
    // Every other entry, by its stored name.
    std::vector<std::string> skipped;

    // The archive named like the package, else the first one carried.
    const File* ProjectArchive(const std::string& preferredName) const
    {
        // Example: with "a.prj" and "b.prj" carried, preferring "b.prj" returns b and preferring
        // "c.prj" returns a; null when no name ends in ".prj".
        const File* first = nullptr;
        for (const File& file : files) {
            if (!HasExtension(file.name, ".prj"))
                continue;
            if (file.name == preferredName)
                return &file;
            if (!first)
                first = &file;
        }
        return first;
    }
};

enum class PackageRead { Ok, Damaged, TooLarge };

bool BelongsToProject(const std::string& name)
{
    return !name.empty() && name[0] != '.' && (HasExtension(name, ".prj") || HasExtension(name, ".db"));
}

// Reads and checks the whole package in memory. The sizes that the entries announce are summed
// before any of them is inflated; inflating never yields more than an entry announces.
PackageRead ReadPackage(const std::string& packagePath, PackageFiles& package)
{
    struct Kept {
        std::string name;
        std::string archive;
    };
    std::vector<Kept> kept;
    // Every entry's announced size counts towards the total, including entries later skipped for
    // their name, which are never inflated.
    std::uint64_t total = 0;
    bool damaged = false;
    bool tooLarge = false;
    {
        CQorXml xml;
        if (!FileExists(packagePath) || !xml.Open(packagePath, true))
            return PackageRead::Damaged;
        const bool read = xml.ReadFileElements([&](_FILE_ELEMENT& element) {
            std::string archive = CQorXml::DecodeEmbeddedText(element.Text);
            // The element's text is dropped as soon as it is decoded, so each embedded file is
            // held only once in memory.
            element.Text.clear();
            std::uint64_t size = 0;
            if (!CMemoryZip::FirstEntrySize(archive, size)) {
                damaged = true;
                return false;
            }
            total += size;
            // Example: against the 512 MiB total, three entries announcing 200 MiB each pass twice
            // and fail at the third (600 MiB), even when each is under its own cap.
            if (size > CQorXml::kMaxEmbeddedFileSize || total > CProjectPackage::kMaxPackageFilesSize) {
                tooLarge = true;
                return false;
            }
            const std::string name = CQorXml::EmbeddedFileName(element.Name);
            if (BelongsToProject(name))
                kept.push_back({name, std::move(archive)});
            else
                package.skipped.push_back(name.empty() ? element.Name : name);
            return true;
        });
        // The size flag is tested before the read's own result, so a read stopped for size reports
        // TooLarge rather than Damaged.
        if (tooLarge)
            return PackageRead::TooLarge;
        if (!read || damaged)
            return PackageRead::Damaged;
    }
    // The XML file is closed by now; only kept entries are inflated, each capped at the per-file
    // limit. When two entries share a name, the later bytes replace the earlier ones in the first
    // entry's position.
    for (Kept& entry : kept) {
        std::string bytes;
        if (!CMemoryZip::UnpackFirstEntry(entry.archive, CQorXml::kMaxEmbeddedFileSize, bytes))
            return PackageRead::Damaged;
        entry.archive.clear();
        auto same = std::find_if(package.files.begin(), package.files.end(),
                                 [&](const PackageFiles::File& file) { return file.name == entry.name; });
        if (same != package.files.end())
            same->bytes = std::move(bytes);
        else
            package.files.push_back({entry.name, std::move(bytes)});
    }
    return PackageRead::Ok;
}

} // namespace

bool GetProgramVersion(const std::string&, int& major, int& minor, int& build, int& revision)
{
    // Example: "2.5" gives 2, 5, 0, 0 and true; a part std::stoi cannot read, such as "x", zeroes
    // all four and gives false; an empty version text gives false with all four at zero.
    major = minor = build = revision = 0;
    int* parts[] = {&major, &minor, &build, &revision};
    const std::string text = ORVANTA_VERSION;
    size_t at = 0;
    int read = 0;
    for (int* part : parts) {
        if (at >= text.size())
            break;
        size_t used = 0;
        try {
            *part = std::stoi(text.substr(at), &used);
        } catch (...) {
            major = minor = build = revision = 0;
            return false;
        }
        ++read;
        // used is the count of characters stoi consumed; one dot after a number is skipped, so the
        // next part is read after it.
        at += used;
        if (at < text.size() && text[at] == '.')
            ++at;
    }
    return read > 0;
}

std::string CProjectPackage::FormatDate(std::time_t when)
{
    return FormatC("%x", when);
}

std::string CProjectPackage::FormatTime(std::time_t when)
{
    return FormatC("%I:%M%p", when);
}

std::string CProjectPackage::ModelText(int gatewayModel)
{
    return gatewayModel == 2 ? "TQV82-EIP-61850" : "TQV81-EIP-61850";
}

bool CProjectPackage::CopyDatabaseLocked(sqlite3*& handle, const std::string& source,
                                         const std::string& destination, bool rollBack)
{
    if (sqlite3_open_v2(source.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        CloseDatabase(handle);
        return true;
    }
    // The busy timeout lets BEGIN IMMEDIATE wait up to 500 ms for another writer. The write lock
    // it then holds keeps other connections from writing while the database is copied; failing to
    // get the lock ends with false.
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    if (!Execute(handle, "BEGIN IMMEDIATE;")) {
        CloseDatabase(handle);
        return false;
    }
    const fs::path target(destination);
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    // The copy goes to a hidden temporary file beside the destination: "/p/a.db" is copied to
    // "/p/.a.db.XXXXXX" with the X characters made unique, and the destination is replaced by
    // renaming only after a complete backup.
    const std::string part = MakeUniqueFile(folder, "." + target.filename().string() + ".", "");
    bool ok = !part.empty() && !FileStepFails(FileStep::DatabaseCopy) && BackupInto(source, part)
        && RenameFileTo(destination, part, true);
    // Any temporary file left by a failed step is removed.
    if (!part.empty() && !ok)
        RemoveFile(part);
    // Without rollBack, the transaction is not ended here but ends when the connection closes; a
    // failing rollback fails the whole copy.
    if (rollBack && !Execute(handle, "ROLLBACK;"))
        ok = false;
    CloseDatabase(handle);
    return ok;
}

void CProjectPackage::WriteHeader(CQorXml& xml)
{
    const std::time_t now = FileClock::Now();
    int major = 0, minor = 0, build = 0, revision = 0;
    GetProgramVersion(kAppName, major, minor, build, revision);

    xml.WriteStartElement("Project");
    xml.WriteStartElementAttributes(std::vector<std::string>{
        "Detail", "prjName", doc_.GetProjectName(), "prjDate", FormatDate(now), "prjTime", FormatTime(now)});
    xml.WriteEmptyElementAttributes(std::vector<std::string>{
        "items", "Dravken", ModelText(doc_.m_project.gatewayModel), "appName", kAppName, "appVrsn",
        Format("%d.%d.%d.%d", major, minor, build, revision)});
    xml.WriteEmptyElementAttributes(std::vector<std::string>{"items", "filePath", xml.FileName()});
    xml.WriteFullEndElement();
}

bool CProjectPackage::Write(const std::string& archivePath)
{
    const std::string packagePath = SetExtension(archivePath, "prx");
    const std::string database = SetExtension(archivePath, "db");

    // The database is copied first: a package without its database is not written.
    std::string copy;
    if (FileExists(database)) {
        // The copy is a temporary "temp-XXXXXX.db" in the database's folder, made through the
        // document's own CopyDatabaseLocked; it is removed on every path once the package is
        // written or abandoned.
        copy = MakeUniqueFile(GetFolderFromPath(database), "temp-", ".db");
        if (copy.empty() || !doc_.CopyDatabaseLocked(database, copy)) {
            if (!copy.empty())
                RemoveFile(copy);
            ShowMessage(Format("Error: The project database '%s' could not be copied; another program may be "
                               "writing to it.\nThe project package '%s' was not written.",
                               database.c_str(), packagePath.c_str()),
                        MsgButtons::Ok, MsgIcon::Error);
            return false;
        }
    }

    bool ok = false;
    {
        CQorXml xml;
        if (xml.Open(packagePath, false)) {
            WriteHeader(xml);
            xml.AddFileElement(archivePath);
            if (!copy.empty())
                xml.AddFileElement(copy, database);
            ok = xml.Close();
        }
    }
    if (!copy.empty())
        RemoveFile(copy);
    return ok;
}

bool CProjectPackage::Open(const std::string& packagePath)
{
    const std::string folder = PackageFolder(packagePath);
    PackageFiles package;
    switch (ReadPackage(packagePath, package)) {
    case PackageRead::Ok:
        break;
    case PackageRead::Damaged:
        ShowMessage(Format("Error: The project package '%s' is damaged and cannot be opened.", packagePath.c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    case PackageRead::TooLarge:
        ShowMessage(Format("Error: The project package '%s' cannot be opened: its files are larger than a project "
                           "may be (%zu MB in all, %zu MB each).\nNothing was unpacked.",
                           packagePath.c_str(), kMaxPackageFilesSize >> 20, CQorXml::kMaxEmbeddedFileSize >> 20),
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // The archive named like the package (for "/p/demo.prx", "demo.prj") is preferred; otherwise
    // the first ".prj" carried is opened.
    const PackageFiles::File* archive = package.ProjectArchive(GetFileNameFromPath(SetExtension(packagePath, "prj")));
    if (!archive) {
        ShowMessage(Format("Error: The project package '%s' holds no project archive (\".prj\").\n"
                           "Nothing was unpacked.",
                           packagePath.c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    if (!package.skipped.empty()) {
        std::string names;
        for (const std::string& name : package.skipped)
            names += "\n" + name;
        ShowMessage(Format("The project package '%s' carries files that do not belong to a project. They were "
                           "not unpacked:%s",
                           packagePath.c_str(), names.c_str()),
                    MsgButtons::Ok, MsgIcon::Warning);
    }

    FileReplacement files(folder);
    std::vector<const PackageFiles::File*> changed;
    std::string conflicts;
    // A file whose bytes equal those already in the folder is neither rewritten nor reported. A
    // different existing file, or one that cannot be read, is a conflict. A file not yet present
    // is written without asking.
    for (const PackageFiles::File& file : package.files) {
        std::string present;
        const std::string target = files.PathOf(file.name);
        if (PathExists(target) && ReadWholeFile(target, present) && present == file.bytes)
            continue;
        if (PathExists(target))
            conflicts += "\n" + file.name;
        changed.push_back(&file);
    }
    // Declining the question ends with false before anything is written.
    if (!conflicts.empty() &&
        ShowMessage(Format("The folder '%s' already holds these files:%s\n\nDo you want to replace them with "
                           "the files of the package?",
                           folder.c_str(), conflicts.c_str()),
                    MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return false;

    for (const PackageFiles::File* file : changed)
        if (!files.Write(file->name, file->bytes)) {
            ShowMessage(Format("Error: The file '%s' could not be written.\nThe folder '%s' was left as it was.",
                               files.PathOf(file->name).c_str(), folder.c_str()),
                        MsgButtons::Ok, MsgIcon::Error);
            return false;
        }
    // Until the project has loaded, the files it replaced can still be put back.
    if (!doc_.LoadProject(files.PathOf(archive->name)))
        return false;
    // Commit comes only after a successful load, and selecting the first IED slot comes only after
    // the commit.
    files.Commit();
    doc_.SelectFirstIedSlot();
    return true;
}
