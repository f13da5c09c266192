#pragma once
// The "Detailed" page of the IED properties: the slot's device file, read-only.
#include <wx/panel.h>

class CIEDPropsModel;
class CRetEdit;

class CDetailed : public wxPanel {
public:
    CDetailed(wxWindow* parent, const CIEDPropsModel& model);

    CRetEdit* DeviceFileEdit() const { return file_; }

private:
    CRetEdit* file_ = nullptr;
};
