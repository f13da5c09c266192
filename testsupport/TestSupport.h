#pragma once
// Helpers shared by the test programs.
#include "ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file below the folder (creating parent folders) and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string path_;
};

// Reads a whole file ("" when missing).
std::string ReadFileText(const std::string& path);

// Runs a tool (argv, no shell) and returns its exit code; its standard output goes to *output.
int RunTool(const std::vector<std::string>& argv, std::string* output = nullptr);
// True when the program is on PATH.
bool HaveTool(const std::string& name);

// Installs a ScriptedUiServices for the lifetime of the object and restores the previous ones.
class ScopedScriptedUi {
public:
    ScopedScriptedUi();
    ~ScopedScriptedUi();
    ScriptedUiServices& operator*() { return *ui_; }
    ScriptedUiServices* operator->() { return ui_.get(); }

private:
    std::shared_ptr<ScriptedUiServices> ui_;
    std::shared_ptr<UiServices> previous_;
};

// Installs an empty MemoryProfile as the program's profile for the lifetime of the object.
class ScopedMemoryProfile {
public:
    ScopedMemoryProfile();
    ~ScopedMemoryProfile();
    class Profile& operator*();
    class Profile* operator->();

private:
    std::shared_ptr<class Profile> profile_;
    std::shared_ptr<class Profile> previous_;
};

// The folder of real SCL files and schemas beside the repository, or "" when it is absent
// (tests that need it skip then).
#ifdef ORVANTA_SHARED_DIR
inline std::string SharedDir(const std::string& sub)
{
    std::string dir = std::string(ORVANTA_SHARED_DIR) + "/" + sub;
    extern bool TestSupportIsDirectory(const std::string&);
    return TestSupportIsDirectory(dir) ? dir : std::string();
}
#endif
bool TestSupportIsDirectory(const std::string& path);

// Skips the test for want of a tool, a file or a port: ORVANTA_SKIP() << "why";
// With the environment switch ORVANTA_NO_SKIP set (CI, which has all of them) the test fails instead.
#define ORVANTA_SKIP()                                                                              \
    return ::testing::internal::AssertHelper(SkippedTestResult(), __FILE__, __LINE__, "") =        \
               ::testing::Message()
::testing::TestPartResult::Type SkippedTestResult();
