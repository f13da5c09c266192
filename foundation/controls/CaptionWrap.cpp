/*
 * Greedy word wrap: the stream splits the text at whitespace, and each word joins the current line
 * while the measured joined text fits the width; otherwise the line is closed and the word starts
 * a new one.
 */
#include "CaptionWrap.h"

#include <sstream>

std::vector<std::string> WrapCaption(const std::string& text, int width,
                                     const std::function<int(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word;
    std::string line;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word is never measured on its own, so an over-wide word still opens a line; an empty
        // or blank text gives no lines.
        if (!line.empty() && measure(candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
