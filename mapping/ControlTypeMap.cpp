/*
 * Keeps the control types in a std::map. GetControlType uses operator[], so a missing a|b key is
 * inserted with 0, while GetControlTypeText only looks the key up.
 */
#include "ControlTypeMap.h"

int ControlTypeMap::GetControlType(const std::string& a, const std::string& b)
{
    return values_[a + "|" + b];
}

std::string ControlTypeMap::GetControlTypeText(const std::string& key) const
{
    auto found = values_.find(key);
    return found == values_.end() ? "0" : std::to_string(found->second);
}

void ControlTypeMap::SetControlType(const std::string& key, int value)
{
    if (key == "ControlType4" && value <= 0)
        return;
    values_[key] = value;
}
