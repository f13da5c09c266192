#pragma once
// A DO declaration of an LNodeType: its name and the id of its DOType.
#include "CSclObject.h"

#include <string>
#include <utility>

class CLNodeTypeDO : public CSclObject {
public:
    CLNodeTypeDO(std::string name, std::string type) : name(std::move(name)), type(std::move(type)) {}

    std::string name;
    std::string type;
};
