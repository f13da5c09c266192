/*
 * Reads values from a byte buffer: little-endian integers, flags, length-prefixed texts converted
 * to UTF-8, and numbers and counts stored as text. Each read goes through Take, which advances
 * position_. On the first shortage or bad value, Fail records the reason and byte offset and
 * clears ok_. From then on, reads return zero or empty, so a caller can read a whole record and
 * check once.
 */
#include "ArchiveReader.h"

#include <climits>

namespace {

void AppendUtf8(std::string& out, uint32_t codePoint)
{
    // Encodes one code point in one to four bytes, e.g. 0xE9 gives C3 A9; the callers here pass no
    // value above 0x10FFFF.
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra;
        uint32_t codePoint;
        uint32_t lowest;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, codePoint = lead & 0x1F, lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, codePoint = lead & 0x0F, lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, codePoint = lead & 0x07, lowest = 0x10000;
        } else {
            return false;
        }
        if (text.size() - i <= extra)
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // lowest rejects overlong forms, e.g. C0 80 decodes to 0, which is below 0x80; surrogates
        // and values past 0x10FFFF are refused too.
        if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Windows-1252 0x80 to 0x9F; the five unassigned bytes stay the C1 controls of the same value.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::string Utf16ToUtf8(std::string_view bytes)
{
    std::string out;
    const size_t count = bytes.size() / 2;
    // Units are little-endian; halving the count drops an odd last byte.
    auto unit = [&](size_t k) {
        return static_cast<uint32_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    for (size_t k = 0; k < count; ++k) {
        uint32_t c = unit(k);
        // A high surrogate followed by a low one is joined, e.g. D83D DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600; an unpaired surrogate becomes U+FFFD.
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
    // Text that is already valid UTF-8 is kept. Otherwise each byte is taken as Windows-1252: 0x80
    // to 0x9F come from the table, and every other byte becomes the code point of the same value.
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : b);
    }
    return out;
}

void ArchiveReader::Fail(const std::string& reason)
{
    // Only the first failure is kept; its offset is position_, which the failing read has not
    // advanced.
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
    // The 32 bits are reinterpreted as signed, so FF FF FF FF reads -1.
    return Take(4, value) ? static_cast<int32_t>(static_cast<uint32_t>(value)) : 0;
}

bool ArchiveReader::ReadFlag()
{
    uint64_t value;
    return Take(1, value) && value != 0;
}

bool ArchiveReader::ReadLength(uint64_t& length)
{
    // The prefix grows in steps. A first byte below 0xFF is the length; 0xFF moves to 2 bytes,
    // 0xFFFF to 4 bytes and 0xFFFFFFFF to 8 bytes. E.g. FF 2C 01 gives 300.
    if (!Take(1, length))
        return false;
    if (length < 0xFF)
        return true;
    if (!Take(2, length))
        return false;
    if (length < 0xFFFE)
        return true;
    // 0xFFFE is the wide-text marker, which ReadText consumes before calling here.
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
    // FF FE FF at the start marks UTF-16 text whose length prefix follows; otherwise the position
    // goes back so ReadLength reads the whole prefix. E.g. FF FE FF 03 means three units, six
    // bytes.
    if (length == 0xFF && BytesLeft() >= 2 && static_cast<unsigned char>(bytes_[position_]) == 0xFE &&
        static_cast<unsigned char>(bytes_[position_ + 1]) == 0xFF) {
        wide = true;
        position_ += 2;
    } else {
        position_ = start;
    }
    if (!ReadLength(length))
        return {};
    const uint64_t byteCount = wide ? length * 2 : length;
    // length is checked first, so a huge length whose doubling wraps cannot pass.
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
    // Leading white space, an optional sign, then digits up to the first non-digit; "abc" or an
    // empty text gives 0.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 keeps the int64 sum from overflowing and still lets "-2147483648"
        // reach INT_MIN, while a positive capped value ends as INT_MAX.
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
    // Zero, a negative count or an earlier failure yields 0.
    if (!ok_ || count <= 0)
        return 0;
    const size_t perRecord = minRecordBytes == 0 ? 1 : minRecordBytes;
    // Each record needs at least minRecordBytes, so 1000 records of 4 bytes with 100 bytes left
    // fail, since 1000 > 25; a minimum of 0 counts as 1.
    if (static_cast<size_t>(count) > BytesLeft() / perRecord) {
        Fail("count of " + std::to_string(count) + " records larger than the bytes left");
        return 0;
    }
    return static_cast<size_t>(count);
}
