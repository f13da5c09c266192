#pragma once
// Character rules of the edit control that swallows Enter (CRetEdit), without wx.
//   numeric:      digits only
//   hexadecimal:  "0x" followed by hexadecimal digits
//   identifier:   ASCII letters, digits and "_"
// Numeric takes precedence over hexadecimal, hexadecimal over identifier. Backspace always
// passes in a filtered mode; every other control character (Ctrl+C, Ctrl+V, ...) is dropped.
// Without a mode every character passes.
#include <string>

class CRetEditFilter {
public:
    void SetNumeric(bool on) { numeric_ = on; }
    void SetIdentifier(bool on) { identifier_ = on; }
    void SetHexadecimal(bool on) { hexadecimal_ = on; }
    bool IsNumeric() const { return numeric_; }
    bool IsIdentifier() const { return identifier_; }
    bool IsHexadecimal() const { return hexadecimal_; }
    bool IsFiltering() const { return numeric_ || identifier_ || hexadecimal_; }

    // A typed character that would replace the selection: before and after are the texts on
    // either side of the selection (UTF-8).
    bool AcceptsTyped(char32_t ch, const std::string& before, const std::string& after) const;
    // Pasted text replacing the selection: accepted when every character would be accepted as
    // typed and, in hexadecimal mode, the result is still a hexadecimal text in the making.
    bool AcceptsPasted(const std::string& pasted, const std::string& before, const std::string& after) const;

    // A complete hexadecimal text: "0x" and at least one hexadecimal digit.
    static bool IsCompleteHexText(const std::string& text);

private:
    enum class Mode { None, Numeric, Hexadecimal, Identifier };
    Mode ActiveMode() const;
    bool CharFits(Mode mode, char32_t ch) const;
    static bool IsHexTextPrefix(const std::string& text);

    bool numeric_ = false;
    bool identifier_ = false;
    bool hexadecimal_ = false;
};
