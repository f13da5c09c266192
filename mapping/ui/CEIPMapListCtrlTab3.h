#pragma once
// The "Class 3 MSGs" list: every message tag and the module's built-in status and command rows.
#include "CEIPMapRowList.h"

class CEIPMapListCtrlTab3 : public CEIPMapRowList {
public:
    static constexpr int kId = 1213;
    explicit CEIPMapListCtrlTab3(wxWindow* parent)
        : CEIPMapRowList(parent, kId, {{"Tag Name", 225}, {"Access", 45}, {"Attrib", 45}, {"Index", 45}, {"Bytes", 45}},
                         Kind::Messages)
    {
    }
};
