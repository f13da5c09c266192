#pragma once
// One GOOSE control block the module publishes (project database table "GooseOjbects").
#include <string>

struct _GOOSE_OBJECT_ROW {
    std::string gooseName;
    std::string description;
    std::string datasetName;
    std::string gooseId;
    std::string minTime;
    std::string maxTime;
    std::string configRev;
    std::string macAddress;
    std::string appId;
    std::string vlanPriority;
    std::string vlanId;
};
