/*
 * Declares the Connections page, whose accessors expose its edits and the hidden reserved label.
 */
#pragma once
// The "Connections" page of the module Properties dialog: shows CAopIpAddrProperty.
#include <wx/panel.h>

class CAopIpAddrProperty;
class CRetEdit;
class wxStaticText;

class CAopIpAddrPage : public wxPanel {
public:
    CAopIpAddrPage(wxWindow* parent, CAopIpAddrProperty& model);

    CRetEdit* HighEdit() const { return high_; }
    CRetEdit* NormalEdit() const { return normal_; }
    CRetEdit* ReservedEdit() const { return reserved_; }
    wxStaticText* ReservedLabel() const { return reservedLabel_; }

private:
    // A reference, so the page must not outlive the property it edits.
    CAopIpAddrProperty& model_;
    CRetEdit* high_ = nullptr;
    CRetEdit* normal_ = nullptr;
    CRetEdit* reserved_ = nullptr;
    wxStaticText* reservedLabel_ = nullptr;
};
