#pragma once
// What the tag list pane shows: the "TAGs" rows of the selected IED that are parents, read from
// the project database, and the pane's columns with their widths in the profile ("NETVIEW").
#include "_TAG_ROW.h"

#include <string>
#include <vector>

class DevTagQuery {
public:
    struct Column {
        const char* heading;
        const char* profileKey;
    };
    static constexpr Column kColumns[] = {
        {"Device Path", "COL0"},
        {"Tag Name", "COL1"},
        {"Type", "COL2"},
        {"Access", "COL3"},
    };
    // Widths stored at close: "COL0" to "COL7".
    static constexpr int kStoredColumns = 8;

    // One line of the list.
    struct ListRow {
        std::string devicePath;
        std::string tagName;
        std::string type;
        std::string access;
        long itemData = 0;   // running number among the rows shown
        bool operator==(const ListRow&) const = default;
    };

    // The "TAGs" rows of this IED in the database of the project (opened for reading, never
    // created). None for a project without a path, a missing database or table, or a failed query;
    // none, after a message, when a row is damaged.
    static std::vector<_TAG_ROW> ReadIedRows(const std::string& projectPath, const std::string& iedName);
    // The rows with a non-zero "isParent", numbered in order; "Access" is "N/A" for a row with a
    // data type, otherwise its data-object type.
    static std::vector<ListRow> ListedRows(const std::vector<_TAG_ROW>& rows);

    // Width of column index from the profile; the default is the heading's text width x 15 / 5.
    static int StoredWidth(int index, int headingTextWidth);
    // Writes "COL0" to "COL7"; widths beyond the given ones are written as 0.
    static void StoreWidths(const std::vector<int>& widths);
};
