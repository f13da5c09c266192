#pragma once
// Stands in for the Windows shell's special folders and GetModuleFileName.
#include <string>

// Folder of the running executable (from /proc/self/exe), without a trailing separator.
std::string ProgramFolder();
// $XDG_CONFIG_HOME, default ~/.config.
std::string UserConfigFolder();
// $XDG_DATA_HOME, default ~/.local/share (the roaming application-data folder of the originals).
std::string UserDataFolder();
// $XDG_RUNTIME_DIR when it exists, otherwise the data folder.
std::string RuntimeFolder();
// $HOME (the user's profile folder).
std::string HomeFolder();

// Writes bytes to a unique temporary file beside the target and renames it over the target once
// the whole write succeeded; on failure the target is untouched and false is returned.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
