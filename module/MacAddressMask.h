#pragma once
// The rules of the MAC address edit: the fixed multicast prefix "01-0C-CD-01-" and two groups of
// two upper-case hexadecimal digits, kept while the user types, deletes, cuts and pastes.
#include <string>

class MacAddressMask {
public:
    static constexpr const char* kMask = "01-0C-CD-01-##-##";
    static constexpr const char* kPrefix = "01-0C-CD-01-";

    struct State {
        std::string text;
        std::size_t start = 0;  // selection [start, end); the caret when equal
        std::size_t end = 0;
        bool operator==(const State&) const = default;
    };

    static bool IsMaskChar(char c);
    // A typed character; '\b' is Backspace.
    static State Type(State state, char c);
    // Cut and Delete of the selection (nothing goes to the clipboard).
    static State Clear(State state);
    static State Paste(State state, const std::string& clip);
    // The whole address as OK accepts it.
    static bool IsComplete(const std::string& text);
};
