#pragma once
// The "Security" page of the IED properties dialog: the authentication certificates of one IED,
// named by its device name. The dialog's OK runs SaveCertificates.
#include "CertificatePageModel.h"
#include "CertificatePagePanel.h"

#include <memory>

class CSecurity : public CertificatePagePanel {
public:
    CSecurity(wxWindow* parent, CMainDoc& document, const std::string& iedName)
        : CSecurity(parent, std::make_unique<CertificatePageModel>(CertificatePage::Ied, document, iedName))
    {
    }

    CertificatePageModel& Model() { return *model_; }
    bool SaveCertificates() { return model_->SaveCertificates(); }

private:
    CSecurity(wxWindow* parent, std::unique_ptr<CertificatePageModel> model)
        : CertificatePagePanel(parent, *model), model_(std::move(model))
    {
    }

    std::unique_ptr<CertificatePageModel> model_;
};
