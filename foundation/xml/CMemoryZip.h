#pragma once
// ZIP archives built and read entirely in memory (minizip over memory I/O callbacks).
#include <cstddef>
#include <cstdint>
#include <string>

namespace Dravken::Formats {

class CMemoryZip {
public:
    // Builds a ZIP archive holding one deflated entry; false when minizip fails.
    static bool PackSingleEntry(const std::string& entryName, const std::string& bytes,
                                std::string& archive);
    // Inflates the archive's first entry, whatever its name; false when the archive is damaged or
    // encrypted, the CRC differs or the entry is larger than maxSize.
    static bool UnpackFirstEntry(const std::string& archive, std::size_t maxSize, std::string& bytes);
    // The size that the archive's first entry announces (UnpackFirstEntry never yields more);
    // false when the archive cannot be read or the entry is encrypted.
    static bool FirstEntrySize(const std::string& archive, std::uint64_t& size);
};

} // namespace Dravken::Formats
