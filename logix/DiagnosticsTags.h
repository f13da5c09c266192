#pragma once
// The seven controller tags of the module's diagnostics program: the instance of its instruction,
// the five messages that read the module's diagnostics objects and the diagnostics tag with its
// initial data.
#include "CXmlDocument.h"
#include "CXmlElement.h"
#include "L5xExportState.h"

#include <string>

// Fills CharacterCodeMap with the decimal code of every character of an upper-case GUID text.
void FillCharacterCodeMap(L5xExportState& state);

// Appends the seven tags to tags. The messages read from state.ModuleName; the diagnostics tag
// carries the codes of the first 36 characters of signature (0 for a character without code).
void WriteDiagnosticsTags(CXmlElement tags, CXmlDocument& doc, std::string signature,
                          const L5xExportState& state);

// A new document whose root "Controller" holds "DataTypes" with the nine fixed types and "Tags"
// with the seven tags: the fixed diagnostics content alone.
bool WriteDiagnosticsFragments(CXmlDocument& doc, const L5xExportState& state,
                               const std::string& signature);
