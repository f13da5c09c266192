#pragma once
// The "Class 1 INPUTs" list: the tags of the selected input connection.
#include "CEIPMapRowList.h"

class CEIPMapListCtrlTab1 : public CEIPMapRowList {
public:
    static constexpr int kId = 1211;
    explicit CEIPMapListCtrlTab1(wxWindow* parent, wxWindowID id = kId)
        : CEIPMapRowList(parent, id, {{"Tag Name", 276}, {"Start Addr", 68}, {"Bytes", 65}}, Kind::Connections)
    {
    }
};
