/*
 * Implements the shared test helpers: temporary folders, file reading, running and finding tools,
 * and the choice between skipping and failing. The scoped guards install scripted UI services or
 * an in-memory profile in place of the program's and put the previous ones back when destroyed.
 */
#include "TestSupport.h"

#include "Paths.h"
#include "Process.h"
#include "Profile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    std::string tmpl = (fs::temp_directory_path() / "orvanta-test-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer in place, which is why the template is a
    // writable string.
    if (!mkdtemp(tmpl.data()))
        std::abort();
    // The stored path has any symlinks resolved.
    path_ = fs::canonical(tmpl).string();
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const
{
    fs::path p = fs::path(path_) / name;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p.string();
}

std::string ReadFileText(const std::string& path)
{
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

int RunTool(const std::vector<std::string>& argv, std::string* output)
{
    std::string out;
    int code = -1;
    // -1 comes back only when the run failed and no exit code was set; a run that reports a
    // nonzero exit code returns that code.
    if (!RunAndCapture(argv, out, &code) && code == -1)
        return -1;
    if (output)
        *output = out;
    return code;
}

bool HaveTool(const std::string& name)
{
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to /usr/bin:/bin.
    std::stringstream ss(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        std::error_code ec;
        // Empty PATH entries are skipped, and only the file's presence is checked, not whether it
        // is executable.
        if (!dir.empty() && fs::exists(fs::path(dir) / name, ec))
            return true;
    }
    return false;
}

bool TestSupportIsDirectory(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// ui_ is declared before previous_, so it is built before being handed to SetUiServices.
ScopedScriptedUi::ScopedScriptedUi()
    : ui_(std::make_shared<ScriptedUiServices>()), previous_(SetUiServices(ui_))
{
}

ScopedScriptedUi::~ScopedScriptedUi()
{
    SetUiServices(previous_);
}

ScopedMemoryProfile::ScopedMemoryProfile()
    : profile_(std::make_shared<MemoryProfile>()), previous_(SetAppProfile(profile_))
{
}

ScopedMemoryProfile::~ScopedMemoryProfile()
{
    SetAppProfile(previous_);
}

Profile& ScopedMemoryProfile::operator*()
{
    return *profile_;
}

Profile* ScopedMemoryProfile::operator->()
{
    return profile_.get();
}

::testing::TestPartResult::Type SkippedTestResult()
{
    const char* noSkip = std::getenv("ORVANTA_NO_SKIP");
    // Any non-empty value other than "0" turns a skip into a fatal failure: "1" fails the test,
    // while "0", "" or an unset variable skips it.
    const bool fail = noSkip && *noSkip && std::string(noSkip) != "0";
    return fail ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}
