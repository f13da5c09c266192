/*
 * Checks the basic type look-ups against expected tables written out row by row. CheckSizeTable
 * runs each look-up over every name from AllNames, which joins every table's names with near
 * misses. A known name must give its value with no message box. Any other name must give -1 after
 * exactly one box with the look-up's own text, captured by ScopedScriptedUi. Further tests check
 * MapIecBasicType and GetIecTypeSizeDiv8 on known and unknown names, IsScalarType, chained calls,
 * literal printf characters in names, and that the size, alignment and mapping tables agree with
 * one another.
 */
#include "BasicTypeTables.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using Sizes = std::vector<std::pair<std::string, int32_t>>;

// Expected SclTypeSize results; the test asserts 31 rows, so a new row also needs the count
// raised.
const Sizes kSclSizes = {
    {"BOOLEAN", 1},        {"INT8", 1},          {"INT16", 2},          {"INT24", 4},
    {"INT32", 4},          {"INT128", 4},        {"INT8U", 1},          {"INT16U", 2},
    {"INT24U", 4},         {"INT32U", 4},        {"Octet64", 64},       {"FLOAT32", 4},
    {"FLOAT64", 8},        {"ENUMERATED", 2},    {"Enum", 2},           {"Dbpos", 2},
    {"Tcmd", 2},           {"Check", 1},         {"CODED ENUM", 2},     {"Quality", 2},
    {"Timestamp", 8},      {"EntryTime", 8},     {"BitString", 1},      {"VisString32", 102},
    {"VisString64", 102},  {"VisString65", 102}, {"VisString255", 102}, {"Unicode255", 102},
    {"OCTET STRING", 102}, {"VISIBLE STRING", 102}, {"UNICODE STRING", 102},
};

// One expected MapIecBasicType result: the module and Logix type it writes and the byte count it
// returns.
struct Mapping {
    std::string basicType;
    std::string moduleType;
    std::string logixType; // "" = output left as it was
    // Also drives GetIecTypeSizeDiv8, which must give bytes / 8 in integer division.
    int32_t bytes;
};

// Expected results for all 41 basic types that MapIecBasicType knows.
const std::vector<Mapping> kMappings = {
    {"BIT", "BOOL", "BIT", 0},
    {"BOOLEAN", "BOOL", "BIT", 0},
    {"INT8", "BYTE", "SINT", 1},
    {"INT8U", "UBYTE", "USINT", 1},
    {"USINT", "UBYTE", "USINT", 1},
    {"Dbpos", "UBYTE", "USINT", 1},
    {"TrgOps", "UBYTE", "USINT", 1},
    {"SvOptFlds", "UBYTE", "USINT", 1},
    {"OptFlds", "UINT", "UINT", 2},
    {"Quality", "UINT", "UINT", 2},
    {"Tcmd", "UBYTE", "USINT", 1},
    {"INT16", "INT", "INT", 2},
    {"INT16U", "UINT", "UINT", 2},
    {"INT24", "DINT", "DINT", 4},
    {"INT24U", "UDINT", "UDINT", 4},
    {"INT32", "DINT", "DINT", 4},
    {"INT32U", "UDINT", "UDINT", 4},
    {"INT64", "LINT", "LINT", 8},
    {"INT64U", "ULINT", "ULINT", 8},
    {"INT128", "LINT", "LINT", 8},
    {"FLOAT32", "REAL", "REAL", 4},
    {"FLOAT64", "DREAL", "DREAL", 8},
    {"Enum", "BYTE", "SINT", 1},
    {"Check", "UBYTE", "USINT", 1},
    {"Timestamp", "DATETIME", "LINT", 8},
    {"EntryTime", "DATETIME", "LINT", 8},
    {"Octet64", "UBYTE[64]", "USINT[64]", 64},
    {"EntryID", "UBYTE[8]", "USINT[8]", 8},
    {"PhyComAddr", "PhyComAddr", "PhyComAddr", 16},
    {"ObjRef", "STRING129", "", 129},
    {"Currency", "STRING3", "", 3},
    {"VisString32", "STRING32", "", 32},
    {"VisString64", "STRING64", "", 64},
    {"VisString65", "STRING65", "", 65},
    {"VisString128", "STRING128", "", 128},
    {"VisString129", "STRING129", "", 129},
    {"VisString255", "STRING255", "", 255},
    {"Unicode255", "STRING255", "", 255},
    {"OCTET STRING", "STRING", "", 0},
    {"VISIBLE STRING", "STRING", "", 0},
    {"UNICODE STRING", "STRING", "", 0},
};

