#pragma once
// A logical node (LN0 or LN) of a loaded logical device: its name (prefix + lnClass + inst) and
// its data objects in the order they were added.
#include "CSclObject.h"
#include "_DO_ENTRY.h"

#include <memory>
#include <string>
#include <vector>

class CLN : public CSclObject {
public:
    explicit CLN(std::string name) : name_(std::move(name)) {}

    _DO_ENTRY* AddDo(const std::string& doName)
    {
        dos_.push_back(std::make_unique<_DO_ENTRY>(doName));
        return dos_.back().get();
    }

    const std::string& GetName() const { return name_; }
    const std::vector<std::unique_ptr<_DO_ENTRY>>& GetDos() const { return dos_; }

private:
    std::string name_;
    std::vector<std::unique_ptr<_DO_ENTRY>> dos_;
};
