/*
 * Builds a certificate page laid out for the model's page kind. Every page has a list and an Add
 * button. All pages except Ca also get Move Up and Move Down, and the Tls page wraps these in two
 * titled boxes and adds four key-renewal edits. Every control starts disabled, so code outside
 * this panel has to enable them. The buttons call the model and then Refill the list. Selection
 * changes and moves call UpdateMoveButtons, which asks the model which move buttons to enable. The
 * TLS edits write straight into the strings of model_.tls.
 */
#include "CertificatePagePanel.h"

#include "CCertListCtrl.h"
#include "CRetEdit.h"
#include "CertificatePageModel.h"
#include "PropertyPageControls.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CertificatePagePanel::CertificatePagePanel(wxWindow* parent, CertificatePageModel& model)
    : wxPanel(parent), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Both branches call ListAndButtons, which creates list_, so the bindings below always have a
    // list.
    if (model_.Page() == CertificatePage::Tls) {
        auto* tls = new wxStaticBoxSizer(wxVERTICAL, this, "TLS");
        tls->GetStaticBox()->Disable();
        auto* ssl = new wxStaticBoxSizer(wxVERTICAL, this, "SSL Cert");
        ssl->GetStaticBox()->Disable();
        // The controls are the boxes' siblings, so that the disabled boxes do not disable them.
        ssl->Add(ListAndButtons(this), 1, wxEXPAND | wxALL, 6);
        tls->Add(ssl, 1, wxEXPAND | wxALL, 6);
        tls->Add(TlsSettings(this), 0, wxALL, 6);
        top->Add(tls, 1, wxEXPAND | wxALL, 10);
    } else {
        top->Add(ListAndButtons(this), 1, wxEXPAND | wxALL, 10);
    }
    SetSizer(top);
    // Skip lets the list's other handlers still see the selection change.
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
        UpdateMoveButtons();
        event.Skip();
    });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& event) {
        UpdateMoveButtons();
        event.Skip();
    });
}

wxSizer* CertificatePagePanel::ListAndButtons(wxWindow* parent)
{
    list_ = new CCertListCtrl(parent, model_);
    list_->Disable();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Buttons line up left to right in call order, so the Tls page shows Move Down before Move Up
    // and the other pages show Move Up first.
    auto addButton = [&](const char* caption) {
        auto* button = new wxButton(parent, wxID_ANY, caption);
        button->Disable();
        buttons->Add(button, 0, wxRIGHT, 6);
        return button;
    };
    // The Ca case creates no move buttons, which leaves up_ and down_ null; the binding below and
    // UpdateMoveButtons test for that.
    switch (model_.Page()) {
    case CertificatePage::Ca:
        add_ = addButton("Add Certificates");
        break;
    case CertificatePage::Tls:
        down_ = addButton("Move Down");
        up_ = addButton("Move Up");
        add_ = addButton("Add Cert");
        break;
    case CertificatePage::Iec61850:
    case CertificatePage::Ied:
        up_ = addButton("Move Up");
        down_ = addButton("Move Down");
        add_ = addButton("Add Certificates");
        break;
    }
    add_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        model_.AddCertificates();
        list_->Refill();
    });
    auto move = [this](bool up) {
        // The selected rows are read before Refill replaces the list's items.
        std::vector<int> rows = list_->SelectedRows();
        if (up ? model_.MoveCertificatesUp(rows) : model_.MoveCertificatesDown(rows))
            list_->Refill();
        // After a move, whether or not the model changed anything, all selection and focus are
        // cleared, so UpdateMoveButtons is asked about an empty selection.
        for (long item = 0; item < list_->GetItemCount(); ++item)
            list_->SetItemState(item, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        UpdateMoveButtons();
    };
    // up_ and down_ are always created together, so testing up_ covers both.
    if (up_) {
        up_->Bind(wxEVT_BUTTON, [move](wxCommandEvent&) { move(true); });
        down_->Bind(wxEVT_BUTTON, [move](wxCommandEvent&) { move(false); });
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(list_, 1, wxEXPAND | wxBOTTOM, 8);
    column->Add(buttons, 0, wxALIGN_RIGHT);
    return column;
}

wxSizer* CertificatePagePanel::TlsSettings(wxWindow* parent)
{
    struct Row {
        const char* label;
        const char* unit;
        std::string* text;
        bool shown;
    };
    CertificatePageModel::TlsKeyRenewal& tls = model_.tls;
    // The last two rows are built but hidden; all four still fill tlsEdits_ in this order, which
    // is the index order of TlsEdit.
    const Row rows[] = {{"Max Time Per Key", "sec", &tls.maxTimePerKey, true},
                        {"Rekey Time Per Key", "sec", &tls.rekeyTimePerKey, true},
                        {"Max Transaction Per Key", "", &tls.maxTransactionsPerKey, false},
                        {"CRL Check Interval", "mins", &tls.crlCheckInterval, false}};
    // Three columns per row: label, edit, unit.
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    for (int i = 0; i < 4; ++i) {
        auto* label = new wxStaticText(parent, wxID_ANY, rows[i].label);
        CRetEdit* edit = DigitsEdit(parent, 8);
        edit->ChangeValue(wxString::FromUTF8(*rows[i].text));
        // The filter stores the typed text in the model field and returns it unchanged, so the
        // edit is never corrected; the pointer targets model_.tls, which must outlive the edit.
        ForwardText(edit, [text = rows[i].text](const std::string& typed) { return *text = typed; });
        auto* unit = new wxStaticText(parent, wxID_ANY, rows[i].unit);
        for (wxWindow* window : {static_cast<wxWindow*>(label), static_cast<wxWindow*>(edit),
                                 static_cast<wxWindow*>(unit)}) {
            window->Disable();
            // A sizer gives no space to hidden windows, so the hidden rows leave no gap.
            window->Show(rows[i].shown);
        }
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
        tlsEdits_[i] = edit;
    }
    return grid;
}

void CertificatePagePanel::UpdateMoveButtons()
{
    // Ca pages have no move buttons to update.
    if (!up_)
        return;
    const CertificatePageModel::MoveButtons states = model_.MoveButtonStates(list_->SelectedRows());
    up_->Enable(states.up);
    down_->Enable(states.down);
}
