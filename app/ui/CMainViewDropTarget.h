#pragma once
// Takes what is dropped on the network view: files from the desktop and devices dragged from
// the project tree (data of the format DeviceDragPayload::kFormat).
#include <wx/dataobj.h>
#include <wx/dnd.h>

class CMainView;

class CMainViewDropTarget : public wxDropTarget {
public:
    explicit CMainViewDropTarget(CMainView& view);

    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    CMainView& view_;
    wxFileDataObject* files_;
    wxCustomDataObject* device_;
};
