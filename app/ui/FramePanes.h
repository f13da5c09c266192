#pragma once
// How the main frame and the views of its splitter reach each other. The frame creates both
// views through the two functions below and talks to them through these interfaces only.
#include <string>

class wxWindow;
class CMainDoc;

// What the views need of the main frame.
class IFrameServices {
public:
    virtual ~IFrameServices() = default;
    // The control id of the device button last clicked or opened; 0 when none.
    virtual int GetCurrentDeviceButtonId() const = 0;
    virtual void SetCurrentDeviceButtonId(int controlId) = 0;
    // Lets the tag list pane show the tags of the current device.
    virtual void RefreshTagList() = 0;
    // Rebuilds the project tree ("Device View" pane).
    virtual void RefreshProjectTree() = 0;
};

// The network view in the splitter's first row.
class INetworkView {
public:
    virtual ~INetworkView() = default;
    virtual wxWindow* Window() = 0;
    // Performs the click action of the device button with this control id.
    virtual void ClickDeviceButton(int controlId) = 0;
    // Shows (with the IED bitmap) or hides the IED button of this control id.
    virtual void ShowIedButton(int controlId, bool shown) = 0;
    // Makes the buttons match the document's device records again (after New and Open).
    virtual void RebuildButtons() = 0;
    // Repaints the view.
    virtual void RefreshView() = 0;
};

// The tag list pane in the splitter's second row.
class ITagListPane {
public:
    virtual ~ITagListPane() = default;
    virtual wxWindow* Window() = 0;
    // Lists the tags of the current device.
    virtual void RefreshTags() = 0;
    // Stores the column widths in the profile (at close).
    virtual void StoreColumnWidths() = 0;
};

// The frame owns the returned objects; their windows are children of parent.
INetworkView* CreateNetworkView(wxWindow* parent, CMainDoc& document, IFrameServices& frame);
ITagListPane* CreateTagListPane(wxWindow* parent, CMainDoc& document, IFrameServices& frame);
