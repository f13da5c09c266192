/*
 * Implements IControlTypeMap over an ordered std::map, so Values() lists keys in sorted order. It
 * keeps no link to a project document, unlike DocumentControlTypes.
 */
#pragma once
// A control-type map held in memory.
#include "IControlTypeMap.h"

#include <map>

class ControlTypeMap : public IControlTypeMap {
public:
    void ClearControlTypes() override { values_.clear(); }
    int GetControlType(const std::string& a, const std::string& b) override;
    std::string GetControlTypeText(const std::string& key) const override;
    void SetControlType(const std::string& key, int value) override;

    // Read-only view of every stored key, including those GetControlType inserted with 0.
    const std::map<std::string, int>& Values() const { return values_; }

private:
    std::map<std::string, int> values_;
};
