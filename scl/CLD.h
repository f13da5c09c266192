#pragma once
// A loaded logical device (an SCL "LDevice"): its name (the "inst") and its logical nodes by name.
#include "CLN.h"
#include "CSclObject.h"
#include "SclOwningMap.h"

#include <memory>
#include <string>

class CLD : public CSclObject {
public:
    explicit CLD(std::string name) : name_(std::move(name)) {}

    CLN* CreateLN(const std::string& lnName) { return lns_.Register(lnName, std::make_unique<CLN>(lnName)); }
    CLN* Lookup(const std::string& lnName) const { return lns_.Lookup(lnName); }
    size_t GetCount() const { return lns_.GetCount(); }

    const std::string& GetName() const { return name_; }

private:
    std::string name_;
    SclOwningMap<CLN> lns_;
};
