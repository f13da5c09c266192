#pragma once
// One data attribute leaf of a DO, as the tree fill reached it through the type templates.
#include <string>

struct _DA_ENTRY {
    std::string fc;
    std::string bType;
    std::string dottedName;     // path below the DO joined by "." (q, mag.f, sub.stVal)
    std::string referencePath;  // LN$FC$DO$...$leaf
    std::string domain;         // IED name followed directly by the LD name
};
