/*
 * Builds a combo box editor over a cell of the grid window, filled from the column trait's items.
 * It ends the edit on the end keys, or when focus has moved outside it. Focus loss and list
 * close-up are checked later through CallAfter, once wxWindow::FindFocus reports the new owner;
 * focus on the combo itself or on a direct child counts as its own. dropped_ tracks the open list,
 * so that while it is open Escape only closes the list and no focus check ends the edit.
 */
#include "CGridEditorComboBox.h"

#include "CGridColumnTraitCombo.h"
#include "CGridListCtrlEx.h"

CGridEditorComboBox::CGridEditorComboBox(CGridListCtrlEx* list, int row, int column, const wxRect& rect,
                                         const wxString& text, const CGridColumnTraitCombo& trait,
                                         const wxFont& font)
    : CGridCellEditor(list, row, column)
{
    // Hidden before Create, so it stays invisible until EditCell has received permission and shows
    // it.
    Hide();
    Create(list->GetGridWindow(), wxID_ANY, wxString(), rect.GetPosition(), wxSize(rect.width, -1),
           0, nullptr, wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    if (font.IsOk())
        SetFont(font);
    for (const auto& choice : trait.Items())
        Append(wxString::FromUTF8(choice.text), reinterpret_cast<void*>(choice.data));
    // An exact match selects that item; any other text is put in the edit field as it is.
    const int found = trait.FindItem(text.utf8_string());
    if (found >= 0)
        SetSelection(found);
    else
        SetValue(text);
    SelectAll();

    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // Escape in the open list only closes the list.
        if ((dropped_ && event.GetKeyCode() == WXK_ESCAPE) || !HandleEndKey(event))
            event.Skip();
    });
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Finish(EditEnd().OnKey(CGridEditEnd::Key::Enter), true); });
    Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
        dropped_ = true;
        event.Skip();
    });
    Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& event) {
        dropped_ = false;
        event.Skip();
        CallAfter(&CGridEditorComboBox::CheckFocus);
    });
    // The edit field and the open list are parts of the combo box: where the focus went is
    // known only once it arrived.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        CallAfter(&CGridEditorComboBox::CheckFocus);
    });
}

void CGridEditorComboBox::CheckFocus()
{
    if (EditEnd().IsCompleted() || dropped_)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    const bool own = focus == this || (focus && focus->GetParent() == this);
    Finish(EditEnd().OnFocusLost(own), false);
}

void CGridEditorComboBox::BeforeFinish()
{
    // The open list is closed before Finish hides the window.
    if (dropped_)
        Dismiss();
}
