#pragma once
// Gaugewick's per-user folder: "<user data folder>/Dravken Technology/Gaugewick", both levels
// created when missing. The downloaded module configuration lives there.
#include <string>

// Works the folder out and creates its levels. When a level cannot be created, the data folder
// itself; empty when there is none.
std::string GetAppDataFolder();
// The folder chosen at start-up (GetAppDataFolder, else the temporary-files folder); worked out
// on first use when the program did not set it.
const std::string& AppFolder();
void SetAppFolder(const std::string& folder);
