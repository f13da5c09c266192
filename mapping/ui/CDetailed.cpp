/*
 * Builds a panel with one labelled, read-only edit showing the model's device file, converted from
 * UTF-8. The label and the edit share a horizontal row inside a 12-pixel margin.
 */
#include "CDetailed.h"

#include "CIEDPropsModel.h"
#include "CRetEdit.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CDetailed::CDetailed(wxWindow* parent, const CIEDPropsModel& model) : wxPanel(parent)
{
    file_ = new CRetEdit(this, wxID_ANY, wxString::FromUTF8(model.DeviceFile()));
    file_->SetEditable(false);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Device File:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(8));
    row->Add(file_, 1, wxALIGN_CENTER_VERTICAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, FromDIP(12));
    SetSizer(top);
}
