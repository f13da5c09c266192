#pragma once
// Code that finds the module lost (a transaction that cannot connect, the diagnostics refresh)
// asks for the disconnect sequence through here. It runs after the current call has returned,
// never inside it, so no object is freed under its own caller.
#include <functional>

// Installs how a request is carried out later (the GUI posts it to its event loop; tests keep it
// until they run it). Null drops requests.
void SetDisconnectScheduler(std::function<void()> scheduler);
void ScheduleDisconnect();
