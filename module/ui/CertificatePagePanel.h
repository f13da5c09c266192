#pragma once
// A certificate page: its list and buttons, laid out for the model's page, all created disabled
// as the pages are; the TLS page adds its key-renewal settings.
#include <wx/panel.h>

class CCertListCtrl;
class CRetEdit;
class CertificatePageModel;
class wxButton;

class CertificatePagePanel : public wxPanel {
public:
    CertificatePagePanel(wxWindow* parent, CertificatePageModel& model);

    CCertListCtrl* List() const { return list_; }
    wxButton* AddButton() const { return add_; }
    wxButton* MoveUpButton() const { return up_; }
    wxButton* MoveDownButton() const { return down_; }
    // TLS page: "Max Time Per Key", "Rekey Time Per Key", "Max Transaction Per Key", "CRL Check Interval".
    CRetEdit* TlsEdit(int index) const { return tlsEdits_[index]; }

    // The list's selection changed: enables the move buttons as the model says.
    void UpdateMoveButtons();

private:
    wxSizer* ListAndButtons(wxWindow* parent);
    wxSizer* TlsSettings(wxWindow* parent);

    CertificatePageModel& model_;
    CCertListCtrl* list_ = nullptr;
    wxButton* add_ = nullptr;
    wxButton* up_ = nullptr;
    wxButton* down_ = nullptr;
    CRetEdit* tlsEdits_[4] = {};
};
