/*
 * Makes a text control in which every edit passes through MacAddressMask. Each handler captures
 * the current text and selection as a State and asks the mask for the resulting State. Put then
 * writes that result back. Printable ASCII keys, Backspace, Delete, Ctrl+X, Ctrl+V and the
 * clipboard cut and paste events all take this path, so the mask's rules hold however the edit is
 * made.
 */
#include "CMACAddrEdit.h"

#include "CRetEdit.h"
#include "MacAddressMask.h"

CMACAddrEdit::CMACAddrEdit(wxWindow* parent, wxWindowID id, const wxString& value) : wxTextCtrl(parent, id, value)
{
    Bind(wxEVT_CHAR, &CMACAddrEdit::OnChar, this);
    Bind(wxEVT_KEY_DOWN, &CMACAddrEdit::OnKeyDown, this);
    // These handlers do not call Skip, so the control's own cut and paste never run.
    Bind(wxEVT_TEXT_CUT, [this](wxClipboardTextEvent&) { ClearMasked(); });
    Bind(wxEVT_TEXT_PASTE, [this](wxClipboardTextEvent&) { PasteMasked(); });
}

namespace {

MacAddressMask::State Current(const wxTextCtrl& edit)
{
    long from = 0;
    long to = 0;
    edit.GetSelection(&from, &to);
    // With no selection, start equals end at the caret.
    return {edit.GetValue().utf8_string(), static_cast<std::size_t>(from), static_cast<std::size_t>(to)};
}

void Put(wxTextCtrl& edit, const MacAddressMask::State& state)
{
    // SetValue sends the change event the editor's prefix rule listens to.
    if (edit.GetValue().utf8_string() != state.text)
        edit.SetValue(wxString::FromUTF8(state.text));
    // The selection is set even when the text is unchanged, so the caret lands where the mask puts
    // it.
    edit.SetSelection(static_cast<long>(state.start), static_cast<long>(state.end));
}

}  // namespace

void CMACAddrEdit::OnChar(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (IsEnterKey(event) || code == WXK_TAB || code == WXK_ESCAPE) {
        // Return and numpad Enter are consumed here; Tab, Escape and any other key IsEnterKey
        // accepts are passed on.
        event.Skip(code != WXK_RETURN && code != WXK_NUMPAD_ENTER);
        return;
    }
    if (code == WXK_BACK) {
        Put(*this, MacAddressMask::Type(Current(*this), '\b'));
        return;
    }
    const wxChar c = event.GetUnicodeKey();
    if (c == WXK_NONE || event.ControlDown()) {
        event.Skip();  // navigation keys
        return;
    }
    // A non-ASCII character is neither masked nor skipped, so it never reaches the control.
    if (c < 128)
        Put(*this, MacAddressMask::Type(Current(*this), static_cast<char>(c)));
}

void CMACAddrEdit::OnKeyDown(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // A plain Insert is consumed and never reaches the control.
    if (code == WXK_INSERT && !event.HasAnyModifiers())
        return;
    // Delete and Ctrl+X both hand the whole State to the mask's Clear.
    if (code == WXK_DELETE || (event.ControlDown() && code == 'X')) {
        ClearMasked();
        return;
    }
    if (event.ControlDown() && code == 'V') {
        PasteMasked();
        return;
    }
    event.Skip();
}

void CMACAddrEdit::ClearMasked()
{
    Put(*this, MacAddressMask::Clear(Current(*this)));
}

bool CMACAddrEdit::PasteMasked()
{
    const wxString clip = ReadClipboardText();
    // An empty clipboard leaves the text and selection as they were.
    if (clip.empty())
        return false;
    Put(*this, MacAddressMask::Paste(Current(*this), clip.utf8_string()));
    return true;
}
