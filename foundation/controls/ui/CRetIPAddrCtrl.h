#pragma once
// IP-address control: four numeric fields separated by dots, that swallows Enter. "." or a
// blank moves to the next field, a full field moves on by itself, values above 255 become 255.
// Addresses are 32-bit host-order values (192.168.0.1 = 0xC0A80001). A change made by typing
// sends wxEVT_TEXT with the control's id.
#include "CIpAddressFields.h"

#include <wx/panel.h>

#include <array>
#include <cstdint>
#include <string>

class wxTextCtrl;

class CRetIPAddrCtrl : public wxPanel {
public:
    CRetIPAddrCtrl();
    CRetIPAddrCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Number of non-blank fields; blank fields count as 0.
    int GetAddress(std::uint32_t& address) const;
    void SetAddress(std::uint32_t address);
    void ClearAddress();
    bool IsBlank() const;
    // Dotted text ("0.0.0.0" when blank).
    std::string GetText() const;
    // A strict dotted address, or "" to clear; false and no change otherwise.
    bool SetText(const std::string& text);

    wxTextCtrl* GetField(int index) const { return fields_.at(index); }

private:
    void OnFieldChar(int index, wxKeyEvent& event);
    void OnFieldText(int index);
    void OnFieldPaste(wxClipboardTextEvent& event);
    // Shows the model's text of the field (after normalising), without a change event.
    void ShowField(int index);
    void FocusField(int index, bool atEnd);
    void Notify();

    CIpAddressFields model_;
    std::array<wxTextCtrl*, CIpAddressFields::kFieldCount> fields_{};
    int advanceAfterInsert_ = -1;   // the field whose next change fills it: move on then
};
