#pragma once
// One export entry "tag*type*size" of the Logix export, cut at the "$" of its tag name.
#include <string>

struct L5xDataItem {
    std::string Ied;        // up to the first "$"
    std::string Ld;         // the logical device; its first 10 characters when it has more than 20
    std::string Ln;
    std::string FcDo;       // functional constraint "$" data object
    std::string Rest;       // "$" and the data attribute parts
    std::string LogixType;
    int Size = 0;
    std::string Root;       // type entries: the group or IED name; empty for instance entries
};
