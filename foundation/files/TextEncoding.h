#pragma once
// UTF-8 and Windows-1252: text is UTF-8 inside the program; 8-bit text from old files is taken as
// Windows-1252 where it is not valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The Unicode code point of a Windows-1252 byte; the five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stay the C1 controls of the same value.
unsigned Windows1252CodePoint(unsigned char byte);
// True for the five unassigned bytes.
bool IsUnassignedWindows1252(unsigned char byte);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, uint32_t codePoint);
// Well-formed UTF-8: shortest forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// Offset of the first byte that is not part of well-formed UTF-8; npos when there is none.
size_t FindInvalidUtf8(std::string_view text);
// Every byte taken as Windows-1252.
std::string Windows1252ToUtf8(std::string_view bytes);
// Valid UTF-8 is kept; any other byte string is taken as Windows-1252.
std::string EightBitToUtf8(std::string_view bytes);
// The first `chars` characters of UTF-8 text; a multi-byte character is never split.
std::string Utf8Left(std::string_view text, std::size_t chars);
// The code points of UTF-8 text (a stray byte counts as one code point of its value).
std::u32string Utf8CodePoints(std::string_view text);
