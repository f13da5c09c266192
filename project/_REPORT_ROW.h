#pragma once
// One subscribed report entry of the project database table "REPORTS".
#include <string>

struct _REPORT_ROW {
    std::string groupName;
    bool isInGroup = false;
    std::string iedName;
    std::string tagName;
    std::string dataType;
    std::string doType;
    std::string domName;
    std::string dataPath;
    std::string rptName;
    std::string rptId;
    std::string dynAttribute;
    std::string nonIndexReportName;
    int enable = 0;
    int intPd = 0;
    int confRev = 0;  // the decimal number at the start of the stored text
    int buffered = 0;
    int bufferedReport = 0;
    int trgOpDchg = 0;
    int trgOpQchg = 0;
    int trgOpDupd = 0;
    int trgOpIntPd = 0;
    int trgOpGi = 0;
};
