#pragma once
// The module's chassis location, slot and name as the Logix file names them: from the add-on
// profile's module extension when one runs, else "Local", "1" and "KVX38D61850Z".
#include "L5xExportState.h"

#include <string>

// Looks the module extension up again; state.ModuleExtension holds what was found, or nothing.
// True when one was found.
bool AttachModuleExtension(L5xExportState& state);

// Attaches the extension and sets ModuleLocation, ModuleSlot and ModuleName. False when the
// extension is attached but its answer cannot be used (the call failed, a text is empty or not a
// Logix name, the slot is not 1 to 3 digits); the three texts then hold what it reported.
bool ReadModuleLocation(L5xExportState& state);

// The refusal shown when ReadModuleLocation returned false.
std::string InvalidModuleLocationMessage(const L5xExportState& state);
