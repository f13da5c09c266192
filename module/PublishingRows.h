#pragma once
// One reader per GOOSE publishing record: a result row of "Dataset", "FCDAObject" or "GooseOjbects"
// with its columns found by name (a missing column leaves the field empty or 0). A count, offset,
// size, time, APP ID or VLAN value outside the range the publishing editors allow throws
// DamagedDatabase.
#include "ProjectDatabase.h"
#include "_DATASET_ROW.h"
#include "_FCDA_OBJECT_ROW.h"
#include "_GOOSE_OBJECT_ROW.h"

_DATASET_ROW DatasetRowFrom(const ProjectDatabase::Row& row);
_FCDA_OBJECT_ROW FcdaObjectRowFrom(const ProjectDatabase::Row& row);
_GOOSE_OBJECT_ROW GooseObjectRowFrom(const ProjectDatabase::Row& row);
