/*
 * Compares two cells by their leading integers or by byte-wise strcmp. The result is normalised to
 * -1, 0 or 1, and its sign is flipped for descending order.
 */
#include "CGridColumnTraitText.h"

#include "TextNumbers.h"

#include <cstring>

int CGridColumnTraitText::CompareTexts(const std::string& left, const std::string& right, bool ascending) const
{
    if (numericSort_) {
        const int a = LeadingInt(left);
        const int b = LeadingInt(right);
        const int order = a < b ? -1 : a > b ? 1 : 0;
        return ascending ? order : -order;
    }
    const int order = std::strcmp(left.c_str(), right.c_str());
    const int sign = order < 0 ? -1 : order > 0 ? 1 : 0;
    return ascending ? sign : -sign;
}
