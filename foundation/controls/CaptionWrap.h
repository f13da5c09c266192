#pragma once
// Word break of a caption into lines that fit a width (as centred text with word break draws it).
#include <functional>
#include <string>
#include <vector>

// Splits at blanks; a single word wider than the width keeps a line of its own.
std::vector<std::string> WrapCaption(const std::string& text, int width,
                                     const std::function<int(const std::string&)>& measure);
