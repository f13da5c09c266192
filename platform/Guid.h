#pragma once
// Stands in for CoCreateGuid + StringFromGUID2: a new random GUID as upper-case text of 36
// characters without braces (8-4-4-4-12 hexadecimal digits).
#include <string>

std::string NewGuidText();
