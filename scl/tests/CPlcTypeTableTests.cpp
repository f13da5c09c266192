/*
 * Checks that CPlcTypeTable holds exactly the expected rows, each with one PLC type, three lengths
 * and a default PLC type, and that GetModbusLength returns a row's register length and writes its
 * default type. A name without a row gives 0 and an empty type with no message box.
 * GetPlcTypeNames must return the same fixed list whether it is called statically or on an
 * instance.
 */
#include "CPlcTypeTable.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Mirrors the fields of CPlcTypeTable::_PLC_TYPE_ROW, with the row's single PLC type held as one
// string.
struct Row {
    std::string basicType;
    std::string plcType;
    int32_t registerLength;
    int32_t secondLength;
    int32_t thirdLength;
    std::string defaultPlcType;
};

// All 26 expected rows; the size assertion below means the table must hold these and no others.
const std::vector<Row> kRows = {
    {"BOOLEAN", "BOOL", 1, 1, 0, "INT"},
    {"INT8", "BYTE", 1, 1, 0, "INT"},
    {"INT16", "INT", 2, 1, 0, "INT"},
    {"INT24", "DINT", 2, 2, 0, "INT"},
    {"INT32", "DINT", 2, 2, 0, "INT"},
    {"INT128", "DINT", 4, 4, 4, "INT"},
    {"INT8U", "UBYTE", 1, 1, 0, "INT"},
    {"INT16U", "UINT", 2, 1, 0, "INT"},
    {"INT24U", "UDINT", 2, 2, 0, "INT"},
    {"INT32U", "UDINT", 2, 1, 0, "UDINT"},
    {"FLOAT32", "REAL", 2, 1, 0, "REAL"},
    {"FLOAT64", "DREAL", 4, 2, 0, "REAL"},
    {"Enum", "INT", 1, 1, 0, "INT"},
    {"Dbpos", "INT", 1, 1, 0, "INT"},
    {"Tcmd", "INT", 1, 1, 0, "INT"},
    {"Quality", "INT", 1, 1, 0, "INT"},
    {"Timestamp", "DATETIME", 4, 4, 0, "INT"},
    {"VisString32", "STRING32", 51, 51, 0, "INT"},
    {"VisString64", "STRING64", 51, 51, 0, "INT"},
    {"VisString65", "STRING65", 51, 51, 0, "INT"},
    {"VisString255", "STRING255", 51, 51, 0, "INT"},
    {"Octet64", "UBYTE", 32, 64, 64, "UBYTE"},
    {"EntryTime", "DATETIME", 2, 2, 0, "INT"},
    {"Unicode255", "STRING", 51, 51, 0, "INT"},
    {"BitString", "UINT", 1, 1, 0, "INT"},
    {"Check", "INT", 1, 1, 0, "INT"},
};

} // namespace

TEST(CPlcTypeTable, EveryRow)
{
    ScopedScriptedUi ui;
    CPlcTypeTable table;
    ASSERT_EQ(table.Rows().size(), kRows.size());
    for (const Row& expected : kRows) {
        SCOPED_TRACE(expected.basicType);
        // Rows() is searched by basic type, so each expected row must be stored under its basic
        // type name.
        auto it = table.Rows().find(expected.basicType);
        ASSERT_NE(it, table.Rows().end());
        const CPlcTypeTable::_PLC_TYPE_ROW& row = it->second;
        EXPECT_EQ(row.basicType, expected.basicType);
        EXPECT_EQ(row.plcTypes, std::vector<std::string>{expected.plcType});
        EXPECT_EQ(row.registerLength, expected.registerLength);
        EXPECT_EQ(row.secondLength, expected.secondLength);
        EXPECT_EQ(row.thirdLength, expected.thirdLength);
        EXPECT_EQ(row.defaultPlcType, expected.defaultPlcType);

        // The "stale" preset proves GetModbusLength overwrites the default type instead of leaving
        // it.
        std::string defaultType = "stale";
        // GetModbusLength returns the register length, not the second or third length.
        EXPECT_EQ(table.GetModbusLength(expected.basicType, defaultType), expected.registerLength);
        EXPECT_EQ(defaultType, expected.defaultPlcType);
    }
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(CPlcTypeTable, NameWithoutRowGivesZeroAndEmptyTypeSilently)
{
    ScopedScriptedUi ui;
    const CPlcTypeTable table;
    // A name in another case, with a trailing blank, empty, or known only to other type tables
    // such as ENUMERATED or VisString129 has no row here.
    for (const char* name : {"INT64", "int32", "INT32 ", "", "ENUMERATED", "VisString129", "STRING"}) {
        SCOPED_TRACE(name);
        std::string defaultType = "stale";
        EXPECT_EQ(table.GetModbusLength(name, defaultType), 0);
        // Unlike the basic type tables, a missing row shows no box and clears the default type to
        // "".
        EXPECT_EQ(defaultType, "");
    }
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(CPlcTypeTable, PlcTypeNamesFixedList)
{
    const std::vector<std::string> expected = {"BOOL", "BYTE", "INT",    "WORD",  "UINT", "UWORD", "DINT",
                                               "REAL", "STRING", "UDINT", "TIME", "DATE", "DT"};
    // Called statically; the list comes back by value, so clearing this copy leaves the next
    // call's result unchanged.
    std::vector<std::string> names = CPlcTypeTable::GetPlcTypeNames();
    EXPECT_EQ(names, expected);
    names.clear();
    EXPECT_EQ(CPlcTypeTable().GetPlcTypeNames(), expected);
}
