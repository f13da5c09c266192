#pragma once
// The four fields of the IP-address control (CRetIPAddrCtrl) and their typing rules, without wx.
// Addresses are 32-bit values in host order: 192.168.0.1 is 0xC0A80001.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Strict dotted-quad text: four decimal fields of one to three digits, each at most 255.
std::optional<std::uint32_t> ParseDottedAddress(const std::string& text);
std::string FormatDottedAddress(std::uint32_t address);

class CIpAddressFields {
public:
    static constexpr int kFieldCount = 4;

    // What a character typed into a field does.
    enum class KeyAction {
        Insert,             // let it into the field
        InsertAndAdvance,   // let it in, then move to the next field (the field is full)
        Advance,            // move to the next field, the character itself is dropped
        Reject,
    };
    // before and after: the field's text on either side of its selection.
    static KeyAction TypedChar(char32_t ch, const std::string& before, const std::string& after);
    // A field's text as kept: "" for blank, else its decimal value cut to 255, no leading zeros.
    static std::string NormaliseField(const std::string& text);

    const std::string& Field(int index) const { return fields_.at(index); }
    // Stores the normalised text; false when the text held more than digits.
    bool SetField(int index, const std::string& text);

    // Number of non-blank fields; blank fields count as 0 in the address.
    int GetAddress(std::uint32_t& address) const;
    void SetAddress(std::uint32_t address);
    void Clear() { fields_ = {}; }
    bool IsBlank() const;

    // Dotted text, blank fields as 0.
    std::string GetText() const;
    // Takes a strict dotted text (an empty text clears); false and no change otherwise.
    bool SetText(const std::string& text);

private:
    std::array<std::string, kFieldCount> fields_;
};
