/*
 * Renames a group throughout the group-carrying mapping tables of a project database file.
 * RenameGroup opens the file for writing and, inside one RunTransaction, updates every table in
 * kGroupTables that both exists and has a groupName column; HasGroupColumn supplies the column
 * check. A missing path or file counts as success with nothing changed.
 */
#include "MappingTables.h"

#include "FileHelpers.h"
#include "ProjectDatabase.h"
#include "UiServices.h"

namespace {

bool HasGroupColumn(ProjectDatabase& db, const std::string& table)
{
    bool found = false;
    db.Query("SELECT 1 FROM pragma_table_info(?1) WHERE name = 'groupName' COLLATE NOCASE", {table},
             [&](const ProjectDatabase::Row&) { found = true; });
    return found;
}

}  // namespace

bool MappingTables::RenameGroup(const std::string& databasePath, const std::string& oldName,
                                const std::string& newName)
{
    // No database yet means no rows to rename, so this is reported as success.
    if (databasePath.empty() || !FileExists(databasePath))
        return true;
    ProjectDatabase db;
    if (!db.Open(databasePath, ProjectDatabase::OpenMode::Write)) {
        ShowMessage(Format("Error: The project database '%s' could not be opened (%s).",
                           GetFileNameFromPath(databasePath).c_str(), db.LastError().c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    // Returning false from the lambda stops at the first failing table and makes RunTransaction
    // roll back the tables already updated and show its message.
    return db.RunTransaction("Renaming group '" + oldName + "'", [&] {
        for (const char* table : kGroupTables) {
            if (!db.TableExists(table) || !HasGroupColumn(db, table))
                continue;
            // The table name is concatenated because identifiers cannot be bound; it only ever
            // comes from kGroupTables.
            if (!db.Execute(std::string("UPDATE ") + table + " SET groupName = ?1 WHERE groupName = ?2",
                            {newName, oldName}))
                return false;
        }
        return true;
    });
}
