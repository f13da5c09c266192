#pragma once
// The drop-down list with an edit field that edits a grid list's cell in place. Enter and Tab
// commit, Escape cancels, a loss of focus to a window other than the combo box and its list
// commits; then it closes itself.
#include "CGridCellEditor.h"

#include <wx/combobox.h>

class CGridColumnTraitCombo;

class CGridEditorComboBox : public wxComboBox, public CGridCellEditor {
public:
    CGridEditorComboBox(CGridListCtrlEx* list, int row, int column, const wxRect& rect, const wxString& text,
                        const CGridColumnTraitCombo& trait, const wxFont& font);
    bool IsDroppedDown() const { return dropped_; }

protected:
    wxWindow* EditorWindow() override { return this; }
    wxString EditorText() const override { return GetValue(); }
    void BeforeFinish() override;

private:
    void CheckFocus();
    bool dropped_ = false;
};
