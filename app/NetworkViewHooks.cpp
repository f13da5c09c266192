#include "NetworkViewHooks.h"

NetworkViewHooks& GetNetworkViewHooks()
{
    // One table per process, built on the first call.
    static NetworkViewHooks hooks;
    return hooks;
}
