#pragma once
// Edit control that never lets Enter press the dialog's default button, with optional
// character filters (digits only, "0x" hexadecimal, identifier characters). See CRetEditFilter.
#include "CRetEditFilter.h"

#include <wx/textctrl.h>

class CRetEdit : public wxTextCtrl {
public:
    CRetEdit();
    CRetEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void SetIdentifier(bool on) { filter_.SetIdentifier(on); }
    void SetNumeric(bool on) { filter_.SetNumeric(on); }
    void SetHexadecimal(bool on) { filter_.SetHexadecimal(on); }
    const CRetEditFilter& Filter() const { return filter_; }

private:
    void BindHandlers();
    void OnChar(wxKeyEvent& event);
    void OnPaste(wxClipboardTextEvent& event);
    // The texts before and after the selection.
    void SplitAtSelection(std::string& before, std::string& after) const;

    CRetEditFilter filter_;
};

// Enter and keypad Enter.
bool IsEnterKey(const wxKeyEvent& event);
// The text on the clipboard ("" when there is none).
wxString ReadClipboardText();
