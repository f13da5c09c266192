#pragma once
// The tag grid's window: the grid's columns with the IED tree's images.
#include "CMySuperGrid.h"
#include "CSuperGridWindow.h"

class CMySuperGridWindow : public CSuperGridWindow {
public:
    // Sets up the grid's columns when it has none yet.
    CMySuperGridWindow(wxWindow* parent, CMySuperGrid& grid, wxWindowID id = wxID_ANY);

private:
    static CMySuperGrid& WithColumns(CMySuperGrid& grid);
};
