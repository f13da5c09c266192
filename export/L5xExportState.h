#pragma once
// The lists the module configuration writer fills for the Logix export of the same run.
#include "ModuleExtension.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct L5xExportState {
    std::vector<std::string> ConnectedItems;
    std::vector<std::string> UnconnectedItems;
    std::vector<std::string> TypeItems;
    std::map<std::string, std::vector<std::string>> ConnectionItems;  // by connection label
    std::map<std::string, std::string> IedGroups;                     // IED name -> group name

    // Logix writer: the add-on profile's module extension found by the last lookup (empty when
    // none), the module's location, slot and name as the Logix file names it, and the code of
    // each character a project signature can hold.
    std::shared_ptr<IModuleExtension> ModuleExtension;
    std::string ModuleLocation = "Local";
    std::string ModuleSlot = "1";
    std::string ModuleName = "KVX38D61850Z";
    std::map<std::string, std::string> CharacterCodeMap;

    // Empties what the configuration writer fills.
    void ResetConfigLists()
    {
        ConnectedItems.clear();
        UnconnectedItems.clear();
        TypeItems.clear();
        ConnectionItems.clear();
        IedGroups.clear();
    }
};
