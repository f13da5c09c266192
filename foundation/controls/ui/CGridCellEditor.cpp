/*
 * Turns every way an in-place edit can end into one report to the list. end_ maps keys, closing
 * and focus loss to an outcome; Finish acts on a non-None outcome by hiding the editor and calling
 * the list's OnEditorEnd, passing text only on commit.
 */
#include "CGridCellEditor.h"

#include "CGridListCtrlEx.h"

#include <optional>
#include <string>

void CGridCellEditor::EndEdit(bool success, bool takeFocus)
{
    // An outside end is treated as a close when it succeeds and as Escape when it fails.
    Finish(success ? end_.OnClose() : end_.OnKey(CGridEditEnd::Key::Escape), takeFocus);
}

bool CGridCellEditor::HandleEndKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        Finish(end_.OnKey(CGridEditEnd::Key::Enter), true);
        return true;
    case WXK_ESCAPE:
        Finish(end_.OnKey(CGridEditEnd::Key::Escape), true);
        return true;
    case WXK_TAB: {
        CGridListCtrlEx* list = list_;
        const bool backward = event.ShiftDown();
        Finish(end_.OnKey(CGridEditEnd::Key::Tab), false);
        // Tab finishes without taking focus, then moves on from the list, backwards with Shift.
        list->Navigate(backward ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return true;
    }
    default:
        return false;
    }
}

void CGridCellEditor::Finish(CGridEditEnd::Outcome outcome, bool takeFocus)
{
    // None means end_ took no action, for instance because the edit has already ended.
    if (outcome == CGridEditEnd::Outcome::None)
        return;
    BeforeFinish();
    EditorWindow()->Hide();
    std::optional<std::string> text;
    if (outcome == CGridEditEnd::Outcome::Commit)
        text = EditorText().utf8_string();
    list_->OnEditorEnd(EditorWindow(), row_, column_, text, takeFocus);
}
