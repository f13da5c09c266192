#pragma once
// Helpers of the tests that drive wx windows under X.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <chrono>

class wxWindow;

// Tests that move the pointer and type run one at a time on a display, also when ctest runs
// several test programs in parallel.
class InputLock {
public:
    InputLock();
    ~InputLock();
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

private:
    int fd_ = -1;
};

// Runs the event loop for a while.
void Pump(int milliseconds = 150);

// Pumps until the condition holds or the time is up (the machine may be busy).
template <class Condition>
bool PumpUntil(Condition condition, int milliseconds = 3000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        Pump(20);
    }
    return true;
}

// Moves the pointer onto the window (its middle, or offset from its top-left corner) and clicks
// it, so it takes the keyboard focus.
void ClickInto(wxWindow* window, wxPoint offset = wxPoint(-1, -1));
void Type(const char* text);
void PressKey(int key, int modifiers = 0);
void SetClipboardText(const wxString& text);
wxString ClipboardText();

// With ORVANTA_SHOW_SECONDS set, keeps the windows up that long (for a screenshot).
void ShowForAWhile();
// The same for one window that the tests otherwise keep hidden: it is shown only for the screenshot.
void ShowForAWhile(wxWindow* window);
