/*
 * Shows the module's three connection RPI values in digit-only edits. The high and normal values
 * pass through the model's TypeHighRpi and TypeNormalRpi, while the reserved value is stored as
 * typed. The reserved row is built but always hidden.
 */
#include "CAopIpAddrPage.h"

#include "CAopIpAddrProperty.h"
#include "CRetEdit.h"
#include "PropertyPageControls.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CAopIpAddrPage::CAopIpAddrPage(wxWindow* parent, CAopIpAddrProperty& model) : wxPanel(parent), model_(model)
{
    high_ = DigitsEdit(this, 8);
    normal_ = DigitsEdit(this, 8);
    reserved_ = DigitsEdit(this, 8);
    // Filled with ChangeValue, which sends no text event, so loading the values does not pass them
    // back to the model.
    high_->ChangeValue(wxString::FromUTF8(model_.highRpi));
    normal_->ChangeValue(wxString::FromUTF8(model_.normalRpi));
    reserved_->ChangeValue(wxString::FromUTF8(model_.reservedRpi));
    ForwardText(high_, [this](const std::string& text) { return model_.TypeHighRpi(text); });
    ForwardText(normal_, [this](const std::string& text) { return model_.TypeNormalRpi(text); });
    ForwardText(reserved_, [this](const std::string& text) { return model_.reservedRpi = text; });

    // The three columns are label, edit and range hint; the reserved row ends with a spacer where
    // its hint would go.
    auto* grid = new wxFlexGridSizer(3, 8, 8);
    AddLabel(grid, this, "High Priority Connection RPI");
    grid->Add(high_, 0, wxALIGN_CENTER_VERTICAL);
    AddLabel(grid, this, " [4ms - 9,999ms]");
    AddLabel(grid, this, "Normal Priority Connection RPI");
    grid->Add(normal_, 0, wxALIGN_CENTER_VERTICAL);
    AddLabel(grid, this, "[100ms - 9,999ms]");
    reservedLabel_ = new wxStaticText(this, wxID_ANY, "Reserved Connection RPI");
    grid->Add(reservedLabel_, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(reserved_, 0, wxALIGN_CENTER_VERTICAL);
    grid->AddSpacer(0);
    // Created hidden and never shown.
    reservedLabel_->Hide();
    reserved_->Hide();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 16);
    SetSizer(top);
}
