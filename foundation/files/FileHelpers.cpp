/*
 * Provides path-text and file operations. Text functions find the last "\" or "/" and take an
 * extension dot only after it. File operations call std::filesystem overloads that take an
 * error_code, so failures come back as false or are ignored instead of throwing. JoinInside
 * combines IsSafeFileName with canonical path comparison so that a name can only land directly
 * inside its folder.
 */
#include "FileHelpers.h"

#include "FileFaults.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// For "dir\sub/file.txt" the result is 7, the position of "/".
size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("\\/");
}

// Position of the "." that starts the file name's extension, or npos.
size_t ExtensionDot(const std::string& path)
{
    // A dot before the last separator belongs to a folder: in "my.dir/file" the dot is at 2 and
    // the separator at 6, so the result is npos.
    size_t dot = path.rfind('.');
    size_t sep = LastSeparator(path);
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep))
        return std::string::npos;
    return dot;
}

} // namespace

bool FileExists(const std::string& path)
{
    std::error_code ec;
    // An empty path is false without asking the file system; exists follows links, so a dangling
    // link reports false.
    return !path.empty() && fs::exists(path, ec);
}

bool PathExists(const std::string& path)
{
    // Folders count as well, since this is the same test as FileExists.
    return FileExists(path);
}

bool RemoveFile(const std::string& path)
{
    std::error_code ec;
    // symlink_status refuses a real folder but lets a link to a folder be deleted as a link.
    if (path.empty() || fs::is_directory(fs::symlink_status(path, ec)))
        return false;
    // A missing file gives false, because remove then reports that nothing was deleted.
    return fs::remove(path, ec) && !ec;
}

bool CopyFileTo(const std::string& destination, const std::string& source, bool overwrite)
{
    std::error_code ec;
    if (source.empty() || destination.empty() || !fs::exists(source, ec))
        return false;
    if (fs::exists(destination, ec)) {
        if (!overwrite)
            return false;
        // The source and destination are the same file, so the call succeeds without copying it
        // onto itself.
        if (fs::equivalent(source, destination, ec))
            return true;
    }
    // A folder is copied recursively, with the links inside it copied as links; an existing
    // destination was already refused above unless overwrite is true.
    if (fs::is_directory(source, ec)) {
        fs::copy(source, destination,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing
                     | fs::copy_options::copy_symlinks,
                 ec);
        return !ec;
    }
    fs::copy_file(source, destination,
                  overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none, ec);
    return !ec;
}

bool RenameFileTo(const std::string& destination, const std::string& source, bool overwrite)
{
    std::error_code ec;
    // symlink_status makes a dangling link count as existing, so it is renamed as a link.
    if (source.empty() || destination.empty() || !fs::exists(fs::symlink_status(source, ec)))
        return false;
    if (fs::exists(fs::symlink_status(destination, ec))) {
        if (!overwrite)
            return false;
        if (fs::equivalent(source, destination, ec))
            return true;
    }
    // When FileStepFails reports the Rename step, the call returns false before anything is
    // renamed.
    if (FileStepFails(FileStep::Rename))
        return false;
    fs::rename(source, destination, ec);
    return !ec;
}

bool CopyFileSilent(const std::string& destination, const std::string& source)
{
    return CopyFileTo(destination, source, true);
}

std::string GetFileNameFromPath(const std::string& path)
{
    size_t sep = LastSeparator(path);
    // "C:\dir\x.txt" gives "x.txt", and a path ending in a separator gives "".
    return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string GetFolderFromPath(const std::string& path)
{
    size_t sep = LastSeparator(path);
    size_t dot = path.rfind('.');
    // Traced cases: "dir/sub" has no dot and is returned whole; "x.txt" has no separator and gives
    // ""; "C:\dir\x.txt" gives "C:\dir"; in "a.b/c" the separator follows the dot, so the whole
    // path is returned.
    if (dot == std::string::npos)
        return path;
    if (sep == std::string::npos)
        return std::string();
    return sep < dot ? path.substr(0, sep) : path;
}

std::string RemoveExtension(const std::string& path)
{
    size_t dot = ExtensionDot(path);
    // rfind takes the last dot, so "a/b.tar.gz" becomes "a/b.tar".
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string ReplaceExtension(const std::string& path, const std::string& ending)
{
    // For example, ("x.prj", ".db") gives "x.db"; no dot is added here.
    return RemoveExtension(path) + ending;
}

bool HasExtension(const std::string& path, const std::string& ending)
{
    // This guard keeps the offset in the compare below from wrapping; an empty ending matches
    // every path.
    if (ending.size() > path.size())
        return false;
    // Only the path is lowered, so "PLANT.PRJ" matches ".prj", but an ending with capitals never
    // matches.
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0;
}

std::string SetExtension(const std::string& path, const std::string& extension)
{
    std::string result = path;
    size_t dot = ExtensionDot(path);
    size_t sep = LastSeparator(path);
    size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    // A dot at the start of the name is kept: ("dir/.profile", "bak") gives "dir/.profile.bak".
    // ("a/x.txt", "db") and ("a/x.txt", ".db") both give "a/x.db".
    if (dot != std::string::npos && dot > nameStart)
        result = path.substr(0, dot);
    if (extension.empty() || extension[0] != '.')
        result += ".";
    return result + extension;
}

bool CreateFolder(const std::string& path)
{
    std::error_code ec;
    if (path.empty())
        return false;
    fs::create_directory(path, ec);
    // Success is judged afterwards, so an existing folder counts and a file with the same name
    // gives false; the parent must already exist.
    return fs::is_directory(path, ec);
}

bool CreateFolderTree(const std::string& path)
{
    std::error_code ec;
    if (path.empty())
        return false;
    fs::create_directories(path, ec);
    // As with CreateFolder, the result comes from is_directory, not from whether anything was
    // created.
    return fs::is_directory(path, ec);
}

void DeleteFolderTree(const std::string& folder)
{
    std::error_code ec;
    if (folder.empty())
        return;
    fs::path root(folder);
    // A link is removed as a link; remove_all never follows links below the folder.
    if (fs::is_symlink(fs::symlink_status(root, ec))) {
        fs::remove(root, ec);
        return;
    }
    if (!fs::is_directory(fs::symlink_status(root, ec)))
        return;
    // If opening the folder fails, ec is set and the loop body never runs; an iteration error ends
    // the loop.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // Each child gets its own error code, so one failed removal neither stops the loop nor
        // changes the loop's ec.
        std::error_code ec2;
        fs::remove_all(it->path(), ec2);
    }
    // If any child survived, this removal of the non-empty folder fails silently.
    fs::remove(root, ec);
}

bool IsSafeFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Bytes from 0x80 up pass, so UTF-8 names are accepted; control bytes, DEL and both separators
    // are refused.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return false;
    return true;
}

std::string JoinInside(const std::string& folder, const std::string& name)
{
    if (folder.empty() || !IsSafeFileName(name))
        return std::string();
    std::error_code ec;
    // weakly_canonical resolves the part of the folder that exists, so the folder need not exist
    // yet.
    fs::path base = fs::weakly_canonical(folder, ec);
    if (ec)
        return std::string();
    fs::path joined = (base / name).lexically_normal();
    // The normalized result must sit exactly one level below base: "/tmp/out" with "a.txt" gives
    // "/tmp/out/a.txt".
    if (joined.parent_path() != base)
        return std::string();
    return joined.string();
}
