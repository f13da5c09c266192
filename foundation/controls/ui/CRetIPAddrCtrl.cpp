/*
 * Builds the address control from four borderless text fields of three characters each, with dot
 * labels between them, and keeps model_ as the value of record. Each field's char handler moves
 * between fields at their edges and asks TypedChar what a character does. Each field's text
 * handler copies the field into the model and sends the control's own wxEVT_TEXT. ShowField writes
 * the model's text back into a field when it loses focus or another field takes focus. The setters
 * refresh all four fields with ChangeValue, so they fire no change event.
 */
#include "CRetIPAddrCtrl.h"

#include "CRetEdit.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

CRetIPAddrCtrl::CRetIPAddrCtrl() = default;

CRetIPAddrCtrl::CRetIPAddrCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
{
    Create(parent, id, pos, size, style);
}

bool CRetIPAddrCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                            long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style | wxBORDER_SUNKEN | wxTAB_TRAVERSAL))
        return false;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Wide enough for four digits plus 4 pixels, so three digits fit with room for the caret.
    const int fieldWidth = GetTextExtent("2550").GetWidth() + 4;
    for (int i = 0; i < CIpAddressFields::kFieldCount; ++i) {
        if (i > 0)
            sizer->Add(new wxStaticText(this, wxID_ANY, "."), 0, wxALIGN_CENTRE_VERTICAL);
        auto* field = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(fieldWidth, -1),
                                     wxBORDER_NONE | wxTE_CENTRE | wxTE_PROCESS_ENTER);
        field->SetMaxLength(3);
        // Handles Enter as CRetEdit does: key-down drops it and the empty text-enter handler
        // absorbs an activation, so the dialog's default button is not pressed.
        field->Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
            if (!IsEnterKey(event))
                event.Skip();
        });
        field->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
        // i is captured by value, so each handler knows the index of its own field.
        field->Bind(wxEVT_CHAR, [this, i](wxKeyEvent& event) { OnFieldChar(i, event); });
        field->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) { OnFieldText(i); });
        field->Bind(wxEVT_TEXT_PASTE, &CRetIPAddrCtrl::OnFieldPaste, this);
        // Skip keeps the default focus handling; the field then shows the model's text if it
        // differs from what was typed.
        field->Bind(wxEVT_KILL_FOCUS, [this, i](wxFocusEvent& event) {
            event.Skip();
            ShowField(i);
        });
        fields_[i] = field;
        sizer->Add(field, 1, wxALIGN_CENTRE_VERTICAL);
    }
    SetSizer(sizer);
    // With no size given, the panel fits the fields plus 4 pixels each way, leaving room for the
    // sunken border.
    if (size == wxDefaultSize)
        SetInitialSize(sizer->GetMinSize() + wxSize(4, 4));
    return true;
}

void CRetIPAddrCtrl::OnFieldChar(int index, wxKeyEvent& event)
{
    // Any pending advance is dropped first, so only the character handled now can arm it.
    advanceAfterInsert_ = -1;
    wxTextCtrl* field = fields_[index];
    const int key = event.GetKeyCode();
    const long point = field->GetInsertionPoint();
    const long length = field->GetLastPosition();
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    // With no selection, Left at the start of a field goes to the end of the previous field, Right
    // at the end selects the next field, and Backspace at the start goes back without deleting
    // anything.
    if (key == WXK_LEFT && point == 0 && from == to && index > 0) {
        FocusField(index - 1, true);
        return;
    }
    if (key == WXK_RIGHT && point == length && from == to && index + 1 < CIpAddressFields::kFieldCount) {
        FocusField(index + 1, false);
        return;
    }
    if (key == WXK_BACK && point == 0 && from == to && index > 0) {
        FocusField(index - 1, true);
        return;
    }
    const wxChar ch = event.GetUnicodeKey();
    // Non-character keys not handled above, Tab and Escape keep their default handling.
    if (ch == WXK_NONE || ch == WXK_TAB || ch == WXK_ESCAPE) {
        event.Skip();
        return;
    }
    const wxString text = field->GetValue();
    const std::string before = text.Left(from).utf8_string();
    const std::string after = text.Mid(to).utf8_string();
    // The field's text is split around the selection, and TypedChar decides from the character and
    // the texts on either side of it.
    switch (CIpAddressFields::TypedChar(static_cast<char32_t>(ch), before, after)) {
    case CIpAddressFields::KeyAction::Insert:
        event.Skip();
        break;
    // The character is inserted only after this handler returns, so the move waits for
    // OnFieldText, which sees the field's new text.
    case CIpAddressFields::KeyAction::InsertAndAdvance:
        advanceAfterInsert_ = index;
        event.Skip();
        break;
    // Advance inserts nothing; on the last field the character is simply swallowed.
    case CIpAddressFields::KeyAction::Advance:
        if (index + 1 < CIpAddressFields::kFieldCount)
            FocusField(index + 1, false);
        break;
    case CIpAddressFields::KeyAction::Reject:
        break;
    }
}

