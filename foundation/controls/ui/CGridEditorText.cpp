/*
 * Builds a one-line text editor over a cell, using the column's alignment, the cell font and an
 * optional left margin, with all text selected. Enter, Tab and Escape go through HandleEndKey;
 * focus loss and the mouse wheel are reported to end_, and Finish does nothing once the edit has
 * ended.
 */
#include "CGridEditorText.h"

#include "CGridListCtrlEx.h"

CGridEditorText::CGridEditorText(CGridListCtrlEx* list, int row, int column, const wxRect& rect,
                                 const wxString& text, long alignment, const wxFont& font, int leftMargin)
    : CGridCellEditor(list, row, column)
{
    Hide();
    Create(list->GetGridWindow(), wxID_ANY, text, rect.GetPosition(), rect.GetSize(),
           wxTE_PROCESS_ENTER | wxTE_PROCESS_TAB | wxBORDER_SIMPLE | alignment);
    if (font.IsOk())
        SetFont(font);
    if (leftMargin > 0)
        SetMargins(leftMargin);
    SelectAll();

    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (!HandleEndKey(event))
            event.Skip();
    });
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Finish(EditEnd().OnKey(CGridEditEnd::Key::Enter), true); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        Finish(EditEnd().OnFocusLost(false), false);
    });
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
        event.Skip();
        Finish(EditEnd().OnMouseWheel(), false);
    });
}
