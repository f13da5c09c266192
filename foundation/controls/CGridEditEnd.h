#pragma once
// When an in-place cell editor ends: Enter, Tab, the mouse wheel and a loss of focus to another
// window commit; Escape cancels; whatever comes first ends the edit, once.
class CGridEditEnd {
public:
    enum class Key { Enter, Tab, Escape, Other };
    enum class Outcome { None, Commit, Cancel };

    // A key typed in the editor.
    Outcome OnKey(Key key);
    // The focus left the editor; toOwnPart is true when it went to a part of the same editor
    // (the edit field or the open list of a combo box).
    Outcome OnFocusLost(bool toOwnPart);
    Outcome OnMouseWheel() { return Finish(true); }
    // The editor's window goes away (its list closes, a window is closed) before it ended.
    Outcome OnClose() { return Finish(true); }
    bool IsCompleted() const { return completed_; }

private:
    Outcome Finish(bool success);
    bool completed_ = false;
};
