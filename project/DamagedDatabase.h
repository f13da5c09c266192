#pragma once
// A number of the project database outside the range its column allows. The record readers throw
// it while they read the row, so an operation stops before it writes anything; whoever started the
// operation tells the user once.
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

class DamagedDatabase : public std::runtime_error {
public:
    DamagedDatabase(const std::string& table, const std::string& row, const std::string& column,
                    const std::string& value, const std::string& allowed);

    // "The project database is damaged: <table> row '<row>' has <column> <value> (allowed <allowed>)."
    // followed by a blank and what did not happen ("Export Configuration was stopped.").
    std::string Message(const std::string& stopped) const;
    // That message in an error box.
    void Tell(const std::string& stopped) const;
};

// The numbers of one row, checked as its reader takes them. Each check returns the value or
// throws DamagedDatabase naming the table, the row and the column. A column the table does not have
// (no text) leaves its field at its initial value, 0 or empty; a NULL value is an empty text.
class CheckedRow {
public:
    using Text = std::optional<std::string>;

    CheckedRow(const char* table, std::string rowName) : table_(table), rowName_(std::move(rowName)) {}

    // The leading decimal number of the stored text (blanks, a sign, digits; 0 without digits).
    int Int(const char* column, const Text& text, long long min, long long max) const;
    // The same number, one of the values listed.
    int OneOf(const char* column, const Text& text, std::initializer_list<int> allowed) const;
    // A text of decimal digits alone, kept as stored.
    std::string Digits(const char* column, const Text& text, long long min, long long max) const;

    [[noreturn]] void Damaged(const char* column, const std::string& text, const std::string& allowed) const;

private:
    const char* table_;
    std::string rowName_;
};