void CRetIPAddrCtrl::OnFieldText(int index)
{
    // Each typed or pasted change goes into the model and out as the control's wxEVT_TEXT; the
    // setters use ChangeValue and so never reach this handler.
    model_.SetField(index, fields_[index]->GetValue().utf8_string());
    Notify();
    // Only a change in the field that armed the advance moves on; on the last field, the field is
    // redisplayed from the model instead.
    if (advanceAfterInsert_ == index) {
        advanceAfterInsert_ = -1;
        if (index + 1 < CIpAddressFields::kFieldCount)
            FocusField(index + 1, false);
        else
            ShowField(index);
    }
}

void CRetIPAddrCtrl::OnFieldPaste(wxClipboardTextEvent& event)
{
    const std::string text = ReadClipboardText().Strip(wxString::both).utf8_string();
    // A whole address fills all four fields; a number goes into this field; anything else is refused.
    if (!text.empty() && SetText(text)) {
        // SetText refreshes the fields with ChangeValue, which fires no wxEVT_TEXT, so the change
        // is announced here.
        Notify();
        return;
    }
    // One to three digits, after the surrounding whitespace is stripped, go ahead as the default
    // paste into this field.
    if (!text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos) {
        event.Skip();
        return;
    }
    wxBell();
}

void CRetIPAddrCtrl::ShowField(int index)
{
    const std::string shown = fields_[index]->GetValue().utf8_string();
    if (shown != model_.Field(index)) {
        // A shown text that normalises to "255" without being "255", such as "300", was clamped,
        // and the beep signals that.
        if (CIpAddressFields::NormaliseField(shown) == "255" && shown != "255")
            wxBell();
        fields_[index]->ChangeValue(wxString::FromUTF8(model_.Field(index)));
    }
}

void CRetIPAddrCtrl::FocusField(int index, bool atEnd)
{
    // Every other field is redisplayed first, so a field left by the keyboard shows the model's
    // text just as it would after losing focus.
    for (int i = 0; i < CIpAddressFields::kFieldCount; ++i)
        if (i != index)
            ShowField(i);
    wxTextCtrl* field = fields_[index];
    field->SetFocus();
    // When moving back, the caret goes after the text; otherwise the whole field is selected, so
    // typing replaces it.
    if (atEnd)
        field->SetInsertionPointEnd();
    else
        field->SelectAll();
}

void CRetIPAddrCtrl::Notify()
{
    // The event carries the panel's id and the whole dotted text; as a command event it travels on
    // from this panel to its parents.
    wxCommandEvent event(wxEVT_TEXT, GetId());
    event.SetEventObject(this);
    event.SetString(wxString::FromUTF8(model_.GetText()));
    HandleWindowEvent(event);
}

int CRetIPAddrCtrl::GetAddress(std::uint32_t& address) const
{
    return model_.GetAddress(address);
}

void CRetIPAddrCtrl::SetAddress(std::uint32_t address)
{
    model_.SetAddress(address);
    // The fields are refreshed with ChangeValue, which fires no wxEVT_TEXT, so no Notify runs.
    for (int i = 0; i < CIpAddressFields::kFieldCount; ++i)
        fields_[i]->ChangeValue(wxString::FromUTF8(model_.Field(i)));
}

void CRetIPAddrCtrl::ClearAddress()
{
    model_.Clear();
    for (auto* field : fields_)
        field->ChangeValue(wxString());
}

bool CRetIPAddrCtrl::IsBlank() const
{
    return model_.IsBlank();
}

std::string CRetIPAddrCtrl::GetText() const
{
    return model_.GetText();
}

bool CRetIPAddrCtrl::SetText(const std::string& text)
{
    // A rejected text leaves both the model and the fields unchanged.
    if (!model_.SetText(text))
        return false;
    for (int i = 0; i < CIpAddressFields::kFieldCount; ++i)
        fields_[i]->ChangeValue(wxString::FromUTF8(model_.Field(i)));
    return true;
}
