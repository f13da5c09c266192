/*
 * Resolves the program folder and per-user folders from the environment, with fixed fallbacks, and
 * reads and writes whole files. WriteFileAtomically writes to a hidden temporary file beside the
 * target. It renames that file into place only after every byte is written and synced. It asks
 * FileStepFails before the write and before the rename, so a test can make either step fail.
 */
#include "Paths.h"

#include "FileFaults.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::string ProgramFolder()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If /proc/self/exe cannot be read, the current directory is used instead.
    if (ec)
        return fs::current_path(ec).string();
    return exe.parent_path().string();
}

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()))
        return pw->pw_dir;
    return "/tmp";
}

static std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    // Only an absolute value counts; XDG_CONFIG_HOME=config falls back to $HOME/.config.
    if (value && *value == '/')
        return value;
    return HomeFolder() + "/" + fallback;
}

std::string UserConfigFolder()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserDataFolder()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::string RuntimeFolder()
{
    const char* value = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The folder must already exist as a directory; it is never created here.
    if (value && *value == '/' && fs::is_directory(value, ec))
        return value;
    return UserDataFolder();
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    fs::path target(path);
    std::string dir = target.has_parent_path() ? target.parent_path().string() : ".";
    // For "/a/b.ini" the template is "/a/.b.ini.XXXXXX", in the same folder so the rename stays on
    // one file system.
    std::string tmpl = dir + "/." + target.filename().string() + ".XXXXXX";
    int fd = mkstemp(tmpl.data());
    if (fd < 0)
        return false;
    // Keep the permissions of the file we replace; a new file gets the usual 0666 & ~umask.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        fchmod(fd, st.st_mode & 07777);
    } else {
        // The umask can only be read by setting it, so it is set to 0 and restored straight away.
        mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    const char* p = bytes.data();
    size_t left = bytes.size();
    bool ok = !FileStepFails(FileStep::Write);
    // write may take fewer bytes than asked; the loop moves on by n each time and retries after
    // EINTR.
    while (ok && left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (ok && fsync(fd) != 0)
        ok = false;
    // close runs even after a failure, so the descriptor is always released.
    if (close(fd) != 0)
        ok = false;
    if (ok && (FileStepFails(FileStep::Rename) || rename(tmpl.c_str(), path.c_str()) != 0))
        ok = false;
    // Any failure removes the temporary file, and the target is left as it was.
    if (!ok)
        unlink(tmpl.c_str());
    return ok;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only a read error counts; an empty file gives empty bytes and true.
    if (in.bad())
        return false;
    bytes = ss.str();
    return true;
}
