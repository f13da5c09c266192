/*
 * Copies a fixed table of basic-type rows into a name-keyed map at construction. GetModbusLength
 * then answers from the matching row's registerLength and defaultPlcType.
 */
#include "CPlcTypeTable.h"

namespace {

// Plain pointers and numbers, so the static table needs no construction; the strings are built
// only when the map is filled.
struct RowText {
    const char* basicType;
    const char* plcType;
    int32_t registerLength;
    int32_t secondLength;
    int32_t thirdLength;
    const char* defaultPlcType;
};

// Each row names one PLC type, which the constructor wraps as a one-element plcTypes list. For
// example, "FLOAT32" gives GetModbusLength 2 with default "REAL". secondLength and thirdLength
// reach callers only through Rows().
const RowText kRows[] = {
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

CPlcTypeTable::CPlcTypeTable()
{
    // All 26 basic type names here differ, so each emplace adds a row.
    for (const RowText& r : kRows)
        rows_.emplace(r.basicType, _PLC_TYPE_ROW{r.basicType, {r.plcType}, r.registerLength,
                                                 r.secondLength, r.thirdLength, r.defaultPlcType});
}

int32_t CPlcTypeTable::GetModbusLength(const std::string& basicType, std::string& defaultPlcType) const
{
    auto it = rows_.find(basicType);
    // The output is cleared too, so a value left from an earlier call does not pass for this one.
    if (it == rows_.end()) {
        defaultPlcType.clear();
        return 0;
    }
    defaultPlcType = it->second.defaultPlcType;
    return it->second.registerLength;
}

// The list is fixed on its own and is not built from the rows' PLC types.
std::vector<std::string> CPlcTypeTable::GetPlcTypeNames()
{
    return {"BOOL", "BYTE", "INT", "WORD", "UINT", "UWORD", "DINT",
            "REAL", "STRING", "UDINT", "TIME", "DATE", "DT"};
}
