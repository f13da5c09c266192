/*
 * Keeps one process-wide scheduler in a function-local static; ScheduleDisconnect calls it when
 * set, otherwise does nothing.
 */
#include "DisconnectRequest.h"

namespace {
std::function<void()>& Scheduler()
{
    static std::function<void()> scheduler;
    return scheduler;
}
} // namespace

void SetDisconnectScheduler(std::function<void()> scheduler)
{
    Scheduler() = std::move(scheduler);
}

void ScheduleDisconnect()
{
    if (Scheduler())
        Scheduler()();
}
