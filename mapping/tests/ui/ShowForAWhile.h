#pragma once
// With ORVANTA_SHOW_SECONDS set, keeps the shown windows up that long (for a screenshot).
#include <wx/app.h>

#include <chrono>
#include <cstdlib>
#include <thread>

inline void ShowForAWhile()
{
    const char* seconds = std::getenv("ORVANTA_SHOW_SECONDS");
    if (!seconds)
        return;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
    while (std::chrono::steady_clock::now() < until) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
