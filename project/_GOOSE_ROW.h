#pragma once
// One subscribed GOOSE entry of the project database table "GOOSE".
#include <string>

struct _GOOSE_ROW {
    std::string groupName;
    bool isInGroup = false;
    std::string iedName;
    std::string tagName;
    std::string dataType;
    std::string doType;
    std::string datasetRef;
    std::string rptId;
    std::string gcRef;
    std::string appId;
    std::string mcMacAdd;
    std::string confRev;
    std::string enable;
    std::string gooseFullName;  // the subscribed block's full name; empty where the export reads the table
};
