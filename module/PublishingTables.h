#pragma once
// The GOOSE publishing tables of the project database: "IED", "Dataset", "FCDAObject" and
// "GooseOjbects".
#include "ProjectDatabase.h"

#include <vector>

class PublishingTables {
public:
    // Creates the four tables; the 1-based numbers of the statements that failed (as a rule
    // because the table is there already), in order.
    static std::vector<int> Create(ProjectDatabase& db);
};
