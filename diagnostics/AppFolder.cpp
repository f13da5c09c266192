/*
 * Works out the per-user application folder, creating its two levels under the user data folder,
 * and caches the result in a function-local static that SetAppFolder can overwrite.
 */
#include "AppFolder.h"

#include "FileHelpers.h"
#include "Paths.h"

#include <filesystem>

namespace {
std::string& Chosen()
{
    static std::string folder;
    return folder;
}

bool IsFolder(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}
} // namespace

std::string GetAppDataFolder()
{
    std::string base = UserDataFolder();
    // No base folder, or one that can be neither found nor created, gives an empty result.
    if (base.empty() || !(IsFolder(base) || CreateFolderTree(base)))
        return {};
    std::string candidate = base + "/Dravken Technology";
    if (IsFolder(candidate) || CreateFolder(candidate))
        candidate += "/Gaugewick";
    if (IsFolder(candidate) || CreateFolder(candidate))
        return candidate;
    // The last level could not be made, so the base folder is used.
    return base;
}

const std::string& AppFolder()
{
    // An empty choice, including one set through SetAppFolder, is worked out again here.
    if (Chosen().empty()) {
        Chosen() = GetAppDataFolder();
        if (Chosen().empty())
            Chosen() = std::filesystem::temp_directory_path().string();
    }
    return Chosen();
}

void SetAppFolder(const std::string& folder)
{
    Chosen() = folder;
}
