#pragma once
// One row of the project database table "TAGs" as its readers hold it.
#include <string>

struct _TAG_ROW {
    std::string groupName;
    bool isInGroup = false;
    std::string mmsPath;
    std::string tagName;
    std::string iedName;
    std::string dataType;
    std::string doType;
    std::string ctrlModel;
    std::string nonIndexReportName;
    int sizeInBytes = 0;
    int isParent = 0;
    int isCmdTag = 0;
};