// Expected GetModuleTypeSize results, 22 rows; plain STRING is absent, so it has no module size.
const Sizes kModuleSizes = {
    {"BOOL", 1},       {"BYTE", 1},       {"UBYTE", 1},     {"INT", 2},         {"UINT", 2},
    {"DINT", 4},       {"UDINT", 4},      {"LINT", 8},      {"ULINT", 8},       {"REAL", 4},
    {"DREAL", 8},      {"DATETIME", 8},   {"UBYTE[8]", 8},  {"UBYTE[64]", 64},  {"PhyComAddr", 16},
    {"STRING3", 3},    {"STRING32", 32},  {"STRING64", 64}, {"STRING65", 65},   {"STRING128", 128},
    {"STRING129", 129}, {"STRING255", 255},
};

// Expected GetLogixTypeSize results, 19 rows; USINT[64] is given 8, as the agreement test at the
// end expects.
const Sizes kLogixSizes = {
    {"BOOLEAN", 0}, {"BOOL", 0},  {"BIT", 0},      {"BYTE", 1},      {"UBYTE", 1},
    {"SINT", 1},    {"INT", 2},   {"UINT", 2},     {"USINT", 1},     {"USINT[8]", 8},
    {"USINT[64]", 8}, {"DINT", 4}, {"UDINT", 4},   {"REAL", 4},      {"DREAL", 8},
    {"LINT", 8},    {"ULINT", 8}, {"DATETIME", 8}, {"PhyComAddr", 16},
};

// USINT[8] is the chosen value: the alignment of UBYTE[8], its module twin.
const Sizes kAlignments = {
    {"BOOL", 1},       {"BOOLEAN", 1},   {"BIT", 1},       {"BYTE", 1},       {"UBYTE", 1},
    {"SINT", 1},       {"USINT", 1},     {"USINT[64]", 8}, {"INT", 2},        {"UINT", 2},
    {"DINT", 4},       {"UDINT", 4},     {"LINT", 8},      {"ULINT", 8},      {"DATETIME", 8},
    {"REAL", 4},       {"DREAL", 8},     {"UBYTE[8]", 4},  {"UBYTE[64]", 4},  {"PhyComAddr", 4},
    {"STRING3", 4},    {"STRING32", 4},  {"STRING64", 4},  {"STRING65", 4},   {"STRING128", 4},
    {"STRING129", 4},  {"STRING255", 4}, {"USINT[8]", 4},
};

// IsScalarType must be true for exactly these 19 names; STRING129 is the only string among them.
const std::set<std::string> kScalars = {
    "BIT",   "BOOLEAN", "BOOL",  "SINT",     "USINT",     "UINT",  "INT",      "DINT",       "UDINT", "LINT",
    "REAL",  "DREAL",   "ULINT", "USINT[8]", "USINT[64]", "UBYTE", "DATETIME", "PhyComAddr", "STRING129",
};

// Every name any table knows, plus near misses: each table must answer exactly its own names.
std::set<std::string> AllNames()
{
    // Starting from kScalars puts scalar names that no size table holds into the unknown-name
    // checks too.
    std::set<std::string> names = kScalars;
    for (const Sizes* table : {&kSclSizes, &kModuleSizes, &kLogixSizes, &kAlignments})
        for (const auto& [name, value] : *table)
            names.insert(name);
    for (const Mapping& m : kMappings) {
        names.insert(m.basicType);
        names.insert(m.moduleType);
        names.insert(m.logixType);
    }
    // The string rows have an empty Logix type; the empty name is then added back as a deliberate
    // miss.
    names.erase("");
    // Near misses in case, leading or trailing blanks, spelling or size show that every look-up
    // matches names exactly, with no trimming or case folding.
    for (const char* miss : {"", "int32", "INT32 ", " INT32", "Boolean", "STRING", "STRING2", "UBYTE[32]",
                             "USINT[32]", "UNIT", "WORD", "DT", "Struct", "VisString256", "Octet64 "})
        names.insert(miss);
    return names;
}

// The name is an argument to the format, not part of it, so a name holding % characters stays
// literal in the expected text.
std::string Box(const char* format, const std::string& name)
{
    return Format(format, name.c_str());
}

// Runs the look-up for every name: known names answer their value silently, all others -1 after
// exactly one box with the exact text.
template <typename Lookup>
void CheckSizeTable(const Sizes& expected, Lookup lookup, const char* box)
{
    // The scripted UI records message boxes instead of showing them; clearing it before each name
    // makes every count per look-up.
    ScopedScriptedUi ui;
    std::map<std::string, int32_t> known;
    for (const auto& [name, value] : expected)
        known.emplace(name, value);
    // Guards against a duplicate name in the expected table, which emplace would drop silently.
    ASSERT_EQ(known.size(), expected.size());
    for (const std::string& name : AllNames()) {
        SCOPED_TRACE(name);
        ui->Clear();
        auto it = known.find(name);
        if (it != known.end()) {
            EXPECT_EQ(lookup(name), it->second);
            EXPECT_TRUE(ui->Messages().empty());
        } else {
            EXPECT_EQ(lookup(name), -1);
            // An unknown name gives exactly one box, with the program title as caption and only an
            // OK button.
            ASSERT_EQ(ui->Records().size(), 1u);
            EXPECT_EQ(ui->Records()[0].text, Box(box, name));
            EXPECT_EQ(ui->Records()[0].caption, ProgramTitle());
            EXPECT_EQ(ui->Records()[0].buttons, MsgButtons::Ok);
        }
    }
}

} // namespace

