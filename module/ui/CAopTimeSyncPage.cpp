/*
 * Builds the Time Synch page as four boxed groups, VLAN, PTP, TLV and NTP, each laid out by a flex
 * grid whose controls are children of that group's static box. Each control writes back to
 * CAopTimeSyncProperty as it changes. Check boxes and choices assign fields directly, numeric
 * edits go through the model's Type methods by way of ForwardText, and the IP control copies its
 * text. Whether the NTP group shows follows model_.NtpHidden(). ShowNtpState applies it at
 * construction, and the dialog calls it again when its key hook reports a change.
 */
#include "CAopTimeSyncPage.h"

#include "CAopTimeSyncProperty.h"
#include "CRetEdit.h"
#include "CRetIPAddrCtrl.h"
#include "PropertyPageControls.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {
constexpr int kGap = 8;

wxCheckBox* LeftTextCheckBox(wxWindow* parent, const char* text, bool ticked)
{
    // wxALIGN_RIGHT places the label to the left of the box.
    auto* box = new wxCheckBox(parent, wxID_ANY, wxString::FromUTF8(text), wxDefaultPosition, wxDefaultSize,
                               wxALIGN_RIGHT);
    box->SetValue(ticked);
    return box;
}

// A hint after an edit, as wide as the widest hint, so that the edits of all groups line up.
void AddHint(wxSizer* sizer, wxWindow* parent, const char* text)
{
    auto* hint = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text));
    // Every hint is as wide as "1-4094", the widest one, so shorter hints such as "0-7" pad out to
    // it.
    hint->SetMinSize(wxSize(hint->GetTextExtent("1-4094").GetWidth(), -1));
    sizer->Add(hint, 0, wxALIGN_CENTER_VERTICAL);
}

wxFlexGridSizer* Rows()
{
    auto* grid = new wxFlexGridSizer(3, kGap, kGap);
    // The label column takes the spare width, which pushes the edits and hints to the right.
    grid->AddGrowableCol(0);
    return grid;
}
}  // namespace

wxStaticBoxSizer* CAopTimeSyncPage::Group(wxSizer* parent, const char* caption)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(caption));
    // Each group takes the full width with a 10 px margin on the left, right and top; the bottom
    // margin comes from the spacer added after the NTP group.
    parent->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    return group;
}

