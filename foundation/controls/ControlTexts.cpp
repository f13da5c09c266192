/*
 * Text helpers for the grid list and the dialogs: case-blind prefix matching on code points,
 * cutting tool tips to length and taking the prompt from a menu help string.
 */
#include "ControlTexts.h"

#include "TextEncoding.h"

namespace {
char32_t FoldCase(char32_t c)
{
    // Only ASCII capitals and the Latin-1 capital range are folded, each by adding 32, and 0xD7 is
    // left as it is; all other characters compare exactly.
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    return c;
}
} // namespace

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    const std::u32string t = Utf8CodePoints(text);
    const std::u32string p = Utf8CodePoints(prefix);
    // Comparing decoded code points keeps a multi-byte character from matching part of another.
    if (t.size() < p.size())
        return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (FoldCase(t[i]) != FoldCase(p[i]))
            return false;
    }
    return true;
}

std::string CutToolTipText(const std::string& text)
{
    return Utf8Left(text, 80);
}

std::string PromptOfHelpString(const std::string& help)
{
    const auto lineFeed = help.find('\n');
    return lineFeed == std::string::npos ? std::string() : help.substr(0, lineFeed);
}
