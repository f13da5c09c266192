/*
 * Empties and sorts held tag records; the stable sort keeps tags of equal IEC path in their order
 * of addition.
 */
#include "CTQVSortingList.h"

#include <algorithm>

void CTQVSortingList::RemoveAll()
{
    tags_.clear();
}

bool CTQVSortingList::Sort()
{
    if (tags_.empty())
        return false;
    // std::string compares its characters as unsigned bytes.
    std::stable_sort(tags_.begin(), tags_.end(),
                     [](const _TAGS& a, const _TAGS& b) { return a.iecPath < b.iecPath; });
    return true;
}
