#pragma once
// One certificate (project database table "Security").
#include <string>

struct _SECURITY_ROW {
    std::string certificateName;
    std::string type;     // "SSLCert", "AuthCert" or "CACert"
    std::string subType;  // "CA", "PUBLIC" or "PRIVATE"
    std::string iedName;  // empty for the module's own certificates
};
