/*
 * Converts between Windows-1252 byte text and UTF-8, and checks UTF-8. Windows1252ToUtf8 maps each
 * byte through Windows1252CodePoint and AppendUtf8. EightBitToUtf8 first asks FindInvalidUtf8, so
 * valid input is returned as it is. Utf8Left and Utf8CodePoints walk text by its lead bytes
 * without fully validating it.
 */
#include "TextEncoding.h"

#include <cstring>

namespace {

// Indexed by byte minus 0x80 for bytes 0x80 to 0x9F; an entry equal to its own byte marks an
// unassigned byte.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

unsigned Windows1252CodePoint(unsigned char byte)
{
    // Bytes outside 0x80 to 0x9F keep their value, so 0xE9 becomes U+00E9.
    return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
}

bool IsUnassignedWindows1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 && Windows1252CodePoint(byte) == byte;
}

void AppendUtf8(std::string& out, uint32_t codePoint)
{
    // The caller passes a valid code point; nothing here rejects surrogates or values above
    // U+10FFFF. For example, U+20AC gives E2 82 AC.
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

size_t FindInvalidUtf8(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        // Runs of ASCII eight bytes at a time.
        while (i + 8 <= size) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= size)
            break;
        const unsigned lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        uint32_t codePoint;
        uint32_t lowest;
        // lowest is the smallest code point that needs this length, and the check below uses it to
        // reject overlong forms such as C0 80.
        if ((lead & 0xE0) == 0xC0)
            extra = 1, codePoint = lead & 0x1F, lowest = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2, codePoint = lead & 0x0F, lowest = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3, codePoint = lead & 0x07, lowest = 0x10000;
        else
            return i;
        // Fewer than `extra` bytes follow the lead: E2 as the second-to-last byte gives size - i =
        // 2, which is not greater than 2.
        if (size - i <= extra)
            return i;
        for (size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return i;
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // The offset returned is that of the lead byte, also when a later byte caused the failure;
        // ED A0 80 decodes to 0xD800 and is refused.
        if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return i;
        i += extra + 1;
    }
    return std::string_view::npos;
}

bool IsValidUtf8(std::string_view text)
{
    // Empty text is valid.
    return FindInvalidUtf8(text) == std::string_view::npos;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // The reserve guesses one extra output byte per eight input bytes.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes)
        AppendUtf8(out, Windows1252CodePoint(static_cast<unsigned char>(ch)));
    return out;
}

std::string EightBitToUtf8(std::string_view bytes)
{
    return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

std::string Utf8Left(std::string_view text, std::size_t chars)
{
    std::size_t count = 0;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Counting stops at the lead byte of the character after the last one wanted, so that
            // character's continuation bytes stay included. For "a\xC3\xA9b" with chars 2 the cut
            // is at 3, giving "aé"; chars 0 gives "".
            if (count == chars)
                break;
            ++count;
        }
    }
    return std::string(text.substr(0, i));
}

std::u32string Utf8CodePoints(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes from F0 up, including F8 to FF, are taken as four-byte leads; continuation bytes
        // and ASCII get 0.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // A lead whose sequence would run past the end is emitted as its own value.
        if (extra == 0 || i + extra >= text.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The mask 0x3F >> extra leaves 0x1F, 0x0F or 0x07 of the lead byte for two-, three- and
        // four-byte forms.
        char32_t cp = c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (t & 0x3F);
        }
        if (!ok) {
            // On a bad continuation only the lead byte is used up, so the following bytes are
            // examined again as new starts.
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}
