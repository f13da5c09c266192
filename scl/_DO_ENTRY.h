#pragma once
// A data object of a loaded logical node with its leaves in the order they were added.
#include "_DA_ENTRY.h"

#include <memory>
#include <string>
#include <vector>

struct _DO_ENTRY {
    explicit _DO_ENTRY(std::string name) : name(std::move(name)) {}

    _DA_ENTRY* AddDa(const std::string& domain, const std::string& referencePath, const std::string& fc,
                     const std::string& dottedName, const std::string& bType)
    {
        das.push_back(std::make_unique<_DA_ENTRY>(_DA_ENTRY{fc, bType, dottedName, referencePath, domain}));
        return das.back().get();
    }

    std::string name;
    std::vector<std::unique_ptr<_DA_ENTRY>> das;
};
