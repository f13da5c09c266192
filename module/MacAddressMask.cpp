/*
 * Applies the fixed mask to every edit as a pure function: each call takes the text and selection
 * and returns the new ones. Digits are written in place over the hash positions 12, 13, 15 and 16
 * of the 17-character mask, and the literals are filled in as the caret passes them. No call
 * lengthens the text beyond kLength.
 */
#include "MacAddressMask.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

const std::size_t kLength = std::strlen(MacAddressMask::kMask);

char Upper(char c)
{
    // The byte goes through unsigned char, as toupper requires for values above 127.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool IsHash(std::size_t position)
{
    return position < kLength && MacAddressMask::kMask[position] == '#';
}

void WriteAt(std::string& text, std::size_t position, char c)
{
    // Callers keep position at most text.size(), so the append lands exactly at position.
    if (position < text.size())
        text[position] = c;
    else
        text.push_back(c);
}

// Zeros at the positions of [start, end) the mask leaves open, its literals elsewhere; removed
// when the range runs to the end of the text.
void Blank(std::string& text, std::size_t start, std::size_t end)
{
    // Example: clearing 15..17 of '01-0C-CD-01-AB-CD' truncates it to '01-0C-CD-01-AB-', while
    // clearing 12..14 gives '01-0C-CD-01-00-CD'.
    if (end >= text.size()) {
        text.erase(std::min(start, text.size()));
        return;
    }
    for (std::size_t p = start; p < end; ++p)
        text[p] = IsHash(p) ? '0' : p < kLength ? MacAddressMask::kMask[p] : text[p];
}

}  // namespace

bool MacAddressMask::IsMaskChar(char c)
{
    const char u = Upper(c);
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F');
}

MacAddressMask::State MacAddressMask::Type(State state, char c)
{
    std::string& text = state.text;
    std::size_t s = std::min(state.start, text.size());
    std::size_t e = std::clamp(state.end, s, text.size());
    if (c == '\b') {
        // Backspace at a caret takes the character before it. A deletion reaching the end shortens
        // the text; elsewhere digits become '0' and literals stay.
        if (s == e && s > 0)
            --s;
        if (e == text.size())
            text.erase(s);
        else
            for (std::size_t p = s; p < e; ++p)
                if (IsHash(p))
                    text[p] = '0';
    } else if (IsMaskChar(c)) {
        // Example: at caret 14 of '01-0C-CD-01-AB', a typed 'c' writes the '-' and then 'C',
        // leaving the caret at 16. Where the next position is also a literal, the digit itself is
        // dropped.
        if (s < kLength && !IsHash(s)) {
            WriteAt(text, s, kMask[s]);
            ++s;
        }
        if (IsHash(s)) {
            WriteAt(text, s, Upper(c));
            ++s;
        }
    } else if (s < kLength && !IsHash(s) && c == kMask[s]) {
        WriteAt(text, s, c);
        ++s;
    }
    state.start = state.end = s;
    return state;
}

MacAddressMask::State MacAddressMask::Clear(State state)
{
    const std::size_t s = std::min(state.start, state.text.size());
    const std::size_t e = std::clamp(state.end, s, state.text.size());
    if (s != e)
        Blank(state.text, s, e);
    state.start = s;
    state.end = std::min(e, state.text.size());
    return state;
}

MacAddressMask::State MacAddressMask::Paste(State state, const std::string& clip)
{
    std::string& text = state.text;
    const std::size_t s = std::min(state.start, text.size());
    const std::size_t e = std::clamp(state.end, s, text.size());
    const bool selection = s != e;
    // Without a selection, a paste fills only the room left up to 17 characters, so a caret paste
    // into a full text writes nothing. Each clip character uses up one position, and literal
    // positions discard theirs.
    const std::size_t stop = selection ? e : s + (kLength > text.size() ? kLength - text.size() : 0);
    std::size_t p = s;
    for (; p < stop && p < kLength && p - s < clip.size(); ++p) {
        const char c = clip[p - s];
        WriteAt(text, p, IsHash(p) ? (IsMaskChar(c) ? Upper(c) : '0') : kMask[p]);
    }
    if (selection) {
        state.start = s;
        state.end = e;
    } else {
        state.start = state.end = p;
    }
    return state;
}

bool MacAddressMask::IsComplete(const std::string& text)
{
    if (text.size() != kLength)
        return false;
    for (std::size_t p = 0; p < kLength; ++p) {
        const bool hexDigit = (text[p] >= '0' && text[p] <= '9') || (text[p] >= 'A' && text[p] <= 'F');
        // Only upper-case hex digits pass, so lower-case input must come through Upper.
        if (IsHash(p) ? !hexDigit : text[p] != kMask[p])
            return false;
    }
    return true;
}
