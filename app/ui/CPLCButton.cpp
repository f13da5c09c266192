/*
 * Builds a controller button with the network buttons' shared look; a single click is swallowed
 * and only a double-click reaches the view.
 */
#include "CPLCButton.h"

#include "CMainView.h"

CPLCButton::CPLCButton(CMainView& view, int controlId, const wxRect& rect, const wxFont& font)
    : CNetworkButton(&view, controlId, rect, font), view_(view)
{
    // A single click has nothing to do.
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {});
    Bind(EVT_BUTTONST_DCLICK, [this](wxCommandEvent&) { view_.ControllerButtonDoubleClicked(); });
}