CAopTimeSyncPage::CAopTimeSyncPage(wxWindow* parent, CAopTimeSyncProperty& model) : wxPanel(parent), model_(model)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* vlan = Group(top, "VLAN");
    // Controls are created as children of the static box, the parent wxStaticBoxSizer expects for
    // its contents.
    wxWindow* box = vlan->GetStaticBox();
    vlanEnable_ = LeftTextCheckBox(box, "Enable VLAN", model_.vlanEnable);
    vlanId_ = DigitsEdit(box, 6);
    vlanPriority_ = DigitsEdit(box, 6);
    vlanId_->ChangeValue(wxString::FromUTF8(model_.vlanId));
    vlanPriority_->ChangeValue(wxString::FromUTF8(model_.vlanPriority));
    vlan->Add(vlanEnable_, 0, wxALL, kGap);
    wxFlexGridSizer* grid = Rows();
    AddLabel(grid, box, "VLAN ID");
    grid->Add(vlanId_);
    AddHint(grid, box, "1-4094");
    AddLabel(grid, box, "VLAN Priority");
    grid->Add(vlanPriority_);
    AddHint(grid, box, "0-7");
    vlan->Add(grid, 0, wxEXPAND | wxALL, kGap);

    wxStaticBoxSizer* ptp = Group(top, "PTP");
    box = ptp->GetStaticBox();
    domain_ = DigitsEdit(box, 6);
    domain_->ChangeValue(wxString::FromUTF8(model_.domainNumber));
    grid = Rows();
    AddLabel(grid, box, "Domain Number");
    grid->Add(domain_);
    AddHint(grid, box, "0-255");
    ptp->Add(grid, 0, wxEXPAND | wxALL, kGap);

    wxStaticBoxSizer* tlv = Group(top, "TLV");
    box = tlv->GetStaticBox();
    alternateTlv_ = LeftTextCheckBox(box, "Include Alternate TLV", model_.alternateTlv);
    subtype_ = new wxChoice(box, wxID_ANY);
    subtype_->Append("1");
    subtype_->Append("2");
    // organizationSubtypeIndex is an index into this list, so 0 selects "1" and 1 selects "2".
    subtype_->SetSelection(model_.organizationSubtypeIndex);
    utc_ = new wxChoice(box, wxID_ANY);
    for (const std::string& label : model_.UtcLabels())
        utc_->Append(wxString::FromUTF8(label));
    // utcIndex indexes the list of labels that UtcLabels just returned.
    utc_->SetSelection(model_.utcIndex);
    tlv->Add(alternateTlv_, 0, wxALL, kGap);
    // Two columns only, because the choices have no hint.
    auto* lists = new wxFlexGridSizer(2, kGap, kGap);
    lists->AddGrowableCol(0);
    AddLabel(lists, box, "OrganizationSubType");
    lists->Add(subtype_, 0, wxEXPAND);
    AddLabel(lists, box, "UTC Offset");
    lists->Add(utc_, 0, wxEXPAND);
    tlv->Add(lists, 0, wxEXPAND | wxALL, kGap);

    ntpGroup_ = Group(top, "NTP");
    box = ntpGroup_->GetStaticBox();
    ntpAddress_ = new CRetIPAddrCtrl(box, wxID_ANY);
    ntpAddress_->SetText(model_.ntpServerAddress);
    ntpMinutes_ = new CRetEdit(box, wxID_ANY, wxString::FromUTF8(model_.ntpUpdateMinutes));
    auto* ntp = new wxFlexGridSizer(3, kGap, kGap);
    ntp->AddGrowableCol(0);
    AddLabel(ntp, box, "Server IP Address");
    ntp->Add(ntpAddress_);
    // The empty third cell keeps the address row aligned with the three-column rows.
    ntp->AddSpacer(0);
    AddLabel(ntp, box, "Update Time");
    ntp->Add(ntpMinutes_, 0, wxEXPAND);
    AddHint(ntp, box, "mins");
    ntpGroup_->Add(ntp, 0, wxEXPAND | wxALL, kGap);
    top->AddSpacer(10);

    // Bound after every control has been filled, so the initial values are not sent back to the
    // model.
    vlanEnable_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { model_.vlanEnable = vlanEnable_->GetValue(); });
    alternateTlv_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { model_.alternateTlv = alternateTlv_->GetValue(); });
    subtype_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { model_.organizationSubtypeIndex = subtype_->GetSelection(); });
    utc_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { model_.utcIndex = utc_->GetSelection(); });
    ForwardText(vlanId_, [this](const std::string& text) { return model_.TypeVlanId(text); });
    ForwardText(vlanPriority_, [this](const std::string& text) { return model_.TypeVlanPriority(text); });
    ForwardText(domain_, [this](const std::string& text) { return model_.TypeDomainNumber(text); });
    ForwardText(ntpMinutes_, [this](const std::string& text) { return model_.ntpUpdateMinutes = text; });
    ntpAddress_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { model_.ntpServerAddress = ntpAddress_->GetText(); });

    SetSizer(top);
    // Room for the NTP group, so that revealing it clips nothing.
    SetMinSize(top->GetMinSize());
    // Only now is the NTP group hidden, if the model asks for that.
    ShowNtpState();
}

void CAopTimeSyncPage::ShowNtpState()
{
    // A recursive show or hide of the whole group; Layout then closes or reopens the gap it
    // leaves.
    GetSizer()->Show(ntpGroup_, !model_.NtpHidden(), true);
    Layout();
}

bool CAopTimeSyncPage::NtpShown() const
{
    // Reads the static box's visibility, which changes with the group's sizer item.
    return ntpGroup_->GetStaticBox()->IsShown();
}
