#pragma once
// Module addresses: dotted IPv4 text, parsed strictly.
#include <string>

// True when the text is a dotted-decimal IPv4 address (inet_pton: four parts, no leading zeros,
// nothing around it) other than the broadcast 255.255.255.255; canonical gets its dotted form.
bool ParseModuleAddress(const std::string& text, std::string& canonical);
