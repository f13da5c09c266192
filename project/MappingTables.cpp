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
    if (databasePath.empty() || !FileExists(databasePath))
        return true;
    ProjectDatabase db;
    if (!db.Open(databasePath, ProjectDatabase::OpenMode::Write)) {
        ShowMessage(Format("Error: The project database '%s' could not be opened (%s).",
                           GetFileNameFromPath(databasePath).c_str(), db.LastError().c_str()),
                    MsgButtons::Ok, MsgIcon::Error);
        return false;
    }
    return db.RunTransaction("Renaming group '" + oldName + "'", [&] {
        for (const char* table : kGroupTables) {
            if (!db.TableExists(table) || !HasGroupColumn(db, table))
                continue;
            if (!db.Execute(std::string("UPDATE ") + table + " SET groupName = ?1 WHERE groupName = ?2",
                            {newName, oldName}))
                return false;
        }
        return true;
    });
}

_TAG_ROW MappingTables::TagRowFrom(const ProjectDatabase::Row& row)
{
    _TAG_ROW tag;
    tag.groupName = row.Text("groupName");
    tag.isInGroup = row.Int("isInGroup") != 0;
    tag.mmsPath = row.Text("MMSPath");
    tag.tagName = row.Text("tagName");
    tag.iedName = row.Text("IEDName");
    tag.dataType = row.Text("dataType");
    tag.doType = row.Text("DOType");
    tag.ctrlModel = row.Text("ctrlModel");
    tag.nonIndexReportName = row.Text("nonIndexReportName");
    tag.isParent = static_cast<int>(row.Int("isParent"));
    tag.isCmdTag = static_cast<int>(row.Int("isCmdTag"));
    return tag;
}
