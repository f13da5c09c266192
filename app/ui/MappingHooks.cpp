/*
 * Fills four of the network view's hooks: the IED mapping dialog, the import of an IED into the
 * database, the connection mapping dialog and the rebuild of the controller map rows.
 */
#include "MappingHooks.h"

#include "CAOPPLCMapDlg.h"
#include "CIEDMapDlg.h"
#include "CMainDoc.h"
#include "IDocumentViews.h"
#include "NetworkViewHooks.h"

void InstallMappingHooks(NetworkViewHooks& hooks, std::function<wxWindow*()> parent)
{
    // parent is called at each open so the current window is used; an empty function gives the
    // dialog a null parent.
    hooks.openMappingTool = [parent](CMainDoc& doc, int controlId, const std::string& path, const std::string& name) {
        CIEDMapDlg dialog(parent ? parent() : nullptr, doc);
        dialog.Run(controlId, path, name);
        // After the dialog closes, the document's views are updated when it has any.
        if (IDocumentViews* views = doc.GetViews())
            views->UpdateAllViews();
    };
    hooks.importIedToDatabase = [](CMainDoc& doc, const std::string& group, const GseAddressSnapshot& addresses,
                                   const std::string& name) {
        // The address snapshot is converted to a map for the core call.
        CIEDMapDlgCore::ImportIedToDatabase(doc, group, addresses.ToMap(), std::string(), name);
    };
    hooks.openConnectionMapping = [parent](CMainDoc& doc) {
        CAOPPLCMapDlg dialog(parent ? parent() : nullptr, doc);
        dialog.DoModal();
        if (IDocumentViews* views = doc.GetViews())
            views->UpdateAllViews();
    };
    hooks.rebuildControllerMapRows = [](CMainDoc& doc) { CIEDMapDlgCore::RebuildKorbMapRows(doc); };
}
