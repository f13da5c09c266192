/*
 * Reads one IED's tag rows from the project's database, turns its parent rows into list lines, and
 * keeps the list's column widths in the profile. Every failure while reading yields an empty row
 * list instead of an error.
 */
#include "DevTagQuery.h"

#include "FileHelpers.h"
#include "OrvantaProfile.h"
#include "Profile.h"
#include "ProjectDatabase.h"
#include "TagRows.h"

std::vector<_TAG_ROW> DevTagQuery::ReadIedRows(const std::string& projectPath, const std::string& iedName)
{
    std::vector<_TAG_ROW> rows;
    const std::string path = ProjectDatabase::PathForProject(projectPath);
    // With no database path or no file, the list stays empty and nothing is shown to the user.
    if (path.empty() || !FileExists(path))
        return rows;
    ProjectDatabase db;
    if (!db.Open(path, ProjectDatabase::OpenMode::Read))
        return rows;
    try {
        const bool ok = db.Query("SELECT * FROM TAGs WHERE IEDName = ?1", {iedName},
                                 [&](const ProjectDatabase::Row& row) { rows.push_back(TagRowFrom(row)); });
        // A failing query drops any rows already collected, so partial results never appear.
        if (!ok)
            rows.clear();
    } catch (const DamagedDatabase& damage) {
        // For a damaged database the rows are dropped and the user is told the list shows none.
        rows.clear();
        damage.Tell("The tag list shows no rows.");
    }
    return rows;
}

std::vector<DevTagQuery::ListRow> DevTagQuery::ListedRows(const std::vector<_TAG_ROW>& rows)
{
    std::vector<ListRow> listed;
    for (const _TAG_ROW& row : rows) {
        // Only rows with a nonzero isParent become lines.
        if (row.isParent == 0)
            continue;
        ListRow line;
        line.devicePath = row.mmsPath;
        line.tagName = row.tagName;
        line.type = row.dataType;
        // Rows without a data type show their doType as access; all others show "N/A".
        line.access = row.dataType.empty() ? row.doType : "N/A";
        // The line's position among the listed lines, not its index in rows.
        line.itemData = static_cast<long>(listed.size());
        listed.push_back(std::move(line));
    }
    return listed;
}

int DevTagQuery::StoredWidth(int index, int headingTextWidth)
{
    const std::string key = "COL" + std::to_string(index);
    // The default is three times the heading width, e.g. 40 gives 120.
    return AppProfile().GetInt(OrvantaProfile::kNetView, key, headingTextWidth * 15 / 5);
}

void DevTagQuery::StoreWidths(const std::vector<int>& widths)
{
    for (int i = 0; i < kStoredColumns; ++i) {
        // Columns missing from widths are stored as 0.
        const int width = i < static_cast<int>(widths.size()) ? widths[i] : 0;
        AppProfile().WriteInt(OrvantaProfile::kNetView, "COL" + std::to_string(i), width);
    }
}
