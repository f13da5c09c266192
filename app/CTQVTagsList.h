#pragma once
// One of the project's three connection tag lists: Class 1 INPUTs (1), Class 1 OUTPUTs (2),
// Class 3 MSGs (3). It owns its tags and keeps the bytes used in each connection.
#include "CMainDoc.h"

class CMainDoc::CTQVTagsList {
public:
    static constexpr int kConnections = 225;

    explicit CTQVTagsList(int listId) : listId_(listId) {}

    int GetListId() const { return listId_; }
    int GetCount() const { return static_cast<int>(tags_.size()); }
    // Deletes every tag and zeroes the connection sizes.
    void RemoveAll();

    std::vector<std::unique_ptr<_TAGS>>& Tags() { return tags_; }
    const std::vector<std::unique_ptr<_TAGS>>& Tags() const { return tags_; }
    std::array<int, kConnections>& ConnectionSizes() { return sizes_; }
    const std::array<int, kConnections>& ConnectionSizes() const { return sizes_; }

private:
    int listId_;
    std::vector<std::unique_ptr<_TAGS>> tags_;
    std::array<int, kConnections> sizes_{};
};
