#pragma once
// The "Device View" pane docked at the main frame's left. The frame creates it through
// CreateProjectTreePane and talks to it through IProjectTreePane only.
#include <string>

class wxWindow;
class CMainDoc;
class IFrameServices;

class IProjectTreePane {
public:
    virtual ~IProjectTreePane() = default;
    virtual wxWindow* Window() = 0;
    // Rebuilds the items under "IEC 61850 Configurations" from the project's IED files.
    virtual void RefreshTree() = 0;
    // The text of the selected root or group item; "" for any other selection or none.
    virtual std::string SelectedGroupText() const = 0;
    // Lists the IEDs of a file just added to the project under the selected group.
    virtual void AddIedFileItems(const std::string& path, const std::string& fileName) = 0;
    // Adds a new group.
    virtual void AddGroup() = 0;
    // Removes the file items and the type check list (New and Open).
    virtual void ClearProjectTree() {}
};

// The frame owns the returned object; its window is a child of parent.
IProjectTreePane* CreateProjectTreePane(wxWindow* parent, CMainDoc& document, IFrameServices& frame);
