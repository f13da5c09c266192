#pragma once
// The project document's control-type map (key text -> control model code) as the IED loader
// uses it. The document provides it; ControlTypeMap is a plain implementation.
#include <string>

class IControlTypeMap {
public:
    virtual ~IControlTypeMap() = default;
    virtual void ClearControlTypes() = 0;
    // The value under a + "|" + b; an absent key is entered with 0 and 0 is returned.
    virtual int GetControlType(const std::string& a, const std::string& b) = 0;
    // The value under the key as decimal text; "0" when absent.
    virtual std::string GetControlTypeText(const std::string& key) const = 0;
    // Stores the value under the key ("ControlType4" ignores values of 0 and less).
    virtual void SetControlType(const std::string& key, int value) = 0;
};
