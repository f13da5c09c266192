/*
 * Builds the General page from text edits and address controls, each bound to one string of the
 * model's general fields, so every keystroke lands in the model at once. FieldEdit and AddressCtrl
 * keep references to those strings, so the model must outlive the page. The network button toggles
 * the model's network editing. ShowNetworkState then enables the three address controls and
 * relabels the button to match.
 */
#include "CGeneral1.h"

#include "CIEDPropsModel.h"
#include "CRetIPAddrCtrl.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// An edit whose every change is kept in field.
wxTextCtrl* FieldEdit(wxWindow* parent, std::string& field, std::size_t limit, long style = 0)
{
    auto* edit = new wxTextCtrl(parent, wxID_ANY, wxString::FromUTF8(field), wxDefaultPosition, wxDefaultSize, style);
    // The toolkit limits single-line edits only; a multi-line one is cut as it is typed.
    if (edit->IsSingleLine())
        edit->SetMaxLength(static_cast<unsigned long>(limit));
    // ChangeValue sets the cut text without raising a further text event. The caret is kept but
    // clamped: at 130 with a limit of 100, it goes to 100.
    edit->Bind(wxEVT_TEXT, [edit, &field, limit](wxCommandEvent& event) {
        if (edit->GetValue().length() > limit) {
            const long point = edit->GetInsertionPoint();
            edit->ChangeValue(edit->GetValue().Left(limit));
            edit->SetInsertionPoint(std::min<long>(point, static_cast<long>(limit)));
        }
        // The field is stored as UTF-8 after any cut.
        field = edit->GetValue().utf8_string();
        event.Skip();
    });
    return edit;
}

// Adds a label and its control as one row of the two-column grid, both centred vertically.
void AddRow(wxFlexGridSizer* grid, wxWindow* parent, const char* label, wxWindow* control, int flags = 0)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | flags);
}

}  // namespace

CGeneral1::CGeneral1(wxWindow* parent, CIEDPropsModel& model) : wxPanel(parent), model_(model)
{
    CIEDPropsModel::Fields& fields = model_.general;
    name_ = FieldEdit(this, fields.deviceName, CIEDPropsModel::kNameLimit);
    ip_ = AddressCtrl(fields.ipAddress, fields.ipAddress);
    mask_ = AddressCtrl(fields.subnetMask, fields.subnetMask);
    gateway_ = AddressCtrl(fields.gateway, fields.gateway);
    comment_ = FieldEdit(this, fields.comment, CIEDPropsModel::kCommentLimit, wxTE_MULTILINE);
    scanDelay_ = FieldEdit(this, fields.iscanDly, CIEDPropsModel::kScanDelayLimit);
    ping_ = FieldEdit(this, fields.mmsPing, CIEDPropsModel::kPingLimit);
    network_ = new wxButton(this, wxID_ANY, CIEDPropsModel::kCommitNetwork);
    network_->SetMinSize(network_->GetBestSize());
    network_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditNetworkSettings(); });

    // The scan delay and ping edits are sized for six digits, and the name edit for twenty M's.
    const int digits = scanDelay_->GetTextExtent("000000").GetWidth();
    scanDelay_->SetInitialSize(scanDelay_->GetSizeFromTextSize(digits));
    ping_->SetInitialSize(ping_->GetSizeFromTextSize(digits));
    name_->SetInitialSize(name_->GetSizeFromTextSize(name_->GetTextExtent(wxString('M', 20)).GetWidth()));
    comment_->SetInitialSize(wxSize(-1, FromDIP(60)));

    auto* grid = new wxFlexGridSizer(2, FromDIP(6), FromDIP(10));
    // Only the control column grows with the page.
    grid->AddGrowableCol(1, 1);
    AddRow(grid, this, "Name:", name_, wxEXPAND);
    AddRow(grid, this, "IP Address:", ip_);
    AddRow(grid, this, "Subnet Mask:", mask_);
    AddRow(grid, this, "Gateway:", gateway_);
    // An empty cell keeps the network button in the control column.
    grid->AddSpacer(0);
    grid->Add(network_, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Comment:"), 0, wxALIGN_TOP | wxTOP, FromDIP(4));
    grid->Add(comment_, 1, wxEXPAND);
    AddRow(grid, this, "MMS Scan Delay (2 to10000) ms:", scanDelay_);
    AddRow(grid, this, "MMS Ping (0 to 600) seconds:", ping_);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, FromDIP(12));
    SetSizer(top);
    // Sets the address controls' enabled state and the button label from the model before the page
    // is shown.
    ShowNetworkState();
}

CRetIPAddrCtrl* CGeneral1::AddressCtrl(const std::string& text, std::string& field)
{
    auto* ctrl = new CRetIPAddrCtrl(this, wxID_ANY);
    ctrl->SetText(text);
    // Only typing changes the field: an address the control cannot show stays as it is.
    ctrl->Bind(wxEVT_TEXT, [ctrl, &field](wxCommandEvent& event) {
        field = ctrl->GetText();
        event.Skip();
    });
    return ctrl;
}

void CGeneral1::ApplyChanges()
{
    // Forwards to the model; the fields already hold the typed texts.
    model_.ApplyChanges();
}

void CGeneral1::OnEditNetworkSettings()
{
    model_.ToggleNetworkEditing();
    ShowNetworkState();
}

void CGeneral1::ShowNetworkState()
{
    const bool editing = model_.IsNetworkEditing();
    for (CRetIPAddrCtrl* ctrl : {ip_, mask_, gateway_})
        ctrl->Enable(editing);
    network_->SetLabel(model_.NetworkButtonText());
}
