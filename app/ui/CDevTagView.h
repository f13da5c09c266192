#pragma once
// The tag list pane: the mapped tags of the IED whose button was clicked last, read from the
// project database each time, in four columns whose widths the profile keeps.
#include "FramePanes.h"

#include <wx/listctrl.h>

class CDevTagView : public wxListCtrl {
public:
    CDevTagView(wxWindow* parent, CMainDoc& document, IFrameServices& frame);

    // Replaces the rows by the tags of the document's selected IED.
    void RefreshTags();
    void SaveColumnWidths();

private:
    CMainDoc& doc_;
};
