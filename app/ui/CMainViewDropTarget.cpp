/*
 * Receives drops on the network view, either a device payload in its own clipboard format or a
 * list of files. The first data object added is the preferred one. Deliver checks which format
 * arrived and hands the decoded data to the view.
 */
#include "CMainViewDropTarget.h"

#include "CMainView.h"
#include "DeviceDragPayload.h"

CMainViewDropTarget::CMainViewDropTarget(CMainView& view)
    : view_(view), files_(new wxFileDataObject), device_(new wxCustomDataObject(wxDataFormat(DeviceDragPayload::kFormat)))
{
    auto* composite = new wxDataObjectComposite;
    // Passing true makes the device format preferred over files.
    composite->Add(device_, true);
    composite->Add(files_);
    SetDataObject(composite);
}

// Builds a data object for a drag source. The caller owns it, and its size is that of the encoded
// text.
wxDataObject* CMainViewDropTarget::CreateDeviceData(const DeviceDragPayload& payload)
{
    auto* data = new wxCustomDataObject(wxDataFormat(DeviceDragPayload::kFormat));
    const std::string text = payload.Encode();
    data->SetData(text.size(), text.data());
    return data;
}

wxDragResult CMainViewDropTarget::OnData(wxCoord, wxCoord, wxDragResult def)
{
    if (!GetData())
        return wxDragNone;
    return Deliver(def);
}

wxDragResult CMainViewDropTarget::Deliver(wxDragResult def)
{
    // The object set in the constructor is always a composite, so this cast holds.
    auto* composite = static_cast<wxDataObjectComposite*>(GetDataObject());
    if (composite->GetReceivedFormat() == device_->GetFormat()) {
        const std::string text(static_cast<const char*>(device_->GetData()), device_->GetSize());
        // A negative result from the view refuses the drop, so the source sees wxDragNone.
        return view_.DeviceDropped(text) < 0 ? wxDragNone : def;
    }
    std::vector<std::string> paths;
    for (const wxString& name : files_->GetFilenames())
        paths.push_back(name.utf8_string());
    view_.FilesDropped(paths);
    return def;
}
