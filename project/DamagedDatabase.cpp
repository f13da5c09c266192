/*
 * Builds the message of DamagedDatabase and carries out CheckedRow's column checks that throw it.
 * A row reader calls Int, OneOf or Digits for each column. A column with no text gives 0 or an
 * empty string without any check. A value outside its range goes through Damaged, which throws the
 * exception with the table, the row name, the column, the stored text and the allowed values.
 * Whoever catches it adds what was stopped through Message, or shows the result with Tell.
 */
#include "DamagedDatabase.h"

#include "TextNumbers.h"
#include "UiServices.h"

#include <algorithm>

namespace {

// A stored text as a message shows it: control characters as '?', a long text cut.
std::string Shown(const std::string& text, std::size_t most)
{
    // The text is cut before characters are replaced, so 70 characters with most = 64 show as 64
    // characters plus "...". Bytes below 0x20 and 0x7f appear as '?', so a stored newline or tab
    // does not reach the message.
    std::string shown = text.size() > most ? text.substr(0, most) + "..." : text;
    std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    return shown;
}

// Gives, for example, Range(0, 255) = "0 to 255", which becomes the "(allowed ...)" part.
std::string Range(long long min, long long max)
{
    return std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

// An empty value reads "has an empty Type" instead of a column name followed by nothing. For
// example, TAGs, row "X", Type, "9", "0 to 3" gives "The project database is damaged: TAGs row 'X'
// has Type 9 (allowed 0 to 3)."
DamagedDatabase::DamagedDatabase(const std::string& table, const std::string& row, const std::string& column,
                                 const std::string& value, const std::string& allowed)
    : std::runtime_error("The project database is damaged: " + table + " row '" + Shown(row, 64) + "' has " +
                         (value.empty() ? "an empty " + column : column + " " + Shown(value, 32)) + " (allowed " +
                         allowed + ").")
{
}

std::string DamagedDatabase::Message(const std::string& stopped) const
{
    return std::string(what()) + " " + stopped;
}

void DamagedDatabase::Tell(const std::string& stopped) const
{
    ShowMessage(Message(stopped), MsgButtons::Ok, MsgIcon::Error);
}

int CheckedRow::Int(const char* column, const Text& text, long long min, long long max) const
{
    // A missing column returns 0 without checking, even when 0 lies outside min..max.
    if (!text)
        return 0;
    const long long value = LeadingInt64(*text);
    if (value < min || value > max)
        Damaged(column, *text, Range(min, max));
    // The cast keeps the value only when the caller's min and max fit in an int.
    return static_cast<int>(value);
}

int CheckedRow::OneOf(const char* column, const Text& text, std::initializer_list<int> allowed) const
{
    if (!text)
        return 0;
    const long long value = LeadingInt64(*text);
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
        std::string list;
        std::size_t i = 0;
        // The separator is chosen after i is incremented. For {1, 2, 4} this gives "1", then ",
        // 2", then " or 4" (i reaches 3 == size), so the result is "1, 2 or 4". For {0, 1} it
        // gives "0 or 1".
        for (int a : allowed)
            list += (i++ == 0 ? "" : i == allowed.size() ? " or " : ", ") + std::to_string(a);
        Damaged(column, *text, list);
    }
    return static_cast<int>(value);
}

std::string CheckedRow::Digits(const char* column, const Text& text, long long min, long long max) const
{
    if (!text)
        return {};
    // At most 18 digits keeps std::stoll below the long long limit. An empty text, a sign or a
    // blank fails here and sets value to -1.
    const bool digits = !text->empty() && text->size() <= 18 &&
                        std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
    const long long value = digits ? std::stoll(*text) : -1;
    if (!digits || value < min || value > max)
        Damaged(column, *text, Range(min, max));
    // The stored text is returned rather than the number, so "007" checked against 0 to 10 comes
    // back as "007".
    return *text;
}

void CheckedRow::Damaged(const char* column, const std::string& text, const std::string& allowed) const
{
    throw DamagedDatabase(table_, rowName_, column, text, allowed);
}
