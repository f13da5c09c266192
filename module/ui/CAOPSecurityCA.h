#pragma once
// The "Security (CA)" page of the module Properties dialog.
#include "CertificatePagePanel.h"

class CAOPSecurityCA : public CertificatePagePanel {
public:
    using CertificatePagePanel::CertificatePagePanel;
};
