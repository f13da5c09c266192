#pragma once
// An ordered list of strings that can find the first element containing a text.
#include <string>
#include <vector>

// The text without the leading and trailing characters of blanks.
std::string Trimmed(const std::string& text, const char* blanks = " ");

class CStringArrayV2 {
public:
    int Add(const std::string& text);
    const std::string& GetAt(int index) const { return items_.at(index); }
    std::string& operator[](int index) { return items_.at(index); }
    const std::string& operator[](int index) const { return items_.at(index); }
    int GetSize() const { return static_cast<int>(items_.size()); }
    // Sets an element, growing the list with empty strings as needed.
    void SetAtGrow(int index, const std::string& text);
    void RemoveAll() { items_.clear(); }

    // Index of the first element that contains text (case-sensitive, anywhere); -1 when none.
    int FindContaining(std::string text) const;

private:
    std::vector<std::string> items_;
};
