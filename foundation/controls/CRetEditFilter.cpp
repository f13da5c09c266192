/*
 * Decides whether a typed character or a pasted text may enter the filtered edit control.
 * ActiveMode picks one mode from the three flags by precedence, and CharFits checks single
 * characters against that mode. In hexadecimal mode the text that would result is also checked
 * with IsHexTextPrefix, so the field only ever holds a beginning of "0x" followed by hexadecimal
 * digits.
 */
#include "CRetEditFilter.h"

namespace {
constexpr char32_t kBackspace = 8;

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char32_t c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
} // namespace

CRetEditFilter::Mode CRetEditFilter::ActiveMode() const
{
    if (numeric_)
        return Mode::Numeric;
    if (hexadecimal_)
        return Mode::Hexadecimal;
    if (identifier_)
        return Mode::Identifier;
    return Mode::None;
}

bool CRetEditFilter::CharFits(Mode mode, char32_t ch) const
{
    switch (mode) {
    case Mode::None:
        return true;
    case Mode::Numeric:
        return IsDigit(ch);
    case Mode::Hexadecimal:
        // An x is allowed anywhere here; its position is enforced afterwards by the prefix check
        // on the whole text.
        return IsHexDigit(ch) || ch == 'x' || ch == 'X';
    case Mode::Identifier:
        return IsAsciiLetter(ch) || IsDigit(ch) || ch == '_';
    }
    return false;
}

// Accepts every text that can still grow into a complete one: "", "0", "0x" and "0x1F" pass, while
// "1" and "0y" fail.
bool CRetEditFilter::IsHexTextPrefix(const std::string& text)
{
    if (text.empty())
        return true;
    if (text[0] != '0')
        return false;
    if (text.size() == 1)
        return true;
    if (text[1] != 'x' && text[1] != 'X')
        return false;
    for (std::size_t i = 2; i < text.size(); ++i)
        if (!IsHexDigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

bool CRetEditFilter::IsCompleteHexText(const std::string& text)
{
    // More than two characters means at least one digit follows "0x".
    return text.size() > 2 && IsHexTextPrefix(text);
}

bool CRetEditFilter::AcceptsTyped(char32_t ch, const std::string& before, const std::string& after) const
{
    const Mode mode = ActiveMode();
    // Backspace is let through before CharFits, because control characters fail every filtered
    // mode.
    if (mode == Mode::None || ch == kBackspace)
        return true;
    if (!CharFits(mode, ch))
        return false;
    // Typing x into an empty field gives "x" and is refused, since the text must start with 0; the
    // cast to char loses nothing because CharFits has already limited ch to ASCII.
    if (mode == Mode::Hexadecimal)
        return IsHexTextPrefix(before + static_cast<char>(ch) + after);
    return true;
}

bool CRetEditFilter::AcceptsPasted(const std::string& pasted, const std::string& before,
                                   const std::string& after) const
{
    const Mode mode = ActiveMode();
    if (mode == Mode::None)
        return true;
    // Bytes from 0x80 upward belong to multi-byte UTF-8 characters, which no filtered mode
    // accepts.
    for (unsigned char c : pasted)
        if (c >= 0x80 || !CharFits(mode, c))
            return false;
    if (mode == Mode::Hexadecimal)
        return IsHexTextPrefix(before + pasted + after);
    return true;
}
