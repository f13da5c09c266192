/*
 * Checks the explicit data helpers: ExplicitDataRows turns attribute names into five-column rows,
 * ExplicitColumnWidths derives column widths from a window width, and StoreExplicitLayout writes
 * the window edges and the column widths to a profile.
 */
#include "ExplicitDataRows.h"
#include "Profile.h"

#include <gtest/gtest.h>

TEST(ExplicitData, RowsNumberTheAttributesFromTenInHexadecimal)
{
    EXPECT_TRUE(ExplicitDataRows({}).empty());
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back("IED1$LD0$LLN0$EX$Item" + std::to_string(i));
    const std::vector<ExplicitDataRow> rows = ExplicitDataRows(names);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0], (ExplicitDataRow{"IED1$LD0$LLN0$EX$Item0", "Ox0E", "Ox04", "1024", "OxA"}));
    // Attributes are numbered from ten and written in hex: row 6 gets 10 + 6 = 16, Ox10, and row
    // 11 gets 21, Ox15.
    EXPECT_EQ(rows[6][4], "Ox10");
    EXPECT_EQ(rows[11][4], "Ox15");
    for (const ExplicitDataRow& row : rows)
        EXPECT_EQ(row[1] + row[2] + row[3], "Ox0EOx041024");
}

TEST(ExplicitData, ColumnsAreFractionsOfTheWindowAndTheLayoutIsStored)
{
    EXPECT_EQ(ExplicitColumnWidths(1000), (std::array<int, 5>{430, 158, 110, 122, 134}));
    // The widths are truncated, not rounded: 641 × 0.43 = 275.63 gives 275.
    EXPECT_EQ(ExplicitColumnWidths(641), (std::array<int, 5>{275, 101, 70, 78, 85}));
    MemoryProfile profile;
    StoreExplicitLayout(profile, 10, 20, 650, 470, {275, 0, 70, 78, 85});
    EXPECT_EQ(profile.Keys("Layout").size(), 8u) << "a column of width 0 is not written";
    EXPECT_EQ(profile.GetInt("Layout", "ExplicitRight", 0), 650);
    EXPECT_EQ(profile.GetInt("Layout", "ExplicitBottom", 0), 470);
    EXPECT_FALSE(profile.Has("Layout", "ExplicitColumnWidth1"));
    EXPECT_EQ(profile.GetInt("Layout", "ExplicitColumnWidth4", 0), 85);
}
