/*
 * Shared map of logical-device names, empty at program start.
 */
#include "LdNames.h"

std::map<std::string, std::string> g_mapLdNames;
