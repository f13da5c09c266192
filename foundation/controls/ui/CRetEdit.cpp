/*
 * Implements the edit control. Create forces wxTE_PROCESS_ENTER and binds the handlers, so Enter
 * is delivered to the control rather than to the dialog. The key-down handler drops Enter, and an
 * empty text-enter handler absorbs any activation that still arrives. Typed characters and pastes
 * are checked by filter_ against the texts on either side of the selection, and an edit goes ahead
 * (Skip) only when the filter accepts it.
 */
#include "CRetEdit.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/utils.h>

bool IsEnterKey(const wxKeyEvent& event)
{
    return event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
}

wxString ReadClipboardText()
{
    wxString text;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

CRetEdit::CRetEdit() = default;

CRetEdit::CRetEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                   const wxSize& size, long style)
{
    Create(parent, id, value, pos, size, style);
}

bool CRetEdit::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                      const wxSize& size, long style)
{
    if (!wxTextCtrl::Create(parent, id, value, pos, size, style | wxTE_PROCESS_ENTER))
        return false;
    BindHandlers();
    return true;
}

void CRetEdit::BindHandlers()
{
    Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
        // Enter is not passed on, so it goes no further; every other key keeps its default
        // handling.
        if (!IsEnterKey(event))
            event.Skip();
    });
    // Enter that still arrives as an activation is handled here, so the default button stays up.
    Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
    Bind(wxEVT_CHAR, &CRetEdit::OnChar, this);
    Bind(wxEVT_TEXT_PASTE, &CRetEdit::OnPaste, this);
}

void CRetEdit::SplitAtSelection(std::string& before, std::string& after) const
{
    long from = 0, to = 0;
    // The text outside the selection is what remains once the typed or pasted text replaces the
    // selection; for example "12345" with 2..4 selected gives "12" and "5".
    GetSelection(&from, &to);
    const wxString text = GetValue();
    before = text.Left(from).utf8_string();
    after = text.Mid(to).utf8_string();
}

void CRetEdit::OnChar(wxKeyEvent& event)
{
    const wxChar ch = event.GetUnicodeKey();
    // Keys that are no characters (arrows, Delete, Home, ...) and dialog navigation pass.
    if (!filter_.IsFiltering() || ch == WXK_NONE || ch == WXK_TAB || ch == WXK_ESCAPE) {
        event.Skip();
        return;
    }
    std::string before, after;
    SplitAtSelection(before, after);
    // A rejected character is dropped silently by not calling Skip; only a rejected paste beeps.
    if (filter_.AcceptsTyped(static_cast<char32_t>(ch), before, after))
        event.Skip();
}

void CRetEdit::OnPaste(wxClipboardTextEvent& event)
{
    if (!filter_.IsFiltering()) {
        event.Skip();
        return;
    }
    // The pasted text is read from the clipboard and checked against the same split as a typed
    // character.
    const wxString pasted = ReadClipboardText();
    std::string before, after;
    SplitAtSelection(before, after);
    if (filter_.AcceptsPasted(pasted.utf8_string(), before, after))
        event.Skip();
    else
        wxBell();
}
