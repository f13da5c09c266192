/*
 * Reads a leading integer with saturation. LeadingInt64 builds the magnitude as unsigned, clamps
 * it to one more than LLONG_MAX, and applies the sign at the end. LeadingInt narrows that result
 * to int by clamping.
 */
#include "TextNumbers.h"

#include <cctype>
#include <climits>

long long LeadingInt64(const std::string& text)
{
    size_t i = 0;
    // isspace also skips tabs and line feeds.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulated as a magnitude so that the most negative value is reachable.
    constexpr unsigned long long limit = static_cast<unsigned long long>(LLONG_MAX) + 1;
    unsigned long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // At 922337203685477581 or more, a tenfold step would pass the limit, so the value jumps
        // to it; below that, for example 922337203685477580 * 10 + 9, the result can exceed the
        // limit by at most one, and the next line clamps it.
        value = value >= limit / 10 + 1 ? limit : value * 10 + static_cast<unsigned>(text[i] - '0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        return value == limit ? LLONG_MIN : -static_cast<long long>(value);
    return value >= limit ? LLONG_MAX : static_cast<long long>(value);
}

int LeadingInt(const std::string& text)
{
    long long value = LeadingInt64(text);
    // For example, "3000000000" gives INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
