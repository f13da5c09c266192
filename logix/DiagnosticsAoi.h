#pragma once
// The module's fixed diagnostics instruction "AOI_KVX38D61850Z_Diagnostics": it polls the
// module's diagnostics objects in phases and checks the project signature.
#include "AoiDefinition.h"

const AoiDefinition& DiagnosticsAoiDefinition();

// Appends the instruction to the AddOnInstructionDefinitions section.
void WriteDiagnosticsAoi(CXmlElement section, CXmlDocument& doc);
