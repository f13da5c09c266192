#pragma once
// The most recently used project files, newest first, kept in the profile's "Recent File List".
#include <string>
#include <vector>

class Profile;

class CRecentFileList {
public:
    explicit CRecentFileList(int size);

    void Load(const Profile& profile);
    void Save(Profile& profile) const;

    // Puts the path at the top; an equal entry further down goes, the oldest falls off.
    void Add(const std::string& path);
    void Remove(int index);

    int GetSize() const { return size_; }
    const std::vector<std::string>& Entries() const { return entries_; }
    // The entry at index, "" when there is none.
    std::string Entry(int index) const;

private:
    int size_;
    std::vector<std::string> entries_;
};
