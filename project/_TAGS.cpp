/*
 * Sizes a tag by its SCL type name, -1 for an unknown one, and unassigns the first source tag
 * matching its IEC path and tag name.
 */
#include "_TAGS.h"

#include "BasicTypeTables.h"

int _TAGS::GetByteSize() const
{
    return FindSclTypeSize(dataType).value_or(-1);
}

bool UnassignTag(std::vector<std::unique_ptr<_TAGS>>& sourceTags, const _TAGS& tag)
{
    for (auto& source : sourceTags) {
        if (source->iecPath == tag.iecPath && source->tagName == tag.tagName) {
            source->assigned = false;
            source->step = 0;
            return true;
        }
    }
    return false;
}
