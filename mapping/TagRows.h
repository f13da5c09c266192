#pragma once
// The reader of a "TAGs" row: its columns found by their exact names (NULL and a missing column read
// as empty text or 0, a number as the decimal number its text starts with). A number outside its
// column's range throws DamagedDatabase.
#include "DamagedDatabase.h"
#include "ProjectDatabase.h"
#include "_TAG_ROW.h"

// The most connections a module has; TAGs.connNum, which no writer fills, never names more.
inline constexpr int kMostConnections = 225;

_TAG_ROW TagRowFrom(const ProjectDatabase::Row& row);
