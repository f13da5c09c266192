#pragma once
// Sections and values of Orvanta's profile "TQV8x" ($XDG_CONFIG_HOME/TQV8x/Orvanta.ini).
#include <string>

namespace OrvantaProfile {

inline constexpr const char* kVendorKey = "TQV8x";
inline constexpr const char* kProgram = "Orvanta";

// Written by Export Configuration, read at start-up.
inline constexpr const char* kMakeConfig = "MAKECONFIG";
inline constexpr const char* kProjectPath = "PROJECT_PATH";
inline constexpr const char* kProjectSignature = "PROJECT_SIGNATURE";
inline constexpr const char* kExport = "EXPORT";

// Mapping tool: "MaxNoIEC" (IED slots), "MAP0", "MAP1", "MAPWP", "COL0" to "COL4".
inline constexpr const char* kMapper = "Mapper";
inline constexpr const char* kMaxNoIec = "MaxNoIEC";
inline constexpr int kDefaultMaxNoIec = 40;

// "MaxNoMB": the number of PLC devices.
inline constexpr const char* kModDlg = "ModDlg";
inline constexpr const char* kMaxNoMb = "MaxNoMB";
inline constexpr int kDefaultMaxNoMb = 10;

// "Warnings": confirm before deleting a configured device.
inline constexpr const char* kProps = "Props";
inline constexpr const char* kWarnings = "Warnings";

inline constexpr const char* kNetView = "NETVIEW";  // column widths of the tag list pane
inline constexpr const char* kLayout = "Layout";    // the explicit-message viewer

// The most recently used project files: "File1" (newest) to "File4".
inline constexpr const char* kRecentFiles = "Recent File List";
inline constexpr int kRecentFileCount = 4;

// The number of IED slots and of PLC devices of a new project (never below 0).
int MaxNoIec();
int MaxNoMb();
// Whether deleting a configured device asks first.
bool WarningsOn();

}  // namespace OrvantaProfile
