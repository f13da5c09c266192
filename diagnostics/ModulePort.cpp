/*
 * An atomic port number, 8000 until SetModulePort changes it.
 */
#include "ModulePort.h"

#include <atomic>

namespace {
std::atomic<int> g_port{8000};
}

int ModulePort()
{
    return g_port;
}

void SetModulePort(int port)
{
    g_port = port;
}
