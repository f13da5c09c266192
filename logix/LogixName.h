#pragma once
#include <string>

// A name the controller accepts for a type, member, tag or module: a letter or "_", then
// letters, digits and "_".
bool IsLogixName(const std::string& text);
