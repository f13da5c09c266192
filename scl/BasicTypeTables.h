#pragma once
// Stateless tables of IEC 61850 basic types: byte counts for the tag and connection lists, and
// the module / Logix type mapping with sizes and alignments for the configuration writers.
// Names are compared exactly (case counts, nothing is trimmed). A name a table does not list is
// reported by one message box per call and answered with -1, unless said otherwise.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Bytes of a basic type as the tag lists count them (every string 102).
// Unknown: "ERROR: Unsupported data type: '%s'", -1.
int32_t SclTypeSize(const std::string& basicType);

// Sets the module type and, except for string types, the Logix type; returns the bytes.
// Unknown: "ERROR(1): Unrecognized data type: '%s'", -1, both outputs unchanged.
int32_t MapIecBasicType(const std::string& basicType, std::string& moduleType, std::string& logixType);

// Bytes of a module type. Unknown (the bare "STRING" too): "ERROR(2): ...", -1.
int32_t GetModuleTypeSize(const std::string& moduleType);

// Bytes of a Logix or module type (string types are unknown here). Unknown: "ERROR(3): ...", -1.
int32_t GetLogixTypeSize(const std::string& type);

// The bytes of MapIecBasicType divided by 8, truncated; unknown: the ERROR(1) box and 0.
int32_t GetIecTypeSizeDiv8(const std::string& basicType);

// Alignment in bytes of a module or Logix type. Unknown: "ERROR(4): ...", -1.
int32_t GetTypeAlignment(const std::string& type);

// True for the simple (non-structure) type names the Logix layout places directly. No message.
bool IsScalarType(const std::string& type);

// The same tables without a message: nothing for a name not listed.
struct IecTypeMapping {
    std::string_view moduleType;
    std::string_view logixType; // empty for the string types, which have no Logix type
    int32_t bytes = 0;
};
std::optional<int32_t> FindSclTypeSize(const std::string& basicType);
std::optional<IecTypeMapping> FindIecBasicType(const std::string& basicType);
std::optional<int32_t> FindModuleTypeSize(const std::string& moduleType);
std::optional<int32_t> FindLogixTypeSize(const std::string& type);
std::optional<int32_t> FindTypeAlignment(const std::string& type);
