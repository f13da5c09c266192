#pragma once
// The readers of the rows of "REPORTS", "GOOSE", "LDNAME" and "Security" as the configuration loader
// takes them: columns found by their exact names (NULL and a missing column read as empty text or 0,
// a number as the decimal number its text starts with). A number outside its column's range throws
// DamagedDatabase.
#include "ProjectDatabase.h"
#include "_GOOSE_ROW.h"
#include "_LDNAME_ROW.h"
#include "_REPORT_ROW.h"
#include "_SECURITY_ROW.h"

_REPORT_ROW ReportRowFrom(const ProjectDatabase::Row& row);
_GOOSE_ROW GooseRowFrom(const ProjectDatabase::Row& row);
_LDNAME_ROW LdNameRowFrom(const ProjectDatabase::Row& row);
_SECURITY_ROW SecurityRowFrom(const ProjectDatabase::Row& row);
