#pragma once
// Takes what is dropped on the network view: files from the desktop and devices dragged from
// the project tree (data of the format DeviceDragPayload::kFormat).
#include <wx/dataobj.h>
#include <wx/dnd.h>

class CMainView;
struct DeviceDragPayload;

class CMainViewDropTarget : public wxDropTarget {
public:
    explicit CMainViewDropTarget(CMainView& view);

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    // Hands what the data object holds now to the view.
    wxDragResult Deliver(wxDragResult def);

    // The data a drag source offers for a device (the project tree's drag):
    //   wxDropSource source(*data, tree); source.DoDragDrop(wxDrag_CopyOnly);
    static wxDataObject* CreateDeviceData(const DeviceDragPayload& payload);

private:
    CMainView& view_;
    wxFileDataObject* files_;
    wxCustomDataObject* device_;
};
