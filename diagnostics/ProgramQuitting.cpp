/*
 * An atomic flag, false until SetProgramQuitting sets it, readable from any thread.
 */
#include "ProgramQuitting.h"

#include <atomic>

namespace {
std::atomic<bool> g_quitting{false};
}

bool IsProgramQuitting()
{
    return g_quitting;
}

void SetProgramQuitting(bool quitting)
{
    g_quitting = quitting;
}
