/*
 * Checks a candidate name in ASCII only: "_a1" passes, while "", "2a" and "a-b" fail.
 */
#include "LogixName.h"

#include <algorithm>

bool IsLogixName(const std::string& text)
{
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    return !text.empty() && letter(text[0])
           && std::all_of(text.begin(), text.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}
