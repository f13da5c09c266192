#pragma once
// A controller tag of the source tag list and of the connection tag lists (CMainDoc::_TAGS).
#include "ProjectCodes.h"

#include <memory>
#include <string>
#include <vector>

struct _TAGS {
    int number = 0;          // running number in the source tag list, from 1
    int step = 0;            // assignment step that placed it; 0 = not assigned
    int connection = -1;     // 0-based connection; -1 = none
    TagDirection direction = TagDirection::None;
    int startOffset = -1;    // byte offset in its connection; message number in the Class 3 list
    TagCategory category = TagCategory::None;
    bool assigned = false;
    std::string tagName;
    std::string iecPath;
    std::string dataType;    // SCL basic type name
    std::string access;      // "R" or "W"
    std::string furtherText;

    // Bytes of the data type as the connection lists count them; -1 for a type without a
    // size (no message: the caller reports it).
    int GetByteSize() const;
};

// Marks the source tag of the same IEC 61850 path and tag name unassigned (step 0); false when
// the list has none.
bool UnassignTag(std::vector<std::unique_ptr<_TAGS>>& sourceTags, const _TAGS& tag);
