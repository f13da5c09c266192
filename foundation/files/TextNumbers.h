#pragma once
// Reading numbers from text the way the C library's atoi does, without its overflow.
#include <string>

// Leading blanks skipped, an optional sign, then the leading digits; 0 when there are none.
// Values beyond the int range are clamped.
int LeadingInt(const std::string& text);
// The same reading as a 64-bit value, clamped to its range.
long long LeadingInt64(const std::string& text);
