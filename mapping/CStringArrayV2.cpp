/*
 * Implements the index-based string list on a std::vector, plus a free trimming helper used
 * elsewhere for names.
 */
#include "CStringArrayV2.h"

int CStringArrayV2::Add(const std::string& text)
{
    items_.push_back(text);
    return GetSize() - 1;
}

void CStringArrayV2::SetAtGrow(int index, const std::string& text)
{
    if (index < 0)
        return;
    if (index >= GetSize())
        items_.resize(index + 1);
    items_[index] = text;
}

int CStringArrayV2::FindContaining(std::string text) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (items_[i].find(text) != std::string::npos)
            return i;
    return -1;
}

std::string Trimmed(const std::string& text, const char* blanks)
{
    const size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string::npos)
        return std::string();
    // E.g. Trimmed("  ab  ") gives "ab"; empty or all-blank text gives an empty string.
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}
