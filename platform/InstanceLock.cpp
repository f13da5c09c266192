/*
 * Holds an exclusive flock on a lock file for each name; the open descriptor is the lock, so
 * closing it frees the lock.
 */
#include "InstanceLock.h"

#include "Paths.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceLock::~SingleInstanceLock()
{
    Release();
}

bool SingleInstanceLock::Acquire(const std::string& name, const std::string& folder)
{
    // Any lock this object already holds is dropped first, so one object holds at most one name.
    Release();
    // Names that contain '/' or are "." or ".." are refused, so the lock file stays directly
    // inside the folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    std::string dir = folder.empty() ? RuntimeFolder() : folder;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string path = dir + "/" + name + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // LOCK_NB makes a lock held by another holder fail at once instead of waiting.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SingleInstanceLock::Release()
{
    if (fd_ >= 0) {
        flock(fd_, LOCK_UN);
        close(fd_);
        fd_ = -1;
    }
}
