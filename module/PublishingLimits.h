#pragma once
// The limits of the module's GOOSE publications, as the editors enforce them and as the readers
// of the publishing tables check them.
#include <string>

inline constexpr int kMaxDatasetBytes = 1260;
inline constexpr int kMinStartOffset = 1;
inline constexpr int kMaxStartOffset = 9999;
// Bytes a data object adds for its quality and time when it is published with "stVal, q, t".
inline constexpr int kQualityTimeBytes = 10;

inline constexpr int kMinMinTime = 1, kMaxMinTime = 1000;
inline constexpr int kMinMaxTime = 100, kMaxMaxTime = 60000;
inline constexpr int kMaxAppId = 65535;
inline constexpr int kMaxVlanId = 4095;
inline constexpr int kMaxVlanPriority = 7;

// Bytes of one published value of a data type; 0 for a type the editor does not offer.
inline int PublishedTypeSize(const std::string& type)
{
    if (type == "BOOL" || type == "SINT" || type == "USINT")
        return 1;
    if (type == "INT" || type == "UINT")
        return 2;
    return type == "DINT" ? 4 : 0;
}

// The most data objects a group of this type can hold within one dataset.
inline int MaxGroupDataCount(const std::string& type, bool stValOnly)
{
    const int each = PublishedTypeSize(type) + (stValOnly ? 0 : kQualityTimeBytes);
    return kMaxDatasetBytes / (each > 0 ? each : 1);
}