TEST(BasicTypeTables, SclTypeSizeEveryRow)
{
    ASSERT_EQ(kSclSizes.size(), 31u);
    // FindSclTypeSize is the silent form; it must give the same value for each known name.
    CheckSizeTable(kSclSizes, SclTypeSize, "ERROR: Unsupported data type: '%s'");
    for (const auto& [name, value] : kSclSizes)
        EXPECT_EQ(FindSclTypeSize(name), value) << name;
}

TEST(BasicTypeTables, ModuleTypeSizeEveryRow)
{
    ASSERT_EQ(kModuleSizes.size(), 22u);
    // Each look-up has its own message prefix: ERROR(2) for module sizes, ERROR(3) for Logix
    // sizes, ERROR(4) for alignments, and ERROR(1) for the basic type mapping.
    CheckSizeTable(kModuleSizes, GetModuleTypeSize, "ERROR(2): Unrecognized data type: '%s'");
}

TEST(BasicTypeTables, LogixTypeSizeEveryRow)
{
    ASSERT_EQ(kLogixSizes.size(), 19u);
    CheckSizeTable(kLogixSizes, GetLogixTypeSize, "ERROR(3): Unrecognized data type: '%s'");
}

TEST(BasicTypeTables, TypeAlignmentEveryRow)
{
    ASSERT_EQ(kAlignments.size(), 28u);
    CheckSizeTable(kAlignments, GetTypeAlignment, "ERROR(4): Unrecognized data type: '%s'");
}

TEST(BasicTypeTables, MapIecBasicTypeEveryRow)
{
    ASSERT_EQ(kMappings.size(), 41u);
    ScopedScriptedUi ui;
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.basicType);
        // The "before" presets show which outputs are written; a row with an empty Logix type must
        // leave that output as it was.
        std::string moduleType = "before";
        std::string logixType = "before";
        EXPECT_EQ(MapIecBasicType(m.basicType, moduleType, logixType), m.bytes);
        EXPECT_EQ(moduleType, m.moduleType);
        EXPECT_EQ(logixType, m.logixType.empty() ? "before" : m.logixType);
        // For example FLOAT32 gives 4 / 8 = 0, Octet64 64 / 8 = 8 and ObjRef 129 / 8 = 16.
        EXPECT_EQ(GetIecTypeSizeDiv8(m.basicType), m.bytes / 8);
    }
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(BasicTypeTables, MapIecBasicTypeUnknownNames)
{
    std::set<std::string> known;
    for (const Mapping& m : kMappings)
        known.insert(m.basicType);
    ScopedScriptedUi ui;
    for (const std::string& name : AllNames()) {
        // Names that have a mapping row are covered by the every-row test.
        if (known.count(name))
            continue;
        SCOPED_TRACE(name);
        const std::string box = Box("ERROR(1): Unrecognized data type: '%s'", name);
        ui->Clear();
        std::string moduleType = "m";
        std::string logixType = "l";
        // An unknown basic type gives -1, leaves both outputs untouched and shows one ERROR(1)
        // box.
        EXPECT_EQ(MapIecBasicType(name, moduleType, logixType), -1);
        EXPECT_EQ(moduleType, "m");
        EXPECT_EQ(logixType, "l");
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{box});
        EXPECT_FALSE(FindIecBasicType(name));

        // Cleared again so the box from GetIecTypeSizeDiv8 is counted on its own; that call gives
        // 0, not -1, for an unknown name.
        ui->Clear();
        EXPECT_EQ(GetIecTypeSizeDiv8(name), 0);
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{box});
    }
}

