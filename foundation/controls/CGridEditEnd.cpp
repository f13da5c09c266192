/*
 * Turns editor events into at most one Commit or Cancel. Finish sets completed_ the first time, so
 * every later key, focus loss, wheel turn or close returns None.
 */
#include "CGridEditEnd.h"

CGridEditEnd::Outcome CGridEditEnd::Finish(bool success)
{
    if (completed_)
        return Outcome::None;
    completed_ = true;
    return success ? Outcome::Commit : Outcome::Cancel;
}

CGridEditEnd::Outcome CGridEditEnd::OnKey(Key key)
{
    switch (key) {
    case Key::Enter:
    case Key::Tab:
        return Finish(true);
    case Key::Escape:
        return Finish(false);
    default:
        return Outcome::None;
    }
}

CGridEditEnd::Outcome CGridEditEnd::OnFocusLost(bool toOwnPart)
{
    return toOwnPart ? Outcome::None : Finish(true);
}
