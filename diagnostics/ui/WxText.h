/*
 * Converts between wxString and std::string, treating every std::string as UTF-8 in both
 * directions.
 */
#pragma once
// UTF-8 std::string <-> wxString.
#include <string>
#include <wx/string.h>

inline wxString WxStr(const std::string& s)
{
    return wxString::FromUTF8(s.data(), s.size());
}

inline std::string StdStr(const wxString& s)
{
    return std::string(s.utf8_str());
}
