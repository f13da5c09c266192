#pragma once
// The Logix writers of an export run, as the module button's export calls them.
#include "CBridgeButnCore.h"

CBridgeButnCore::Writers LogixExportWriters();
