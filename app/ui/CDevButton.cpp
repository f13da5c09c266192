#include "CDevButton.h"

#include "CMainView.h"

CDevButton::CDevButton(CMainView& view, int controlId, const wxRect& rect, const wxFont& font)
    : CNetworkButton(&view, controlId, rect, font), view_(view)
{
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { view_.IedButtonClicked(GetId()); });
    Bind(EVT_BUTTONST_DCLICK, [this](wxCommandEvent&) { view_.IedButtonDoubleClicked(GetId()); });
    Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { view_.ShowIedButtonMenu(*this); });
    Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) {
        event.Skip();
        view_.SelectDevice();
    });
}
