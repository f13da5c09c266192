#pragma once
// The logical-device functional names of the IED loaded last (LDevice inst -> ldName); the
// mapping grid writes them as the "LDNAME" rows when the mapping is saved.
#include <map>
#include <string>

extern std::map<std::string, std::string> g_mapLdNames;
