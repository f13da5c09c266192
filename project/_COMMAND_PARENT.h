#pragma once
// A mapped structure tag that is a command, copied from its TAGs row.
#include <string>

struct _COMMAND_PARENT {
    std::string tagName;
    std::string mmsPath;
    std::string doType;
};
