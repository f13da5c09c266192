/*
 * Keeps at most size_ paths, newest first, mirrored into the profile keys "File1" to "FileN" of
 * the recent-files section.
 */
#include "CRecentFileList.h"

#include "OrvantaProfile.h"
#include "Profile.h"

#include <algorithm>

namespace {
// Keys are one-based: index 0 maps to "File1".
std::string KeyOf(int index)
{
    return "File" + std::to_string(index + 1);
}
}  // namespace

// A negative size becomes 0, which makes Add do nothing and Load and Save touch no key.
CRecentFileList::CRecentFileList(int size) : size_(std::max(0, size)) {}

void CRecentFileList::Load(const Profile& profile)
{
    entries_.clear();
    for (int i = 0; i < size_; ++i) {
        std::string path = profile.GetString(OrvantaProfile::kRecentFiles, KeyOf(i));
        // Empty values and repeats are skipped, so File1=a, File2="", File3=a, File4=b loads as
        // {a, b}.
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end())
            entries_.push_back(path);
    }
}

void CRecentFileList::Save(Profile& profile) const
{
    // Every key up to size_ is either written or removed, so stale keys past the current entries
    // disappear.
    for (int i = 0; i < size_; ++i) {
        if (i < static_cast<int>(entries_.size()))
            profile.WriteString(OrvantaProfile::kRecentFiles, KeyOf(i), entries_[static_cast<size_t>(i)]);
        else
            profile.Remove(OrvantaProfile::kRecentFiles, KeyOf(i));
    }
}

void CRecentFileList::Add(const std::string& path)
{
    if (path.empty() || size_ == 0)
        return;
    // An equal entry is removed first, so a re-added path moves up rather than appearing twice;
    // with size 2 and {a, b}, Add(c) gives {c, a}.
    std::erase(entries_, path);
    entries_.insert(entries_.begin(), path);
    if (static_cast<int>(entries_.size()) > size_)
        entries_.resize(static_cast<size_t>(size_));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < static_cast<int>(entries_.size()))
        entries_.erase(entries_.begin() + index);
}

std::string CRecentFileList::Entry(int index) const
{
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return std::string();
    return entries_[static_cast<size_t>(index)];
}
