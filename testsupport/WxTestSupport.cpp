/*
 * Implements the helpers for tests that drive real wx windows. Pump yields to the event loop in
 * short slices. Each input helper (click, typing, key press, clipboard write) pumps afterwards, so
 * the events are handled before the test checks their effect. InputLock holds an exclusive file
 * lock for each display for its whole lifetime.
 */
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InputLock::InputLock()
{
    const char* display = std::getenv("DISPLAY");
    // The lock name follows DISPLAY with non-alphanumerics turned into underscores: ":0" gives
    // /tmp/orvanta-ui-input_0.lock, and no DISPLAY gives /tmp/orvanta-ui-input.lock.
    std::string name = "/tmp/orvanta-ui-input";
    for (const char* c = display ? display : ""; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    fd_ = open((name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // flock blocks until the holder on another process closes its descriptor; if open fails, the
    // test runs without the lock.
    if (fd_ >= 0)
        flock(fd_, LOCK_EX);
}

InputLock::~InputLock()
{
    // Closing the descriptor releases the flock.
    if (fd_ >= 0)
        close(fd_);
}

void Pump(int milliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        // Passing true makes Yield tolerate being called while a yield is already in progress; the
        // short sleep keeps the loop from spinning.
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ClickInto(wxWindow* window, wxPoint offset)
{
    wxUIActionSimulator sim;
    const wxRect r = window->GetScreenRect();
    // (-1, -1) means the middle: a window at (100, 200) sized 80×20 is clicked at (140, 210).
    const wxPoint at = offset == wxPoint(-1, -1) ? r.GetPosition() + wxPoint(r.width / 2, r.height / 2)
                                                 : r.GetPosition() + offset;
    sim.MouseMove(at);
    Pump(50);
    sim.MouseClick();
    Pump();
    // Under load the focus can arrive late; wait for it before typing.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Stops once the window has focus, when it does not accept focus at all, or after three
    // seconds.
    while (wxWindow::FindFocus() != window && window->AcceptsFocus() && std::chrono::steady_clock::now() < end)
        Pump(20);
}

void Type(const char* text)
{
    wxUIActionSimulator sim;
    // The 300 ms pump gives the simulated keystrokes time to reach the window.
    sim.Text(text);
    Pump(300);
}

void PressKey(int key, int modifiers)
{
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    Pump(300);
}

void SetClipboardText(const wxString& text)
{
    if (!wxTheClipboard->Open()) {
        // A non-fatal failure, so the test goes on with the clipboard unchanged.
        ADD_FAILURE() << "the clipboard does not open";
        return;
    }
    // wx takes ownership of the data object passed to SetData.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    Pump(50);
}

wxString ClipboardText()
{
    wxString text;
    // Returns an empty string when the clipboard cannot be opened or holds no text.
    if (!wxTheClipboard->Open())
        return text;
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data))
        text = data.GetText();
    wxTheClipboard->Close();
    return text;
}

void ShowForAWhile()
{
    const char* seconds = std::getenv("ORVANTA_SHOW_SECONDS");
    if (!seconds)
        return;
    // atoi gives 0 for text that is not a number, so the loop then ends at once.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
    while (std::chrono::steady_clock::now() < until) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void ShowForAWhile(wxWindow* window)
{
    // Without the variable the window stays hidden.
    if (!std::getenv("ORVANTA_SHOW_SECONDS"))
        return;
    window->Show();
    ShowForAWhile();
}
