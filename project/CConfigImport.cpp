/*
 * Imports a configuration file. Read parses its XML, keeps the embedded SCL and project files and
 * unpacks them into files_. Extract writes them into a folder, with SCL files going to its SCL
 * subfolder, through two FileReplacement objects; Commit then keeps these writes, or RollBack
 * undoes them. Open and ExtractConfigFiles run the steps in that order, the destructor rolls back
 * anything not committed, and Open finally loads the extracted archive or package into the
 * CMainDoc.
 */
#include "CConfigImport.h"

#include "ApplicationHooks.h"
#include "CMainDoc.h"
#include "CMemoryZip.h"
#include "CProjectPackage.h"
#include "CQorXml.h"
#include "FileHelpers.h"
#include "FileReplacement.h"
#include "Paths.h"
#include "UiServices.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;
using Dravken::Formats::CMemoryZip;
using Dravken::Formats::CQorXml;
using Dravken::Formats::_FILE_ELEMENT;

namespace {

constexpr const char* kFrameTitle = "Dravken KVX38D-61850Z Configuration Manager";

MsgAnswer ShowFrameMessage(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                           MsgIcon icon = MsgIcon::Error)
{
    // Every message of this file carries the same frame caption; by default it shows an OK button
    // and an error icon.
    return Ui().MessageBox(text, kFrameTitle, buttons, icon);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Where a kind of embedded file goes; the kinds not listed are not imported.
enum class Place { Skipped, SclFiles, ProjectFolder };

Place PlaceOf(const std::string& lowerType)
{
    // Expects the type already in lowercase: a type "ICD", once lowered, goes to SclFiles, and
    // "txt" is Skipped.
    if (lowerType == "icd" || lowerType == "cid" || lowerType == "scd")
        return Place::SclFiles;
    if (lowerType == "prj" || lowerType == "prx" || lowerType == "db")
        return Place::ProjectFolder;
    return Place::Skipped;
}

std::string AbsoluteFolderOf(const std::string& path)
{
    // A path that cannot be made absolute is used as given; a bare file name then has no parent
    // and gives ".".
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path), ec);
    if (ec)
        absolute = fs::path(path);
    const fs::path parent = absolute.lexically_normal().parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    // symlink_status does not follow links, so a link to a folder does not count as a folder.
    return fs::is_directory(fs::symlink_status(path, ec));
}

bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(fs::status(path, ec));
}

// True when path holds a file that differs from bytes (a missing file differs from nothing).
bool DiffersFrom(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    // A missing path counts as equal; anything present that is not a regular file, or that cannot
    // be read, counts as different.
    if (fs::symlink_status(path, ec).type() == fs::file_type::not_found)
        return false;
    std::string present;
    return !IsRegularFile(path) || !ReadWholeFile(path, present) || present != bytes;
}

void AddRecentFile(const std::string& path)
{
    // An unset hook is skipped.
    if (const auto& add = GetApplicationHooks().addRecentFile)
        add(path);
}

} // namespace

CConfigImport::CConfigImport(CMainDoc& document) : doc_(document) {}

CConfigImport::~CConfigImport()
{
    // Undoes whatever an Extract wrote that was not committed.
    RollBack();
}

