#pragma once
// What the project document needs of the main frame and its views. The GUI implements it; tests
// use a fake. A document without views behaves as if no device button had been clicked.
#include <string>

class IDocumentViews {
public:
    virtual ~IDocumentViews() = default;
    // Control id of the device button clicked or opened last; 0 when none.
    virtual int CurrentDeviceButtonId() const = 0;
    // Redraws every view of the document.
    virtual void UpdateAllViews() = 0;
    // Performs the click action of the device button with this control id.
    virtual void ClickDeviceButton(int controlId) = 0;
    // Rebuilds the project tree from the document's IED files.
    virtual void RefreshProjectTree() {}
    // Sets the main frame's title.
    virtual void SetMainTitle(const std::string& /*title*/) {}

    // Project tree: the text of the selected item when it is the root item ("IEC 61850
    // Configurations") or a group item; "" for any other selection or none.
    virtual std::string SelectedTreeGroupText() const { return std::string(); }
    // Project tree: lists the IEDs of a file just added to the project, under the selected group
    // (no group name, not in a group, no rebuild). When it refuses them it sets the document's
    // m_bIedImportRefused.
    virtual void AddIedFileItems(const std::string& /*path*/, const std::string& /*fileName*/) {}
    // Project tree: adds a new group.
    virtual void AddTreeGroup() {}
    // Network view: shows (with the IED bitmap) or hides the IED device button of this id.
    virtual void ShowIedButton(int /*controlId*/, bool /*shown*/) {}
    // Main frame: after a device was deleted, repaints the active view and clears the caption of
    // the device pane.
    virtual void DeviceDeleted() {}

    // New project. Called in this order: ClearProjectButtons before the document's records are
    // reset; then ClearProjectTree, EmptyTagListPane, RebuildNetworkView and UpdateAllViews.
    // Main frame (ClearProject): deletes the buttons of the IED slots and PLC devices.
    virtual void ClearProjectButtons() {}
    // Project tree: removes its file items and its type check list (ClearIedFiles,
    // ClearTypeCheckList); the document's IED-file records are already gone.
    virtual void ClearProjectTree() {}
    // Tag list pane: shows no rows.
    virtual void EmptyTagListPane() {}
    // Network view (made the active view when another one is): scroll sizes 300 x 300, scrolled to
    // the left edge, buttons rebuilt for the document's new records (InitNetworkView), repainted.
    virtual void RebuildNetworkView() {}
    // Exit: asks the main frame to close (its close offers to save and ends the program).
    virtual void CloseMainFrame() {}
    // While an external program runs (Diagnostics): false disables the main window's input (it
    // still repaints through the document's wait pump), true enables it again.
    virtual void SetInputEnabled(bool /*enabled*/) {}
};
