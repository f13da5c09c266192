/*
 * Builds the GOOSE object editor with every control filled from the CEditGooseItem model after its
 * OnInitDialog has run. Name and MAC edits are forwarded to their own model handlers. The four
 * numeric edits each store their field and then rerun all four numeric checks, after which the
 * four error markers are updated. On OK every control is copied into the model, and the dialog
 * closes only when the model's OnBnClickedOk accepts.
 */
#include "CEditGooseItemDlg.h"

#include "CEditGooseItem.h"
#include "CMACAddrEdit.h"
#include "CRetEdit.h"
#include "PropertyPageControls.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace {

wxString Text(const std::string& text)
{
    return wxString::FromUTF8(text);
}

void FillChoice(wxChoice* choice, const std::vector<std::string>& items, const std::string& selected)
{
    for (const auto& item : items)
        choice->Append(Text(item));
    // An empty selection, or a value not in the list, leaves the choice with nothing selected.
    choice->SetSelection(selected.empty() ? wxNOT_FOUND : choice->FindString(Text(selected), true));
}

}  // namespace

CEditGooseItemDlg::CEditGooseItemDlg(wxWindow* parent, CEditGooseItem& model)
    : wxDialog(parent, wxID_ANY, Text(model.title)), model_(model)
{
    model_.OnInitDialog();
    name_ = new CRetEdit(this, wxID_ANY, Text(model_.name));
    name_->SetIdentifier(true);
    name_->SetMaxLength(CEditGooseItem::kNameLength);
    description_ = new wxTextCtrl(this, wxID_ANY, Text(model_.description), wxDefaultPosition, wxSize(-1, 54),
                                  wxTE_MULTILINE);
    LimitLength(description_, 120);
    dataset_ = new wxChoice(this, wxID_ANY);
    FillChoice(dataset_, model_.datasetChoices, model_.dataset);
    gooseId_ = new wxTextCtrl(this, wxID_ANY, Text(model_.gooseId));
    // The GOOSE ID length limit applies only while the object has no GOOSE name yet.
    if (model_.object.gooseName.empty())
        gooseId_->SetMaxLength(CEditGooseItem::kGooseIdLength);
    mac_ = new CMACAddrEdit(this, wxID_ANY, Text(model_.macAddress));
    appId_ = DigitsEdit(this, 8);
    appId_->ChangeValue(Text(model_.appId));
    vlanId_ = DigitsEdit(this, 8);
    vlanId_->ChangeValue(Text(model_.vlanId));
    priority_ = new wxChoice(this, wxID_ANY);
    FillChoice(priority_, model_.priorityChoices, model_.priority);
    minTime_ = DigitsEdit(this, 8);
    minTime_->ChangeValue(Text(model_.minTime));
    maxTime_ = DigitsEdit(this, 8);
    maxTime_->ChangeValue(Text(model_.maxTime));
    configRev_ = new wxTextCtrl(this, wxID_ANY, Text(model_.configRev));
    for (auto*& marker : markers_)
        marker = ErrorMarker(this);

    ForwardText(name_, [this](const std::string& text) {
        model_.name = text;
        model_.OnEnChangeName();
        // The callback returns the model's field after its handler has run, not the text that was
        // typed.
        return model_.name;
    });
    ForwardText(mac_, [this](const std::string& text) {
        model_.macAddress = text;
        model_.OnEnChangeMacAddress();
        return model_.macAddress;
    });
    // A pointer to member lets one lambda serve all four edits. Whichever edit changed, all four
    // checks run, and the typed text is returned unchanged.
    const auto numbers = [this](wxTextCtrl* edit, std::string CEditGooseItem::*field) {
        ForwardText(edit, [this, field](const std::string& text) {
            model_.*field = text;
            model_.OnEnChangeMinTime();
            model_.OnEnChangeTal();
            model_.OnEnChangeAppId();
            model_.OnEnChangeVlanId();
            ShowMarkers();
            return text;
        });
    };
    numbers(minTime_, &CEditGooseItem::minTime);
    numbers(maxTime_, &CEditGooseItem::maxTime);
    numbers(appId_, &CEditGooseItem::appId);
    numbers(vlanId_, &CEditGooseItem::vlanId);

    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddGrowableCol(1, 1);
    const auto row = [&](const char* label, wxWindow* control, wxWindow* marker = nullptr) {
        AddLabel(grid, this, label);
        grid->Add(control, 1, wxEXPAND);
        if (marker)
            grid->Add(marker, 0, wxALIGN_CENTER_VERTICAL);
        else
            grid->AddSpacer(16);
    };
    row("Name", name_);
    row("Description", description_);
    row("Dataset", dataset_);
    row("GOOSE ID", gooseId_);
    row("MAC Address", mac_);
    // The marker indices follow the order of markers_: Min Time 0, Time Allowed To Live 1, APP ID
    // 2, VLAN ID 3.
    row("APP ID", appId_, markers_[2]);
    row("VLAN ID", vlanId_, markers_[3]);
    row("VLAN Priority", priority_);
    row("Min Time", minTime_, markers_[0]);
    row("Time Allowed To Live", maxTime_, markers_[1]);
    row("Config Rev", configRev_);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 12);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(top);
    // After fitting, the width is forced to 420 DIP and the fitted height is kept.
    SetSize(FromDIP(wxSize(420, -1)).GetWidth(), GetSize().GetHeight());
    CentreOnParent();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    name_->SetFocus();
}

void CEditGooseItemDlg::ShowMarkers()
{
    // This array must keep the same order as markers_.
    const bool shown[] = {model_.minTimeMarker, model_.maxTimeMarker, model_.appIdMarker, model_.vlanIdMarker};
    for (int i = 0; i < 4; ++i)
        markers_[i]->Show(shown[i]);
    Layout();
}

bool CEditGooseItemDlg::Accept()
{
    // Every control is copied here because description, dataset, GOOSE ID, priority and config rev
    // are not forwarded while the user edits them.
    model_.name = name_->GetValue().utf8_string();
    model_.description = description_->GetValue().utf8_string();
    model_.dataset = dataset_->GetStringSelection().utf8_string();
    model_.gooseId = gooseId_->GetValue().utf8_string();
    model_.macAddress = mac_->GetValue().utf8_string();
    model_.appId = appId_->GetValue().utf8_string();
    model_.vlanId = vlanId_->GetValue().utf8_string();
    model_.priority = priority_->GetStringSelection().utf8_string();
    model_.minTime = minTime_->GetValue().utf8_string();
    model_.maxTime = maxTime_->GetValue().utf8_string();
    model_.configRev = configRev_->GetValue().utf8_string();
    if (!model_.OnBnClickedOk())
        return false;
    if (IsModal())
        EndModal(wxID_OK);
    return true;
}
