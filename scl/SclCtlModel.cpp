/*
 * Maps a ctlModel text to its code, by name or by digit.
 */
#include "SclCtlModel.h"

int ParseCtlModel(const std::string& text)
{
    static const char* const names[] = {
        "status-only", "direct-with-normal-security", "sbo-with-normal-security",
        "direct-with-enhanced-security", "sbo-with-enhanced-security",
    };
    for (int code = 0; code < 5; ++code) {
        // Both forms must match exactly: "sbo-with-normal-security" and "2" give 2, while " 2"
        // falls to the default 1.
        if (text == names[code] || text == std::string(1, static_cast<char>('0' + code)))
            return code;
    }
    return 1;
}
