#pragma once
// What the in-place cell editors share: their cell, the keys that end them and the report of
// the end to the list, once.
#include "CGridEditEnd.h"

#include <wx/string.h>

class CGridListCtrlEx;
class wxKeyEvent;
class wxWindow;

class CGridCellEditor {
public:
    CGridCellEditor(CGridListCtrlEx* list, int row, int column)
        : list_(list)
        , row_(row)
        , column_(column)
    {
    }
    virtual ~CGridCellEditor() = default;
    int Row() const { return row_; }
    int Column() const { return column_; }
    // Ends the edit from outside: success commits the text.
    void EndEdit(bool success, bool takeFocus);

protected:
    // Enter commits, Escape cancels, Tab commits and moves on; true when the key was one of them.
    bool HandleEndKey(wxKeyEvent& event);
    // Hides the editor and tells the list; nothing once the edit has ended.
    void Finish(CGridEditEnd::Outcome outcome, bool takeFocus);
    CGridEditEnd& EditEnd() { return end_; }

    virtual wxWindow* EditorWindow() = 0;
    virtual wxString EditorText() const = 0;
    virtual void BeforeFinish() {}

private:
    CGridListCtrlEx* list_;
    int row_;
    int column_;
    CGridEditEnd end_;
};
