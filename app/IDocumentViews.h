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
};
