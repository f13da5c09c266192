#pragma once
// Text rules of the grid list and the dialog base (UTF-8).
#include <string>

// True when text begins with prefix, letter case ignored (ASCII and Latin-1 letters).
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix);
// A tool tip: at most 80 characters.
std::string CutToolTipText(const std::string& text);
// The prompt of a menu help string "prompt\ntip": the text before the first line feed; a
// string without a line feed has an empty prompt.
std::string PromptOfHelpString(const std::string& help);
