#pragma once
// One IEC 61850 item of an IED as chosen for mapping. Filled in with the project archive.
#include <string>

class MappedItem {
public:
    std::string dataPath;
};
