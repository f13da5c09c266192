#pragma once
// The readers of the mapping tables' records: one result row of "TAGs", "REPORTS", "GOOSE",
// "LDNAME" or "Security" with its columns found by their exact names (NULL and a missing column
// read as empty text or 0, a number as the decimal number its text starts with). Numbers outside
// the range of their column throw DamagedDatabase.
#include "DamagedDatabase.h"
#include "ProjectDatabase.h"
#include "_GOOSE_ROW.h"
#include "_LDNAME_ROW.h"
#include "_REPORT_ROW.h"
#include "_SECURITY_ROW.h"
#include "_TAG_ROW.h"

// The most connections a module has; TAGs.connNum, which no writer fills, never names more.
inline constexpr int kMostConnections = 225;

_TAG_ROW TagRowFrom(const ProjectDatabase::Row& row);
_REPORT_ROW ReportRowFrom(const ProjectDatabase::Row& row);
_GOOSE_ROW GooseRowFrom(const ProjectDatabase::Row& row);
_LDNAME_ROW LdNameRowFrom(const ProjectDatabase::Row& row);
_SECURITY_ROW SecurityRowFrom(const ProjectDatabase::Row& row);

// Calls each(name, text) for every column of the row, NULL as "".
template <typename Each>
void ForEachColumn(const ProjectDatabase::Row& row, Each each)
{
    const int count = row.ColumnCount();
    for (int column = 0; column < count; ++column)
        each(row.Name(column), row.Text(column));
}
