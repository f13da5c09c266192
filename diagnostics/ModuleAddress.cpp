/*
 * Checks dotted IPv4 text with inet_pton and gives back inet_ntop's dotted form of the parsed
 * address.
 */
#include "ModuleAddress.h"

#include <arpa/inet.h>

bool ParseModuleAddress(const std::string& text, std::string& canonical)
{
    in_addr address{};
    if (text.find('\0') != std::string::npos || inet_pton(AF_INET, text.c_str(), &address) != 1)
        return false;
    if (address.s_addr == INADDR_NONE)
        return false;
    char buffer[INET_ADDRSTRLEN];
    if (!inet_ntop(AF_INET, &address, buffer, sizeof buffer))
        return false;
    canonical = buffer;
    return true;
}
