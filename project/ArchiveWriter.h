#pragma once
// Writes the values of a project archive (".prj") one after the other into a byte buffer, in the
// encoding the original framework's archive used: ints as 32-bit little-endian, flags as one byte,
// texts as a 1, 3 or 7-byte length prefix followed by the bytes (UTF-8, no terminator), numbers
// as decimal texts. The archive has no header and no type tags of its own.
#include <cstdint>
#include <string>
#include <string_view>

class ArchiveWriter {
public:
    void WriteInt(int32_t value);
    // 1 or 0.
    void WriteFlag(bool value);
    // Prefix: one byte when the length is below 255; 0xFF and the length as 16 bits below 0xFFFE;
    // otherwise 0xFF, 0xFFFF and the length as 32 bits. A text of 0xFFFFFFFF bytes or more cannot
    // be stored: the writer fails and ignores everything after it.
    void WriteText(std::string_view text);
    // Decimal text of the value ("-1", "0", "17"); counts are written this way.
    void WriteNumber(int64_t value);

    // False once a value could not be written.
    bool Ok() const { return ok_; }
    const std::string& Bytes() const { return bytes_; }
    std::string TakeBytes() { return std::move(bytes_); }

private:
    void Put(uint64_t value, int byteCount);

    std::string bytes_;
    bool ok_ = true;
};
