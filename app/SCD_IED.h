#pragma once
// An IED as the project tree lists it. The access point is shared, not owned: the tree keeps
// the access points it read alive as long as itself.
#include "CConnectedAP.h"

#include <string>

struct SCD_IED {
    std::string sclFilePath;
    std::string iedName;
    const CConnectedAP* accessPoint = nullptr;
    bool inGroup = false;
    std::string group;
};
