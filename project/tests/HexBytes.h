/*
 * Converts between byte strings and space-separated lowercase hex for the test fixtures, so
 * archive bytes can be written and compared as readable text.
 */
#pragma once
// Hex fixtures for the archive tests: "ff 01 0a" <-> bytes.
#include <string>
#include <string_view>

inline std::string HexToBytes(std::string_view hex)
{
    std::string bytes;
    int high = -1;
    for (char c : hex) {
        const int v = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        // Spaces and any other non-hex characters are skipped, and a trailing unpaired digit is
        // dropped.
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return bytes;
}

inline std::string BytesToHex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (char c : bytes) {
        if (!hex.empty())
            hex.push_back(' ');
        // The byte is cast to unsigned first, so bytes from 0x80 up give the digits 8 to f instead
        // of a negative index.
        hex.push_back(digits[static_cast<unsigned char>(c) >> 4]);
        hex.push_back(digits[static_cast<unsigned char>(c) & 15]);
    }
    return hex;
}
