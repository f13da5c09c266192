#pragma once
// Fixed texts and constants of the diagnostics program.

inline constexpr const char* kGaugewickTitle = "Dravken KVX38D-61850Z Diagnostics Tool";
inline constexpr const char* kDefaultModuleAddress = "192.168.0.250";
inline constexpr const char* kConnectionFailed = "Error: Connection failed.\n";
