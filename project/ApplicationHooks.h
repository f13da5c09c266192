#pragma once
// What the project model asks of the running application: the program's shell sets them, an
// empty hook does nothing.
#include <functional>
#include <string>

struct ApplicationHooks {
    // A project file that was opened joins the recent files.
    std::function<void(const std::string&)> addRecentFile;
    // The file named on the command line has been dealt with.
    std::function<void()> forgetStartupFile;
};

ApplicationHooks& GetApplicationHooks();
