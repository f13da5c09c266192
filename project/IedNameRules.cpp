/*
 * Tests an IED device name against three rules and returns the text of the first rule it breaks,
 * or "" when it passes.
 */
#include "IedNameRules.h"

#include "TextEncoding.h"

#include <algorithm>

namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

const char* IedNameRefusal(const std::string& name)
{
    // The length is counted in UTF-8 code points rather than bytes, and is checked before the
    // letter and reserved-name rules.
    if (Utf8CodePoints(name).size() > kMaxIedNameChars)
        return IedNameTexts::kNameTooLong;
    if (name.empty() || !IsAsciiLetter(name.front()))
        return IedNameTexts::kNameNotLetter;
    const std::string upper = Upper(name);
    // The comparison ignores case, so "none" and "Template" are refused too.
    if (upper == "NONE" || upper == "TEMPLATE")
        return IedNameTexts::kReservedName;
    return "";
}
