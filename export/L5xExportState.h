#pragma once
// The lists the module configuration writer fills for the Logix export of the same run.
#include "L5xDataItem.h"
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

    // Filled by the Logix writer alone and emptied at the start of each of its runs: the parsed
    // entries, the IEDs, the generated type tree (keys join names with "$"), the leaf type names
    // and the per-IED instruction lists.
    std::vector<std::string> DistinctTypeEntries;
    std::vector<L5xDataItem> InstanceItems;
    std::vector<L5xDataItem> ParsedTypeItems;
    std::vector<std::string> InstanceIeds;
    std::vector<std::string> TypeRoots;
    std::map<std::string, std::vector<std::string>> TypeLds;     // root -> logical devices
    std::map<std::string, std::vector<std::string>> TypeLns;     // root$LD -> logical nodes
    std::map<std::string, std::vector<std::string>> TypeDos;     // root$LD$LN -> FC$DO
    std::map<std::string, std::vector<std::string>> TypeLeaves;  // leaf key -> "$attr#type#size"
    std::map<std::string, std::string> LeafTypeNames;
    std::map<std::string, std::vector<std::string>> IedConnectionEntries;
    std::map<std::string, std::vector<std::string>> IedConnections;
    // Generated data types of the export run, shared by the tag definitions and the Logix file.
    int DataTypeCount = 0;

    void ResetLogixLists()
    {
        DistinctTypeEntries.clear();
        InstanceItems.clear();
        ParsedTypeItems.clear();
        InstanceIeds.clear();
        TypeRoots.clear();
        TypeLds.clear();
        TypeLns.clear();
        TypeDos.clear();
        TypeLeaves.clear();
        LeafTypeNames.clear();
        IedConnectionEntries.clear();
        IedConnections.clear();
    }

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
