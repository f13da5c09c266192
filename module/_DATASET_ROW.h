#pragma once
// One dataset the module publishes (project database table "Dataset").
#include <string>

struct _DATASET_ROW {
    std::string name;
    int fcdaObjectCount = 0;
    int byteCount = 0;
    std::string description;
};
