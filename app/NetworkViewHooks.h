#pragma once
// What the network view and its buttons hand over to dialogs and commands of other parts of the
// program. Each part registers its own entries when it is linked in; an entry that is not set
// leaves its menu item disabled and its double-click without effect.
#include "CConnectedAP.h"

#include <functional>
#include <string>
#include <utility>

class CMainDoc;

struct NetworkViewHooks {
    // --- the document's commands
    // Save As; true when the project was saved (false when the user cancelled it).
    std::function<bool(CMainDoc&)> saveProjectAs;
    // Starts the diagnostics program and waits for it.
    std::function<void(CMainDoc&)> startDiagnostics;

    // --- IED buttons
    // The mapping tool for the IED slot of this control id (its SCL file path and device name).
    std::function<void(CMainDoc&, int controlId, const std::string& sclFilePath, const std::string& deviceName)>
        openMappingTool;
    // The IED properties dialog for the slot of this control id.
    std::function<void(CMainDoc&, int controlId)> openIedProperties;
    // Asks the user for the new place of a missing IED file; "" when not relocated.
    std::function<std::string(CMainDoc&, const std::string& oldPath)> relocateIedFile;
    // Imports the rows of an IED that was placed as a member of a group into the project database.
    std::function<void(CMainDoc&, const std::string& group, const GseAddressSnapshot& gseAddresses,
                       const std::string& sclIedName)>
        importIedToDatabase;
    // Rebuilds the controller map rows after a controller was placed or an IED deleted.
    std::function<void(CMainDoc&)> rebuildControllerMapRows;

    // --- controller button
    // Double-click: the EtherNet/IP connection mapping dialog (after the source tag list was built).
    std::function<void(CMainDoc&)> openConnectionMapping;

    // --- module button
    std::function<void(CMainDoc&)> openModuleProperties;
    std::function<void(CMainDoc&)> openGoosePublishing;
    std::function<void(CMainDoc&)> openExplicitMessages;
};

// The process's hooks; parts of the program fill them in at start-up.
NetworkViewHooks& GetNetworkViewHooks();

// Runs a hook when it is set.
template <typename Hook, typename... Args>
void RunHook(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}
