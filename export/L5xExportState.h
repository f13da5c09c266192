#pragma once
// The lists the module configuration writer fills for the Logix export of the same run.
#include <map>
#include <string>
#include <vector>

struct L5xExportState {
    std::vector<std::string> ConnectedItems;
    std::vector<std::string> UnconnectedItems;
    std::vector<std::string> TypeItems;
    std::map<std::string, std::vector<std::string>> ConnectionItems;  // by connection label
    std::map<std::string, std::string> IedGroups;                     // IED name -> group name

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
