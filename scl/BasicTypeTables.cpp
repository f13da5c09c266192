/*
 * Maps type names from SCL, module and Logix vocabularies to byte sizes, alignments and
 * module/Logix type pairs, using constant tables searched linearly by exact, case-sensitive name.
 * Each Find function returns an empty optional for an unknown name and shows nothing. The Get, Scl
 * and Map functions report an unknown name in a warning box and return -1. MapIecBasicType also
 * fills module and Logix type names for its caller; GetIecTypeSizeDiv8 builds on it.
 */
#include "BasicTypeTables.h"

#include "UiServices.h"

#include <span>

namespace {

// One row of a name-to-integer table; the same shape serves both sizes and alignments.
struct NamedValue {
    std::string_view name;
    int32_t value;
};

// Sizes by SCL basic type name, read by FindSclTypeSize and SclTypeSize.
const NamedValue kSclTypeSizes[] = {
    {"BOOLEAN", 1},        {"INT8", 1},          {"INT16", 2},           {"INT24", 4},
    {"INT32", 4},          {"INT128", 4},        {"INT8U", 1},           {"INT16U", 2},
    {"INT24U", 4},         {"INT32U", 4},        {"Octet64", 64},        {"FLOAT32", 4},
    {"FLOAT64", 8},        {"ENUMERATED", 2},    {"Enum", 2},            {"Dbpos", 2},
    {"Tcmd", 2},           {"Check", 1},         {"CODED ENUM", 2},      {"Quality", 2},
    {"Timestamp", 8},      {"EntryTime", 8},     {"BitString", 1},       {"VisString32", 102},
    {"VisString64", 102},  {"VisString65", 102}, {"VisString255", 102},  {"Unicode255", 102},
    {"OCTET STRING", 102}, {"VISIBLE STRING", 102}, {"UNICODE STRING", 102},
};

// Ties an SCL basic type to its module type, Logix type and byte count; an empty Logix type means
// the row names none.
struct IecRow {
    std::string_view basicType;
    IecTypeMapping mapping;
};

// Looked up by FindIecBasicType. String rows keep an empty Logix type, and the unbounded strings
// count 0 bytes.
const IecRow kIecBasicTypes[] = {
    {"BIT", {"BOOL", "BIT", 0}},
    {"BOOLEAN", {"BOOL", "BIT", 0}},
    {"INT8", {"BYTE", "SINT", 1}},
    {"INT8U", {"UBYTE", "USINT", 1}},
    {"USINT", {"UBYTE", "USINT", 1}},
    {"Dbpos", {"UBYTE", "USINT", 1}},
    {"TrgOps", {"UBYTE", "USINT", 1}},
    {"SvOptFlds", {"UBYTE", "USINT", 1}},
    {"OptFlds", {"UINT", "UINT", 2}},
    {"Quality", {"UINT", "UINT", 2}},
    {"Tcmd", {"UBYTE", "USINT", 1}},
    {"INT16", {"INT", "INT", 2}},
    {"INT16U", {"UINT", "UINT", 2}},
    {"INT24", {"DINT", "DINT", 4}},
    {"INT24U", {"UDINT", "UDINT", 4}},
    {"INT32", {"DINT", "DINT", 4}},
    {"INT32U", {"UDINT", "UDINT", 4}},
    {"INT64", {"LINT", "LINT", 8}},
    {"INT64U", {"ULINT", "ULINT", 8}},
    {"INT128", {"LINT", "LINT", 8}},
    {"FLOAT32", {"REAL", "REAL", 4}},
    {"FLOAT64", {"DREAL", "DREAL", 8}},
    {"Enum", {"BYTE", "SINT", 1}},
    {"Check", {"UBYTE", "USINT", 1}},
    {"Timestamp", {"DATETIME", "LINT", 8}},
    {"EntryTime", {"DATETIME", "LINT", 8}},
    {"Octet64", {"UBYTE[64]", "USINT[64]", 64}},
    {"EntryID", {"UBYTE[8]", "USINT[8]", 8}},
    {"PhyComAddr", {"PhyComAddr", "PhyComAddr", 16}},
    {"ObjRef", {"STRING129", "", 129}},
    {"Currency", {"STRING3", "", 3}},
    {"VisString32", {"STRING32", "", 32}},
    {"VisString64", {"STRING64", "", 64}},
    {"VisString65", {"STRING65", "", 65}},
    {"VisString128", {"STRING128", "", 128}},
    {"VisString129", {"STRING129", "", 129}},
    {"VisString255", {"STRING255", "", 255}},
    {"Unicode255", {"STRING255", "", 255}},
    {"OCTET STRING", {"STRING", "", 0}},
    {"VISIBLE STRING", {"STRING", "", 0}},
    {"UNICODE STRING", {"STRING", "", 0}},
};

// Sizes by module type name, the first field of the mappings above.
const NamedValue kModuleTypeSizes[] = {
    {"BOOL", 1},      {"BYTE", 1},      {"UBYTE", 1},         {"INT", 2},
    {"UINT", 2},      {"DINT", 4},      {"UDINT", 4},         {"LINT", 8},
    {"ULINT", 8},     {"REAL", 4},      {"DREAL", 8},         {"DATETIME", 8},
    {"UBYTE[8]", 8},  {"UBYTE[64]", 64}, {"PhyComAddr", 16},  {"STRING3", 3},
    {"STRING32", 32}, {"STRING64", 64}, {"STRING65", 65},     {"STRING128", 128},
    {"STRING129", 129}, {"STRING255", 255},
};

// USINT[64] counts 8 here, not its 64 bytes.
const NamedValue kLogixTypeSizes[] = {
    {"BOOLEAN", 0}, {"BOOL", 0},     {"BIT", 0},       {"BYTE", 1},       {"UBYTE", 1},
    {"SINT", 1},    {"INT", 2},      {"UINT", 2},      {"USINT", 1},      {"USINT[8]", 8},
    {"USINT[64]", 8}, {"DINT", 4},   {"UDINT", 4},     {"REAL", 4},       {"DREAL", 8},
    {"LINT", 8},    {"ULINT", 8},    {"DATETIME", 8},  {"PhyComAddr", 16},
};

// USINT[8] aligns like its module twin UBYTE[8], so Logix members fall on the module's offsets.
const NamedValue kTypeAlignments[] = {
    {"BOOL", 1},      {"BOOLEAN", 1},   {"BIT", 1},        {"BYTE", 1},       {"UBYTE", 1},
    {"SINT", 1},      {"USINT", 1},     {"USINT[64]", 8},  {"USINT[8]", 4},   {"INT", 2},
    {"UINT", 2},      {"DINT", 4},      {"UDINT", 4},      {"LINT", 8},       {"ULINT", 8},
    {"DATETIME", 8},  {"REAL", 4},      {"DREAL", 8},      {"UBYTE[8]", 4},   {"UBYTE[64]", 4},
    {"PhyComAddr", 4}, {"STRING3", 4},  {"STRING32", 4},   {"STRING64", 4},   {"STRING65", 4},
    {"STRING128", 4}, {"STRING129", 4}, {"STRING255", 4},
};

// Type names that IsScalarType accepts; any name not listed, such as STRING32, counts as not
// scalar.
const std::string_view kScalarTypes[] = {
    "BIT",  "BOOLEAN", "BOOL", "SINT",  "USINT",    "UINT",      "INT",   "DINT",
    "UDINT", "LINT",   "REAL", "DREAL", "ULINT",    "USINT[8]",  "USINT[64]", "UBYTE",
    "DATETIME", "PhyComAddr", "STRING129",
};

// Returns the first row whose name matches exactly, so a duplicate name further down would never
// be read.
std::optional<int32_t> Find(std::span<const NamedValue> table, const std::string& name)
{
    for (const NamedValue& entry : table)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

// -1 marks a failed lookup for callers that take a plain int; the warning shows the name in the
// given format.
int32_t ValueOrReport(std::optional<int32_t> value, const char* format, const std::string& name)
{
    if (value)
        return *value;
    ShowMessage(Format(format, name.c_str()), MsgButtons::Ok, MsgIcon::Warning);
    return -1;
}

} // namespace

std::optional<int32_t> FindSclTypeSize(const std::string& basicType)
{
    return Find(kSclTypeSizes, basicType);
}

std::optional<IecTypeMapping> FindIecBasicType(const std::string& basicType)
{
    for (const IecRow& row : kIecBasicTypes)
        if (row.basicType == basicType)
            return row.mapping;
    return std::nullopt;
}

std::optional<int32_t> FindModuleTypeSize(const std::string& moduleType)
{
    return Find(kModuleTypeSizes, moduleType);
}

std::optional<int32_t> FindLogixTypeSize(const std::string& type)
{
    return Find(kLogixTypeSizes, type);
}

std::optional<int32_t> FindTypeAlignment(const std::string& type)
{
    return Find(kTypeAlignments, type);
}

int32_t SclTypeSize(const std::string& basicType)
{
    return ValueOrReport(FindSclTypeSize(basicType), "ERROR: Unsupported data type: '%s'", basicType);
}

// On an unknown type, both outputs are left as they were and -1 comes back after the warning.
int32_t MapIecBasicType(const std::string& basicType, std::string& moduleType, std::string& logixType)
{
    std::optional<IecTypeMapping> mapping = FindIecBasicType(basicType);
    if (!mapping)
        return ValueOrReport(std::nullopt, "ERROR(1): Unrecognized data type: '%s'", basicType);
    moduleType = mapping->moduleType;
    // Rows with an empty Logix type leave the caller's logixType unchanged. VisString32, for
    // example, sets moduleType to STRING32 and returns 32 but keeps whatever logixType held.
    if (!mapping->logixType.empty())
        logixType = mapping->logixType;
    return mapping->bytes;
}

int32_t GetModuleTypeSize(const std::string& moduleType)
{
    return ValueOrReport(FindModuleTypeSize(moduleType), "ERROR(2): Unrecognized data type: '%s'",
                         moduleType);
}

int32_t GetLogixTypeSize(const std::string& type)
{
    return ValueOrReport(FindLogixTypeSize(type), "ERROR(3): Unrecognized data type: '%s'", type);
}

// The byte count is divided by 8 in integer arithmetic: FLOAT64 gives 1, Octet64 gives 8, FLOAT32
// with 4 bytes gives 0, and an unknown type gives 0 after the warning.
int32_t GetIecTypeSizeDiv8(const std::string& basicType)
{
    std::string moduleType;
    std::string logixType;
    int32_t bytes = MapIecBasicType(basicType, moduleType, logixType);
    return bytes < 0 ? 0 : bytes / 8;
}

int32_t GetTypeAlignment(const std::string& type)
{
    return ValueOrReport(FindTypeAlignment(type), "ERROR(4): Unrecognized data type: '%s'", type);
}

bool IsScalarType(const std::string& type)
{
    // Exact, case-sensitive match, so bool or Bool is not scalar.
    for (std::string_view name : kScalarTypes)
        if (name == type)
            return true;
    return false;
}
