#pragma once
// The rules an IED's device name follows: the name of an IED placed on the network view and a
// name typed in the IED's properties.
#include <string>

namespace IedNameTexts {
inline constexpr const char* kNameTooLong =
    "The IED name is more than 40 characters in length. The IED name must be shortened as Rockwell AOI "
    "has a 40 character limit.";
inline constexpr const char* kNameNotLetter = "IED Name can only be start with an alphabet!.";
inline constexpr const char* kReservedName = "Invalid IED Name! IED Name cannot be NONE or TEMPLATE!";
inline constexpr const char* kInUse = "Warning: The device is already in use.";
}  // namespace IedNameTexts

inline constexpr std::size_t kMaxIedNameChars = 40;

// The box text refusing this name (length, first letter, reserved names); "" when acceptable.
// Whether another slot holds the name is the caller's check.
const char* IedNameRefusal(const std::string& name);
