#pragma once
// One logical-device name of an IED (project database table "LDNAME").
#include <string>

struct _LDNAME_ROW {
    std::string iedName;
    std::string ldInst;
    std::string ldName;
};
