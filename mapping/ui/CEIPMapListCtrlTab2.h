#pragma once
// The "Class 1 OUTPUTs" list: the tags of the selected output connection, with the columns and
// rules of the INPUTs list.
#include "CEIPMapListCtrlTab1.h"

class CEIPMapListCtrlTab2 : public CEIPMapListCtrlTab1 {
public:
    static constexpr int kId = 1212;
    explicit CEIPMapListCtrlTab2(wxWindow* parent) : CEIPMapListCtrlTab1(parent, kId) {}
};
