#pragma once
// IEC 61850-7-3 ctlModel codes: 0 status-only, 1 direct-with-normal-security,
// 2 sbo-with-normal-security, 3 direct-with-enhanced-security, 4 sbo-with-enhanced-security.
#include <string>

// The code of a ctlModel text (the name or its digit, exact); any other text gives 1.
int ParseCtlModel(const std::string& text);
