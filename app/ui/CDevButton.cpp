/*
 * Forwards the IED button's click, double-click and context-menu events to the owning CMainView,
 * naming the button by its window id.
 */
#include "CDevButton.h"

#include "CMainView.h"

CDevButton::CDevButton(CMainView& view, int controlId, const wxRect& rect, const wxFont& font)
    : CNetworkButton(&view, controlId, rect, font), view_(view)
{
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { view_.IedButtonClicked(GetId()); });
    Bind(EVT_BUTTONST_DCLICK, [this](wxCommandEvent&) { view_.IedButtonDoubleClicked(GetId()); });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) { view_.ShowIedButtonMenu(*this, event); });
}