TEST(BasicTypeTables, IsScalarTypeExactlyItsNames)
{
    ASSERT_EQ(kScalars.size(), 19u);
    ScopedScriptedUi ui;
    for (const std::string& name : AllNames())
        EXPECT_EQ(IsScalarType(name), kScalars.count(name) == 1) << name;
    // IsScalarType never shows a box, even for an unknown name.
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(BasicTypeTables, CallersChainingTheLookUps)
{
    ScopedScriptedUi ui;
    std::string moduleType;
    // The DINT preset shows that mapping a string type leaves the Logix output alone.
    std::string logixType = "DINT";
    // A visible string: module type STRING, 0 bytes; STRING itself has no module size.
    EXPECT_EQ(MapIecBasicType("VISIBLE STRING", moduleType, logixType), 0);
    EXPECT_EQ(moduleType, "STRING");
    EXPECT_EQ(logixType, "DINT");
    // Chaining a string's module type into GetModuleTypeSize gives -1 and an ERROR(2) box naming
    // STRING.
    EXPECT_EQ(GetModuleTypeSize(moduleType), -1);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"ERROR(2): Unrecognized data type: 'STRING'"});

    // Octet64 lays out as 64 module bytes aligned to 4; its Logix array counts 8 aligned to 8.
    ui->Clear();
    EXPECT_EQ(MapIecBasicType("Octet64", moduleType, logixType), 64);
    EXPECT_EQ(GetModuleTypeSize(moduleType), 64);
    EXPECT_EQ(GetTypeAlignment(moduleType), 4);
    EXPECT_EQ(GetLogixTypeSize(logixType), 8);
    EXPECT_EQ(GetTypeAlignment(logixType), 8);
    EXPECT_TRUE(IsScalarType(logixType));
    EXPECT_FALSE(IsScalarType(moduleType));

    // EntryID: the Logix array falls on the module array's alignment.
    EXPECT_EQ(MapIecBasicType("EntryID", moduleType, logixType), 8);
    EXPECT_EQ(GetTypeAlignment(logixType), GetTypeAlignment(moduleType));
    EXPECT_EQ(GetLogixTypeSize(logixType), GetModuleTypeSize(moduleType));
    EXPECT_TRUE(ui->Messages().empty());

    // Each call reports its own unknown name once: a structure of three unknown members, three boxes.
    for (const char* member : {"Struct1", "Struct2", "Struct1"})
        EXPECT_EQ(GetLogixTypeSize(member), -1);
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"ERROR(3): Unrecognized data type: 'Struct1'",
                                                        "ERROR(3): Unrecognized data type: 'Struct2'",
                                                        "ERROR(3): Unrecognized data type: 'Struct1'"}));
}

TEST(BasicTypeTables, NamesWithPrintfCharactersAreShownAsWritten)
{
    ScopedScriptedUi ui;
    // Format characters in a name are shown as written, not interpreted.
    EXPECT_EQ(SclTypeSize("%s%n%d"), -1);
    EXPECT_EQ(ui->LastMessage(), "ERROR: Unsupported data type: '%s%n%d'");
}

// What the tables must agree on, whatever their values: the module type and the Logix type a
// basic type maps to are known to the size and alignment tables, and the two twins have the same
// size and alignment; a bit counts no byte in the mapping. USINT[64] is the one twin the tables
// give 8 bytes and an alignment of 8, as the controller side expects.
TEST(BasicTypeTables, MappedTypesAgreeAcrossTheTables)
{
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.basicType);
        const std::optional<IecTypeMapping> mapped = FindIecBasicType(m.basicType);
        // Every basic type in the mapping table must be found by the silent look-up.
        ASSERT_TRUE(mapped);
        const std::string moduleType(mapped->moduleType);
        const std::string logixType(mapped->logixType);
        const std::optional<int32_t> moduleSize = FindModuleTypeSize(moduleType);
        // Only the unsized string types map to STRING; the size table must not know it, and the
        // remaining checks are skipped for these rows.
        if (moduleType == "STRING") {
            EXPECT_FALSE(moduleSize) << "a string without a length has no size";
            continue;
        }
        ASSERT_TRUE(moduleSize) << moduleType;
        ASSERT_TRUE(FindTypeAlignment(moduleType)) << moduleType;
        const bool bit = moduleType == "BOOL";
        // A BOOL row counts 0 bytes in the mapping although its module size is 1.
        EXPECT_EQ(mapped->bytes, bit ? 0 : *moduleSize);
        const int32_t alignment = *FindTypeAlignment(moduleType);
        // Alignments must be 1, 2, 4 or 8.
        EXPECT_TRUE(alignment == 1 || alignment == 2 || alignment == 4 || alignment == 8) << alignment;
        if (logixType.empty())
            continue;
        ASSERT_TRUE(FindLogixTypeSize(logixType)) << logixType;
        ASSERT_TRUE(FindTypeAlignment(logixType)) << logixType;
        const bool short64 = logixType == "USINT[64]";
        // USINT[64] must be 8 bytes aligned to 8; every other Logix type must match its module
        // twin's size and alignment, and a bit stays at 0.
        EXPECT_EQ(*FindLogixTypeSize(logixType), bit ? 0 : short64 ? 8 : *moduleSize) << logixType;
        EXPECT_EQ(*FindTypeAlignment(logixType), short64 ? 8 : alignment) << logixType;
    }
}
