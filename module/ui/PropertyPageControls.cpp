/*
 * Builders and text hooks shared by the property pages. Both hooks handle wxEVT_TEXT and correct
 * the text with ChangeValue, which raises no further text event, so the correction cannot loop.
 * Both call Skip, so other handlers bound to the control still run.
 */
#include "PropertyPageControls.h"

#include "CRetEdit.h"

#include <wx/artprov.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>

CRetEdit* DigitsEdit(wxWindow* parent, int widthInCharacters)
{
    auto* edit = new CRetEdit(parent, wxID_ANY);
    edit->SetNumeric(true);
    // For example, a width of 8 makes room for "00000000" in the control's font.
    edit->SetInitialSize(edit->GetSizeFromTextSize(edit->GetTextExtent(wxString('0', widthInCharacters))));
    return edit;
}

void ForwardText(wxTextCtrl* edit, std::function<std::string(const std::string&)> keep)
{
    edit->Bind(wxEVT_TEXT, [edit, keep = std::move(keep)](wxCommandEvent& event) {
        const std::string text = edit->GetValue().utf8_string();
        const std::string kept = keep(text);
        if (kept != text)
            edit->ChangeValue(wxString::FromUTF8(kept));
        event.Skip();
    });
}

void AddLabel(wxSizer* sizer, wxWindow* parent, const char* text)
{
    sizer->Add(new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(text)), 0, wxALIGN_CENTER_VERTICAL);
}

wxStaticBitmap* ErrorMarker(wxWindow* parent)
{
    auto* marker = new wxStaticBitmap(parent, wxID_ANY, wxArtProvider::GetBitmap(wxART_ERROR, wxART_BUTTON));
    // Created hidden.
    marker->Hide();
    return marker;
}

void LimitLength(wxTextCtrl* edit, std::size_t length)
{
    edit->Bind(wxEVT_TEXT, [edit, length](wxCommandEvent& event) {
        // Counts wxString characters and cuts the excess from the end; with a limit of 3, "abcd"
        // becomes "abc".
        if (edit->GetValue().length() > length)
            edit->ChangeValue(edit->GetValue().Left(length));
        event.Skip();
    });
}
