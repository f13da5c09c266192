#pragma once
// The "Security (IEC 61850)" page of the module Properties dialog.
#include "CertificatePagePanel.h"

class CAopSecurity61850 : public CertificatePagePanel {
public:
    using CertificatePagePanel::CertificatePagePanel;
};
