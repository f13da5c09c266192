#pragma once
// A "BDA" of a DAType: name, bType and the DAType id of a structure ("" when absent).
#include "CSclObject.h"

#include <string>
#include <utility>

class CDAType_BDA : public CSclObject {
public:
    CDAType_BDA(std::string name, std::string bType, std::string type)
        : name(std::move(name)), bType(std::move(bType)), type(std::move(type))
    {
    }

    std::string name;
    std::string bType;
    std::string type;
};
