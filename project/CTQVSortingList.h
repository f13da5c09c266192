#pragma once
// Tag records gathered for one assignment of tags to connections; held by value.
#include "_TAGS.h"

#include <vector>

class CTQVSortingList {
public:
    int GetCount() const { return static_cast<int>(tags_.size()); }
    void Add(const _TAGS& tag) { tags_.push_back(tag); }
    void RemoveAll();
    // Ascending by IEC 61850 path, compared as unsigned bytes (a prefix first); false when the
    // list is empty.
    bool Sort();

    _TAGS& operator[](int index) { return tags_.at(static_cast<size_t>(index)); }
    const _TAGS& operator[](int index) const { return tags_.at(static_cast<size_t>(index)); }
    std::vector<_TAGS>& Tags() { return tags_; }
    const std::vector<_TAGS>& Tags() const { return tags_; }

private:
    std::vector<_TAGS> tags_;
};
