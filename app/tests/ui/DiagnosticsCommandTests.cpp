// Starts the real Gaugewick: it opens a window, so it runs with the other GUI tests, one at a time.
#include "CMainDoc.h"
#include "FileHelpers.h"
#include "TestSupport.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The children of this process that run program.
std::vector<pid_t> ChildrenRunning(const std::string& program)
{
    std::vector<pid_t> found;
    std::error_code listed;
    // Processes end while the list is read: a vanished entry is skipped, never an error.
    for (const auto& entry : fs::directory_iterator("/proc", listed)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t close = text.rfind(')');
        if (close == std::string::npos || close + 2 > text.size())
            continue;
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        std::error_code ec;
        if (parent == getpid() && fs::read_symlink(entry.path() / "exe", ec) == fs::path(program))
            found.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return found;
}

} // namespace

TEST(DiagnosticsCommand, RunsTheBuiltGaugewickUntilItIsClosed)
{
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    const std::string program = std::string(ORVANTA_BIN_DIR) + "/Gaugewick";
    if (!FileExists(program) || !getenv("DISPLAY"))
        ORVANTA_SKIP() << "needs the built Gaugewick and a display";
    CMainDoc doc;
    doc.ResetProject();
    doc.m_programFolder = ORVANTA_BIN_DIR;
    // The user closes Gaugewick after a while: its window is up, Orvanta still waits.
    const auto start = std::chrono::steady_clock::now();
    bool closed = false;
    doc.m_waitPump = [&] {
        const auto waited = std::chrono::steady_clock::now() - start;
        if (!closed && waited > std::chrono::seconds(2)) {
            for (pid_t child : ChildrenRunning(program)) {
                kill(child, SIGTERM);
                closed = true;
            }
        }
        if (waited > std::chrono::seconds(30))
            for (pid_t child : ChildrenRunning(program))
                kill(child, SIGKILL);
    };
    doc.RunDiagnosticsProgram();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(ChildrenRunning(program).empty());
}
