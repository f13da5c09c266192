/*
 * Writes files into one folder and records each path, with the aside name of any file it replaced,
 * in written_. Commit deletes the aside copies. RollBack removes the new files and renames the
 * aside copies back. Both empty written_, and the destructor calls RollBack, so only a Commit
 * keeps the changes. Every path comes from JoinInside.
 */
#include "FileReplacement.h"

#include "FileHelpers.h"
#include "Paths.h"

#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

FileReplacement::FileReplacement(std::string folder) : folder_(std::move(folder)) {}

FileReplacement::~FileReplacement()
{
    RollBack();
}

std::string FileReplacement::PathOf(const std::string& name) const
{
    return JoinInside(folder_, name);
}

bool FileReplacement::Write(const std::string& name, const std::string& bytes)
{
    const std::string path = PathOf(name);
    if (path.empty())
        return false;
    Written entry{path, std::string()};
    std::error_code ec;
    // symlink_status sees an existing link itself, so the link is moved aside rather than its
    // target.
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) {
        // A unique empty file of our own that the old file then replaces.
        std::string aside = folder_ + "/." + name + ".old-XXXXXX";
        // mkstemp replaces the XXXXXX in place and creates the file, so the name is unique; the
        // rename below then puts the old file in its place.
        const int fd = mkstemp(aside.data());
        if (fd < 0)
            return false;
        close(fd);
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            RemoveFile(aside);
            return false;
        }
        entry.aside = aside;
    }
    if (!WriteFileAtomically(path, bytes)) {
        // If the write fails, the old file is renamed back and nothing is recorded.
        if (!entry.aside.empty())
            std::rename(entry.aside.c_str(), path.c_str());
        return false;
    }
    written_.push_back(std::move(entry));
    return true;
}

void FileReplacement::Commit()
{
    for (const Written& entry : written_)
        if (!entry.aside.empty())
            RemoveFile(entry.aside);
    written_.clear();
}

void FileReplacement::RollBack()
{
    // Newest first, so that a name written twice ends as it was before the first write.
    for (auto it = written_.rbegin(); it != written_.rend(); ++it) {
        if (it->aside.empty())
            RemoveFile(it->path);
        else
            std::rename(it->aside.c_str(), it->path.c_str());
    }
    written_.clear();
}
