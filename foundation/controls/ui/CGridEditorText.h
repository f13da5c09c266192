#pragma once
// The one-line edit field that edits a grid list's cell in place. Enter, Tab, the mouse wheel
// and a loss of focus commit its text, Escape cancels; then it closes itself.
#include "CGridCellEditor.h"

#include <wx/textctrl.h>

class CGridEditorText : public wxTextCtrl, public CGridCellEditor {
public:
    CGridEditorText(CGridListCtrlEx* list, int row, int column, const wxRect& rect, const wxString& text,
                    long alignment, const wxFont& font, int leftMargin);

protected:
    wxWindow* EditorWindow() override { return this; }
    wxString EditorText() const override { return GetValue(); }
};
