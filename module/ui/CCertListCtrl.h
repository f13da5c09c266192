#pragma once
// The certificate list of a certificate page: "Cert No" and "Certificate Name" of the page model's
// entries, several rows selectable; the popup "D&elete" over a row and the Delete key delete the
// selected rows through the model.
#include <wx/listctrl.h>

#include <vector>

class CertificatePageModel;

class CCertListCtrl : public wxListCtrl {
public:
    CCertListCtrl(wxWindow* parent, CertificatePageModel& model);

    // Shows the model's entries, numbered from 1, with no row selected.
    void Refill();
    std::vector<int> SelectedRows() const;
    // The popup's command and the Delete key.
    void DeleteSelected();

private:
    void OnRightDown(wxMouseEvent& event);
    void OnKeyDown(wxListEvent& event);
    void FitNameColumn();

    CertificatePageModel& model_;
};
