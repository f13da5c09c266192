#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

// Under a window manager the frame is placed by the manager unless the program insists; the
// program runs twice in a private X server with openbox.
TEST(FramePlacement, FrameComesBackWhereItWasClosedUnderAWindowManager)
{
    for (const char* tool : {"xvfb-run", "openbox", "wmctrl"})
        if (!HaveTool(tool))
            ORVANTA_SKIP() << tool << " missing";
    const std::string program = std::string(ORVANTA_BIN_DIR) + "/Orvanta";
    if (!std::filesystem::exists(program))
        ORVANTA_SKIP() << "Orvanta is not built";
    TempDir dir;
    std::string output;
    ASSERT_EQ(RunTool({std::string(ORVANTA_SOURCE_DIR) + "/app/tests/scripts/frame-placement.sh", program, dir.Path()},
                      &output),
              0)
        << output;
    std::istringstream lines(output);
    std::string word, moved, restarted;
    int x = 0, y = 0;
    while (lines >> word >> x >> y)
        (word == "moved" ? moved : restarted) = std::to_string(x) + "," + std::to_string(y);
    ASSERT_FALSE(moved.empty()) << output;
    EXPECT_EQ(restarted, moved) << output;
    const std::string ini = ReadFileText(dir / "config/TQV8x/Orvanta.ini");
    EXPECT_NE(ini.find("WindowPlacement"), std::string::npos) << ini;
}
