/*
 * Computes CRC-32 checksums of files and of buffers in memory. The constructor fills table_ with
 * one entry per byte value. Compute runs that table over a buffer. GetCrcText reads the file named
 * by SetFileName completely into memory, passes it to Compute and formats the result with Text,
 * keeping the last text in resultText_. Of computes its checksum through zlib's crc32_z instead of
 * the table.
 */
#include "CFileCrc32.h"

#include "UiServices.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <zlib.h>

namespace {

// Reverses the order of the lowest `bits` bits of value; for example, Reflect(0x03, 8) is 0xC0.
uint32_t Reflect(uint32_t value, int bits)
{
    uint32_t result = 0;
    for (int i = 0; i < bits; ++i)
        if (value & (1u << i))
            result |= 1u << (bits - 1 - i);
    return result;
}

} // namespace

CFileCrc32::CFileCrc32()
{
    // Each entry reflects the byte into the top byte and applies eight shift-and-xor division
    // steps, then reflects the 32-bit result so that Compute can take bytes low bit first.
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = Reflect(i, 8) << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value << 1) ^ ((value & 0x80000000u) ? 0x04C11DB7u : 0u);
        table_[i] = Reflect(value, 32);
    }
}

uint32_t CFileCrc32::Compute(const void* data, size_t size) const
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Starts from all ones and inverts at the end, so an empty buffer gives 0 and its text "0".
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        crc = (crc >> 8) ^ table_[(crc ^ bytes[i]) & 0xFF];
    return crc ^ 0xFFFFFFFFu;
}

uint32_t CFileCrc32::Of(std::string_view bytes)
{
    return static_cast<uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

std::string CFileCrc32::Text(uint32_t crc)
{
    char text[16];
    // "%x" drops leading zeros, so 0x0000ABCD becomes "abcd"; eight digits and the terminator fit
    // the buffer.
    std::snprintf(text, sizeof text, "%x", crc);
    return text;
}

std::string CFileCrc32::GetCrcText()
{
    if (fileName_.empty())
        return std::string();
    std::error_code ec;
    std::ifstream in;
    // A directory is never opened, so it takes the open-failure branch and shows that message.
    if (!std::filesystem::is_directory(fileName_, ec))
        in.open(fileName_, std::ios::binary);
    if (!in.is_open()) {
        ShowMessage(Format("Failed to open file %s.", fileName_.c_str()));
        return std::string();
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        ShowMessage(Format("Failed to read file %s.", fileName_.c_str()));
        return std::string();
    }
    resultText_ = Text(Compute(bytes.data(), bytes.size()));
    return resultText_;
}
