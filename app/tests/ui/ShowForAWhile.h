#pragma once
// With ORVANTA_SHOW_SECONDS set, shows the window that long (for a screenshot). Otherwise it
// stays hidden: the GUI tests share one display, and a shown window could take the keyboard and
// the simulated mouse from the tests that drive controls by input.
#include <cstdlib>
#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/window.h>

inline void ShowForAWhile(wxWindow* window)
{
    const char* seconds = std::getenv("ORVANTA_SHOW_SECONDS");
    if (!seconds)
        return;
    window->Show();
    const long until = wxGetLocalTimeMillis().GetValue() + std::atoi(seconds) * 1000L;
    while (wxGetLocalTimeMillis().GetValue() < until) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}
