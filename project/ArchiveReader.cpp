/*
 * Implements ArchiveReader's bounds-checked reads over its byte buffer. Every read goes through
 * Take, which fails the reader when the bytes run out. Texts add ReadLength's variable prefix and
 * the wide-text marker, and numbers and counts are read as texts and then parsed.
 */
#include "ArchiveReader.h"

#include "TextEncoding.h"

#include <climits>

namespace {

// Decodes little-endian UTF-16; an odd last byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes)
{
    std::string out;
    const size_t count = bytes.size() / 2;
    auto unit = [&](size_t k) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    for (size_t k = 0; k < count; ++k) {
        uint32_t c = unit(k);
        // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
        // (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && k + 1 < count && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(k + 1) - 0xDC00);
            ++k;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace

std::string ArchiveReader::EightBitToUtf8(std::string_view bytes)
{
    return ::EightBitToUtf8(bytes);
}

void ArchiveReader::Fail(const std::string& reason)
{
    // Only the first fault is kept, so Error tells where reading first went wrong.
    if (!ok_)
        return;
    ok_ = false;
    error_ = reason + " at byte " + std::to_string(position_);
}

bool ArchiveReader::Take(size_t count, uint64_t& value)
{
    // Zeroed first, so a failed read yields 0.
    value = 0;
    if (!ok_)
        return false;
    if (BytesLeft() < count) {
        Fail("unexpected end of the archive");
        return false;
    }
    for (size_t i = 0; i < count; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[position_ + i])) << (8 * i);
    position_ += count;
    return true;
}

int32_t ArchiveReader::ReadInt()
{
    uint64_t value;
    return Take(4, value) ? static_cast<int32_t>(static_cast<uint32_t>(value)) : 0;
}

bool ArchiveReader::ReadFlag()
{
    uint64_t value;
    return Take(1, value) && value != 0;
}

bool ArchiveReader::ReadLength(uint64_t& length)
{
    if (!Take(1, length))
        return false;
    // Each width escapes to the next with its all-ones value: 0xFF leads to 16 bits, 0xFFFF to 32
    // bits, 0xFFFFFFFF to 64 bits.
    if (length < 0xFF)
        return true;
    if (!Take(2, length))
        return false;
    if (length < 0xFFFE)
        return true;
    // 0xFFFE is the wide-text marker, which ReadText takes only right after the first byte.
    if (length == 0xFFFE) {
        Fail("misplaced wide-text marker");
        return false;
    }
    if (!Take(4, length))
        return false;
    if (length < 0xFFFFFFFF)
        return true;
    return Take(8, length);
}

std::string ArchiveReader::ReadText()
{
    const size_t start = position_;
    uint64_t length;
    if (!Take(1, length))
        return {};
    bool wide = false;
    // The marker is 0xFF followed by the bytes FE FF; without it the position goes back to start,
    // so ReadLength reads the prefix from its first byte.
    if (length == 0xFF && BytesLeft() >= 2 && static_cast<unsigned char>(bytes_[position_]) == 0xFE &&
        static_cast<unsigned char>(bytes_[position_ + 1]) == 0xFF) {
        wide = true;
        position_ += 2;
    } else {
        position_ = start;
    }
    if (!ReadLength(length))
        return {};
    // A wide length counts UTF-16 units of two bytes each.
    const uint64_t byteCount = wide ? length * 2 : length;
    // Testing length first keeps length * 2 from overflowing.
    if (length > BytesLeft() || byteCount > BytesLeft()) {
        Fail("text longer than the bytes left");
        return {};
    }
    const std::string_view raw = std::string_view(bytes_).substr(position_, static_cast<size_t>(byteCount));
    position_ += static_cast<size_t>(byteCount);
    return wide ? Utf16ToUtf8(raw) : EightBitToUtf8(raw);
}

int32_t ArchiveReader::ReadNumber()
{
    const std::string text = ReadText();
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The value is held at INT_MAX + 1, so "-2147483648" reads as INT_MIN while longer digit
        // strings still end at INT_MAX.
        if (value > static_cast<int64_t>(INT_MAX) + 1)
            value = static_cast<int64_t>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int32_t>(value);
}

size_t ArchiveReader::ReadCount(size_t minRecordBytes)
{
    const int32_t count = ReadNumber();
    if (!ok_ || count <= 0)
        return 0;
    const size_t perRecord = minRecordBytes == 0 ? 1 : minRecordBytes;
    // Dividing keeps the test from overflowing: 1000 records of 8 bytes with 100 bytes left gives
    // 100 / 8 = 12, so the reader fails.
    if (static_cast<size_t>(count) > BytesLeft() / perRecord) {
        Fail("count of " + std::to_string(count) + " records larger than the bytes left");
        return 0;
    }
    return static_cast<size_t>(count);
}
