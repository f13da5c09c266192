/*
 * Caches each path's IED names and CRC text, checked against a stat stamp of device, inode, size
 * and modification time in nanoseconds.
 */
#include "SclIedNameCache.h"

#include "SclFile.h"

#include <sys/stat.h>

bool SclIedNameCache::StampOf(const std::string& path, Stamp& stamp)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return false;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = static_cast<unsigned long long>(info.st_size);
    stamp.seconds = info.st_mtim.tv_sec;
    stamp.nanoseconds = info.st_mtim.tv_nsec;
    return true;
}

const std::vector<std::string>& SclIedNameCache::Names(const std::string& path)
{
    static const std::vector<std::string> kNone;
    Stamp stamp;
    if (!StampOf(path, stamp)) {
        // When the file is gone, its entry is dropped, so a later file at that path is read
        // afresh.
        entries_.erase(path);
        return kNone;
    }
    auto found = entries_.find(path);
    // A difference in any stamp field forces a new read.
    if (found != entries_.end() && found->second.stamp == stamp)
        return found->second.names;
    // Stamped before the read: a file that changes meanwhile is read again next time.
    SclFile file;
    // Load errors are ignored: a file that does not read or parse stores an empty name list under
    // the new stamp.
    file.Load(path);
    ++reads_;
    return Store(file, stamp).names;
}

void SclIedNameCache::Remember(const SclFile& file)
{
    Stamp stamp;
    if (StampOf(file.Path(), stamp))
        Store(file, stamp);
}

const SclIedNameCache::Entry& SclIedNameCache::Store(const SclFile& file, const Stamp& stamp)
{
    // operator[] creates the entry for the path or overwrites the existing one.
    Entry& entry = entries_[file.Path()];
    entry.stamp = stamp;
    entry.crcText = file.CrcText();
    entry.names = file.IedNames();
    return entry;
}