bool CConfigImport::Read(const std::string& path)
{
    // Each Read starts from a clean state, so an earlier failed read leaves nothing behind.
    source_ = path;
    files_.clear();
    archiveName_.clear();
    packageName_.clear();
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    // Files above kMaxSourceSize are refused before they are read into memory.
    if (!IsRegularFile(path) || ec || size > kMaxSourceSize || !ReadWholeFile(path, sourceBytes_)) {
        ShowMessage(kInvalidConfig);
        return false;
    }

    struct Kept {
        std::string name;
        Place place;
        std::string lowerType;
        std::string archive;
    };
    std::vector<Kept> kept;
    std::vector<std::string> notices;
    std::string damaged;
    bool tooLarge = false;
    std::uint64_t total = 0;
    bool read = false;
    {
        CQorXml xml;
        // This first pass only sizes each entry without unpacking it, so an import that is too
        // large is refused before anything is inflated; a false return from the callback stops the
        // reading.
        read = xml.Open(path, true) && xml.ReadFileElements([&](_FILE_ELEMENT& element) {
            const std::string type = Lower(element.Type);
            const Place place = PlaceOf(type);
            if (place == Place::Skipped) {
                notices.push_back(Format(kSkippedType, element.Name.c_str(), element.Type.c_str()));
                return true;
            }
            const std::string name = CQorXml::EmbeddedFileName(element.Name);
            if (name.empty()) {
                notices.push_back(Format(kRefusedName, element.Name.c_str()));
                return true;
            }
            std::string archive = CQorXml::DecodeEmbeddedText(element.Text);
            // The element's text is cleared once the decoded archive is taken, so no second copy
            // is kept.
            element.Text.clear();
            std::uint64_t entrySize = 0;
            if (!CMemoryZip::FirstEntrySize(archive, entrySize)) {
                damaged = name;
                return false;
            }
            total += entrySize;
            // Both each entry and the running total are checked, so an entry that pushes the total
            // past the package limit fails even when it would fit alone.
            if (entrySize > CQorXml::kMaxEmbeddedFileSize || total > CProjectPackage::kMaxPackageFilesSize) {
                tooLarge = true;
                return false;
            }
            kept.push_back({name, place, type, std::move(archive)});
            return true;
        });
    }
    // A damaged or too large entry also stops the reading, but each of these has its own message
    // below.
    if (!read && damaged.empty() && !tooLarge) {
        ShowMessage(kInvalidConfig);
        return false;
    }
    if (tooLarge) {
        ShowFrameMessage(Format("Error: The files embedded in '%s' are larger than a project may be (%zu MB in "
                                "all, %zu MB each).\nNothing was imported.",
                                path.c_str(), CProjectPackage::kMaxPackageFilesSize >> 20,
                                CQorXml::kMaxEmbeddedFileSize >> 20));
        return false;
    }
    // If the first pass already found a damaged entry, nothing is unpacked and that entry is the
    // one reported.
    for (Kept& entry : kept) {
        if (!damaged.empty())
            break;
        std::string bytes;
        if (!CMemoryZip::UnpackFirstEntry(entry.archive, CQorXml::kMaxEmbeddedFileSize, bytes)) {
            damaged = entry.name;
            break;
        }
        entry.archive.clear();
        const bool scl = entry.place == Place::SclFiles;
        // A file of the same name and kind seen again replaces the earlier bytes; the same name in
        // the two kinds stays as two files.
        auto same = std::find_if(files_.begin(), files_.end(),
                                 [&](const File& file) { return file.name == entry.name && file.sclFile == scl; });
        if (same != files_.end())
            same->bytes = std::move(bytes);
        else
            files_.push_back({entry.name, scl, std::move(bytes)});
        // When there are several .prj or .prx entries, the last of each type is the one used.
        if (entry.lowerType == "prj")
            archiveName_ = entry.name;
        else if (entry.lowerType == "prx")
            packageName_ = entry.name;
    }
    if (!damaged.empty()) {
        ShowFrameMessage(Format("Error: The embedded file '%s' in '%s' is damaged.\nNothing was imported.",
                                damaged.c_str(), path.c_str()));
        return false;
    }
    if (archiveName_.empty() && packageName_.empty()) {
        ShowFrameMessage(Format(kNoProject, path.c_str()));
        return false;
    }
    // Notices about skipped entries are shown only once the import can go on.
    for (const std::string& notice : notices)
        ShowFrameMessage(notice, MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

std::string CConfigImport::TargetOf(const File& file) const
{
    // An empty path is taken by Extract as a name that is refused.
    return file.sclFile ? sclFiles_->PathOf(file.name) : projectFiles_->PathOf(file.name);
}

bool CConfigImport::Extract(const std::string& folder, bool copySource)
{
    // An earlier uncommitted extraction is undone first, so the rollback objects belong to this
    // one alone.
    RollBack();
    folder_ = folder;
    const std::string sclFolder = folder + "/" + kSclFolderName;
    projectFiles_ = std::make_unique<FileReplacement>(folder);
    sclFiles_ = std::make_unique<FileReplacement>(sclFolder);
    const std::string sourceName = GetFileNameFromPath(source_);
    const std::string copy = copySource ? projectFiles_->PathOf(sourceName) : std::string();
    if (copySource && copy.empty()) {
        ShowFrameMessage(kCopyFailed);
        return false;
    }
    // The source is copied only when no copy exists or the existing one differs.
    const bool copyNeeded = copySource && (!PathExists(copy) || DiffersFrom(copy, sourceBytes_));

    // One question for every file that would replace a different one.
    std::string conflicts;
    if (copyNeeded && PathExists(copy))
        conflicts += sourceName + "\n";
    std::vector<const File*> changed;
    for (const File& file : files_) {
        const std::string target = TargetOf(file);
        if (target.empty()) {
            ShowFrameMessage(Format(kRefusedName, file.name.c_str()));
            return false;
        }
        // Targets already holding the same bytes are neither written nor asked about; new targets
        // are written without a question.
        if (PathExists(target) && !DiffersFrom(target, file.bytes))
            continue;
        if (PathExists(target))
            conflicts += (file.sclFile ? std::string(kSclFolderName) + "/" : std::string()) + file.name + "\n";
        changed.push_back(&file);
    }
    // One Yes/No question covers every replacement; any answer but Yes returns before anything is
    // written.
    if (!conflicts.empty() &&
        ShowFrameMessage(Format(kReplaceQuestion, folder.c_str(), conflicts.c_str()), MsgButtons::YesNo,
                         MsgIcon::Question) != MsgAnswer::Yes)
        return false;

    if (copyNeeded && !projectFiles_->Write(sourceName, sourceBytes_)) {
        ShowFrameMessage(kCopyFailed);
        RollBack();
        return false;
    }
    const bool hasSclFiles = std::any_of(files_.begin(), files_.end(), [](const File& f) { return f.sclFile; });
    // The SCL folder is needed for a source copy or for any SCL file; anything else already at its
    // path, such as a file or a link, stops the import.
    if ((copySource || hasSclFiles) && !IsFolder(sclFolder)) {
        std::error_code ec;
        if (fs::symlink_status(sclFolder, ec).type() != fs::file_type::not_found || !CreateFolder(sclFolder)) {
            ShowFrameMessage(kNoSclFolder);
            RollBack();
            return false;
        }
        // Recorded so that RollBack removes the folder it made.
        createdSclFolder_ = true;
    }
    for (const File* file : changed) {
        FileReplacement& files = file->sclFile ? *sclFiles_ : *projectFiles_;
        // A failed write undoes the source copy and every file written before it.
        if (!files.Write(file->name, file->bytes)) {
            ShowFrameMessage(Format("Error: The file '%s' could not be written.\nThe folder '%s' was left as it was.",
                                    TargetOf(*file).c_str(), folder.c_str()));
            RollBack();
            return false;
        }
    }
    return true;
}

void CConfigImport::RollBack()
{
    if (sclFiles_)
        sclFiles_->RollBack();
    if (projectFiles_)
        projectFiles_->RollBack();
    if (createdSclFolder_) {
        std::error_code ec;
        fs::remove(fs::path(folder_) / kSclFolderName, ec);  // only when still empty
        createdSclFolder_ = false;
    }
}

void CConfigImport::Commit()
{
    if (sclFiles_)
        sclFiles_->Commit();
    if (projectFiles_)
        projectFiles_->Commit();
    // After Commit, a later RollBack, such as the destructor's, leaves the SCL folder in place.
    createdSclFolder_ = false;
}

std::string CConfigImport::ExtractConfigFiles(const std::string& source)
{
    // The files go next to the source file, which is not copied.
    if (!Read(source) || !Extract(AbsoluteFolderOf(source), false))
        return std::string();
    Commit();
    doc_.SetMode(OpenMode::CfgImport);
    doc_.m_bUseSclFilesFolder = true;
    // The extracted .prj, or the .prx when there is no .prj.
    return projectFiles_->PathOf(archiveName_.empty() ? packageName_ : archiveName_);
}

bool CConfigImport::Open(const std::string& path, bool askForFolder)
{
    if (!Read(path))
        return false;
    const std::string sourceFolder = AbsoluteFolderOf(path);
    std::string folder = sourceFolder;
    if (askForFolder) {
        std::string chosen;
        if (!Ui().PickFolder(kPickFolderTitle, sourceFolder, chosen) || chosen.empty())
            return false;
        folder = chosen;
    }
    std::error_code ec;
    // If the folders cannot be compared, as for a chosen folder that does not exist, equivalent
    // gives false, so a copy counts as needed and the folder check below refuses it.
    const bool copySource = !fs::equivalent(folder, sourceFolder, ec);
    if (copySource && !IsFolder(folder)) {
        ShowFrameMessage(kCopyFailed);
        return false;
    }
    if (!Extract(folder, copySource))
        return false;

    const OpenMode previousMode = doc_.m_mode;
    bool opened = false;
    std::string opens;
    // A project archive is preferred over a package when both were embedded.
    if (!archiveName_.empty()) {
        opens = projectFiles_->PathOf(archiveName_);
        doc_.SetMode(OpenMode::CfgImport);
        doc_.m_bUseSclFilesFolder = true;
        opened = doc_.LoadProject(opens);
        // The SCL files folder is used only while LoadProject runs.
        doc_.m_bUseSclFilesFolder = false;
        if (opened)
            opens = doc_.GetProjectPath();
    } else {
        opens = projectFiles_->PathOf(packageName_);
        doc_.SetMode(OpenMode::Package);
        opened = doc_.OpenProjectPackage(opens);
    }
    if (!opened) {
        // On failure the document's earlier mode comes back and every extracted file is undone.
        doc_.SetMode(previousMode);
        RollBack();
        return false;
    }
    Commit();
    // For an archive, the document's own project path, not the extracted one, is what joins the
    // recent files.
    AddRecentFile(opens);
    doc_.SelectFirstIedSlot();
    return true;
}
