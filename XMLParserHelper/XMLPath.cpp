/*
 * Splits slash-separated text into path segments and compares or joins them; the segment vector is
 * the only state.
 */
#include "XMLPath.h"

void XMLPath::AddPath(const char* text)
{
    const char* p = text;
    // Runs of slashes are skipped, so "//a///b/" gives the segments a and b.
    while (*p) {
        while (*p == '/')
            ++p;
        const char* start = p;
        while (*p && *p != '/')
            ++p;
        if (p > start)
            segments_.emplace_back(start, p);
    }
}

void XMLPath::AddPaths(const char* base, const char* relative)
{
    AddPath(base);
    AddPath(relative);
}

bool XMLPath::Equals(const XMLPath& other) const
{
    if (segments_.size() != other.segments_.size())
        return false;
    // Sizes must match first; the segments are then compared from the last one back.
    for (std::size_t i = segments_.size(); i-- > 0;)
        if (segments_[i] != other.segments_[i])
            return false;
    return true;
}

void XMLPath::Pop()
{
    if (!segments_.empty())
        segments_.pop_back();
}

std::string XMLPath::ToString() const
{
    std::string text;
    for (const std::string& s : segments_) {
        if (!text.empty())
            text += '/';
        text += s;
    }
    return text;
}
