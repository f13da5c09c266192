#pragma once
// One line of the Event Logger page.
#include <string>

struct EventRow {
    std::string resourceID;
    std::string dateTime;
    std::string eventLevel;
    std::string source;   // shown as the driver
    std::string message;
};
