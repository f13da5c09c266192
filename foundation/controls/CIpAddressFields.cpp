/*
 * Parses and formats dotted address text, and keeps the four field texts of the address control
 * with the rules for typing into them. SetField stores each field already normalised, so
 * GetAddress can turn every non-blank field straight into its byte with stoi. SetAddress and
 * SetText fill all four fields from a 32-bit value, most significant byte first, and GetText turns
 * the fields back into dotted text.
 */
#include "CIpAddressFields.h"

namespace {
bool AllDigits(const std::string& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}
} // namespace

std::optional<std::uint32_t> ParseDottedAddress(const std::string& text)
{
    std::uint32_t address = 0;
    std::size_t pos = 0;
    for (int field = 0; field < CIpAddressFields::kFieldCount; ++field) {
        if (field > 0) {
            if (pos >= text.size() || text[pos] != '.')
                return std::nullopt;
            ++pos;
        }
        std::size_t end = pos;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        // An empty field ("1..2.3") or more than three digits ("1000") fails; the three-digit cap
        // also keeps stoi far from overflow.
        if (end == pos || end - pos > 3)
            return std::nullopt;
        const int value = std::stoi(text.substr(pos, end - pos));
        if (value > 255)
            return std::nullopt;
        address = (address << 8) | static_cast<std::uint32_t>(value);
        pos = end;
    }
    // Anything after the fourth field, such as "1.2.3.4.5" or a trailing blank, fails.
    if (pos != text.size())
        return std::nullopt;
    return address;
}

std::string FormatDottedAddress(std::uint32_t address)
{
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

CIpAddressFields::KeyAction CIpAddressFields::TypedChar(char32_t ch, const std::string& before,
                                                        const std::string& after)
{
    if (ch == 8)
        return KeyAction::Insert;
    // A separator in a field that is still empty is refused, so a field can never be skipped while
    // blank.
    if (ch == '.' || ch == ' ')
        return before.empty() && after.empty() ? KeyAction::Reject : KeyAction::Advance;
    if (ch < '0' || ch > '9')
        return KeyAction::Reject;
    // This is the field's length once the character replaces the selection: before "12", after ""
    // gives 3 and advances; before "1", after "2" also gives 3 but only inserts, because the caret
    // is not at the end.
    const std::size_t length = before.size() + 1 + after.size();
    if (length > 3)
        return KeyAction::Reject;
    return length == 3 && after.empty() ? KeyAction::InsertAndAdvance : KeyAction::Insert;
}

std::string CIpAddressFields::NormaliseField(const std::string& text)
{
    if (text.empty() || !AllDigits(text))
        return {};
    // Leading zeros are dropped; "000" becomes "0". More than three significant digits become
    // "255" without calling stoi, so long digit runs cannot overflow it.
    std::size_t first = text.find_first_not_of('0');
    if (first == std::string::npos)
        return "0";
    if (text.size() - first > 3)
        return "255";
    const int value = std::stoi(text.substr(first));
    return std::to_string(value > 255 ? 255 : value);
}

bool CIpAddressFields::SetField(int index, const std::string& text)
{
    if (!AllDigits(text))
        return false;
    // at() throws std::out_of_range for an index outside 0 to 3; an empty text passes AllDigits
    // and leaves the field blank.
    fields_.at(index) = NormaliseField(text);
    return true;
}

int CIpAddressFields::GetAddress(std::uint32_t& address) const
{
    address = 0;
    int filled = 0;
    for (const auto& field : fields_) {
        // The shift is done for blank fields too, so every field keeps its byte position: fields
        // "10", "", "", "1" give 0x0A000001 and a count of 2.
        address <<= 8;
        if (!field.empty()) {
            address |= static_cast<std::uint32_t>(std::stoi(field));
            ++filled;
        }
    }
    return filled;
}

void CIpAddressFields::SetAddress(std::uint32_t address)
{
    for (int i = 0; i < kFieldCount; ++i)
        fields_[i] = std::to_string((address >> (8 * (kFieldCount - 1 - i))) & 0xFF);
}

bool CIpAddressFields::IsBlank() const
{
    for (const auto& field : fields_)
        if (!field.empty())
            return false;
    return true;
}

std::string CIpAddressFields::GetText() const
{
    std::uint32_t address = 0;
    // The count of filled fields is not needed here, because blank fields already read as 0.
    GetAddress(address);
    return FormatDottedAddress(address);
}

bool CIpAddressFields::SetText(const std::string& text)
{
    if (text.empty()) {
        Clear();
        return true;
    }
    const auto address = ParseDottedAddress(text);
    if (!address)
        return false;
    SetAddress(*address);
    return true;
}
