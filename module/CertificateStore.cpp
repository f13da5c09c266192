/*
 * Keeps certificate files in a folder tree beside the project file. base_ is the project path
 * without its extension, and each subtype has its own folder: ca, remote for public and local for
 * private. CopyIn creates the folders owner-only, copies the source into a temporary file in the
 * target folder and renames it into place. Remove deletes a stored file.
 */
#include "CertificateStore.h"

#include "FileHelpers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kStoreFolder = "/usr/sisco/security/certstore/";

std::string SystemError(int code)
{
    return std::strerror(code);
}

// Creates every missing level of path owner-only; levels that exist stay as they are.
bool MakeFolderLevels(const std::string& path, std::string& error)
{
    std::vector<std::string> missing;
    std::string level = path;
    struct stat st {};
    // Walks up while levels are missing, so missing holds the deepest level first. The first level
    // that exists, checked with lstat so a link is not followed, must be a folder.
    while (!level.empty() && level != "/" && lstat(level.c_str(), &st) != 0) {
        missing.push_back(level);
        level = level.substr(0, level.find_last_of('/'));
    }
    if (!level.empty() && level != "/" && !S_ISDIR(st.st_mode)) {
        error = "'" + GetFileNameFromPath(level) + "' is not a folder";
        return false;
    }
    // Levels are created from the top down and EEXIST is accepted; chmod then sets 0700 whatever
    // the umask.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
            error = SystemError(errno);
            return false;
        }
        chmod(it->c_str(), 0700);
    }
    return true;
}

bool CopyBytes(int from, int to)
{
    // Copies until read returns 0, retrying calls interrupted by a signal and continuing short
    // writes from where they stopped.
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(from, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(to, buffer + done, static_cast<size_t>(got - done));
            if (put < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += put;
        }
    }
}

}  // namespace

CertificateStore::CertificateStore(const std::string& projectPath) : base_(RemoveExtension(projectPath)) {}

std::string CertificateStore::SubTypeFor(bool caPage, const std::string& fileName)
{
    if (caPage)
        return kCa;
    std::string upper = fileName;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // The test ignores case, so my_public.cer and PUBLIC_key.pfx are public and any other name is
    // private.
    return upper.find("PUBLIC") != std::string::npos ? kPublic : kPrivate;
}

std::string CertificateStore::Folder(const std::string& subType) const
{
    const char* leaf = subType == kCa ? "ca" : subType == kPublic ? "remote" : "local";
    return base_ + kStoreFolder + leaf;
}

std::string CertificateStore::StoredPath(const std::string& subType, const std::string& fileName) const
{
    // Empty without a project base, and CopyIn and Remove fail on an empty path.
    return base_.empty() ? std::string() : JoinInside(Folder(subType), fileName);
}

bool CertificateStore::CreateFolders(std::string& error) const
{
    if (base_.empty()) {
        error = "the project has no folder";
        return false;
    }
    // All three subtype folders are made on every copy, whichever subtype is copied.
    for (const char* subType : {kCa, kPrivate, kPublic})
        if (!MakeFolderLevels(Folder(subType), error))
            return false;
    return true;
}

bool CertificateStore::CopyIn(const std::string& source, const std::string& subType, std::string& error) const
{
    const std::string target = StoredPath(subType, GetFileNameFromPath(source));
    if (target.empty()) {
        error = "the file name cannot be used in the store";
        return false;
    }
    if (!CreateFolders(error))
        return false;
    const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
        error = SystemError(errno);
        return false;
    }
    struct stat in {}, out {};
    if (fstat(from, &in) != 0 || !S_ISREG(in.st_mode)) {
        error = "not a plain file";
        close(from);
        return false;
    }
    // When the source and target are the same file (same device and inode), there is nothing to
    // copy.
    if (stat(target.c_str(), &out) == 0 && out.st_dev == in.st_dev && out.st_ino == in.st_ino) {
        close(from);
        return true;
    }
    // The temporary file sits in the target folder so that rename replaces the target in one step
    // and a partly written file is never seen under the target name.
    std::string temporary = Folder(subType) + "/.certificate-XXXXXX";
    const int to = mkostemp(temporary.data(), O_CLOEXEC);
    if (to < 0) {
        error = SystemError(errno);
        close(from);
        return false;
    }
    bool done = fchmod(to, 0600) == 0 && CopyBytes(from, to) && fsync(to) == 0;
    // errno is saved straight after the copy so that close cannot overwrite the reason.
    const int code = errno;
    done = close(to) == 0 && done;
    close(from);
    // On any failure the temporary file is unlinked, and the error reported is the copy's errno or
    // the rename's.
    if (done && rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    error = SystemError(done ? errno : code);
    unlink(temporary.c_str());
    return false;
}

bool CertificateStore::Remove(const std::string& subType, const std::string& fileName) const
{
    const std::string path = StoredPath(subType, fileName);
    return !path.empty() && RemoveFile(path);
}
