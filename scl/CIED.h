#pragma once
// An SCL "IED" element: its name, manufacturer, type and desc as written in the file.
#include "CSclObject.h"

#include <string>
#include <utility>

class CIED : public CSclObject {
public:
    CIED() = default;
    CIED(std::string name, std::string manufacturer, std::string type, std::string desc)
        : name(std::move(name)), manufacturer(std::move(manufacturer)), type(std::move(type)),
          desc(std::move(desc))
    {
    }

    std::string name;
    std::string manufacturer;
    std::string type;
    std::string desc;
};
