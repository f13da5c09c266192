#pragma once
// CRC-32 (the published polynomial, reflected, as zlib and IEEE 802.3) of a whole file as text.
#include <cstdint>
#include <string>
#include <string_view>

class CFileCrc32 {
public:
    CFileCrc32();
    void SetFileName(const std::string& fileName) { fileName_ = fileName; }
    // Lower-case hexadecimal without leading zeros; "" when the name is empty or the file cannot
    // be read (after a message box).
    std::string GetCrcText();

    // CRC of a buffer with the table of this object.
    uint32_t Compute(const void* data, size_t size) const;

    // The same CRC of bytes held in memory, and its text as GetCrcText gives it.
    static uint32_t Of(std::string_view bytes);
    static std::string Text(uint32_t crc);

private:
    uint32_t table_[256];
    std::string resultText_;
    std::string fileName_;
};
