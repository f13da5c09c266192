/*
 * Gives the program one shared set of application hooks.
 */
#include "ApplicationHooks.h"

ApplicationHooks& GetApplicationHooks()
{
    static ApplicationHooks hooks;
    return hooks;
}
