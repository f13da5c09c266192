#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// Every test program runs with its own XDG folders, so no test reads or writes the user's files.
void SetUpTestEnvironment()
{
    namespace fs = std::filesystem;
    static TempDir home;
    for (const char* sub : {"config", "data", "runtime"})
        fs::create_directories(home / sub);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    unsetenv("ORVANTA_ADDON_PROFILE_DIR");
}
