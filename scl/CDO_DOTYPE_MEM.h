#pragma once
// One "DA" or "SDO" child of a DOType. An SDO keeps only its name and type.
#include "CSclObject.h"

#include <string>

class CDO_DOTYPE_MEM : public CSclObject {
public:
    std::string kind;  // "DA" or "SDO"
    std::string name;
    std::string bType;
    std::string type;
    std::string fc;
    std::string count;
    // -1 until the tree fill looks up the control model of a "CO" member.
    int controlModel = -1;
};
