#pragma once
// The "Security (TLS)" page of the module Properties dialog.
#include "CertificatePagePanel.h"

class CAopSecurityProperty : public CertificatePagePanel {
public:
    using CertificatePagePanel::CertificatePagePanel;
};
