#pragma once
// Statements of the mapping grid that work on the project database alone (the grid's window is
// not needed for them).
#include "ProjectDatabase.h"

#include <string>

class MappingTables {
public:
    // The tables that carry a group name for each row.
    static constexpr const char* kGroupTables[] = {"TAGs", "REPORTS", "GOOSE", "LDNAME"};

    // Gives every row of "TAGs", "REPORTS", "GOOSE" and "LDNAME" whose "groupName" is exactly
    // oldName the name newName, in one transaction (rolled back with a message on a failure).
    // Tables that are missing or have no "groupName" column are left alone; a missing database
    // file changes nothing. False when the database could not be opened or the rename failed.
    static bool RenameGroup(const std::string& databasePath, const std::string& oldName,
                            const std::string& newName);
};
