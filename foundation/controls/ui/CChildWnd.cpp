/*
 * Creates the empty pane. Its paint handler only constructs a wxPaintDC, which validates the
 * damaged area without drawing, and menu and button commands with id kIgnoredCommand are consumed
 * here.
 */
#include "CChildWnd.h"

#include <wx/dcclient.h>

CChildWnd::CChildWnd() = default;

CChildWnd::CChildWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CChildWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC dc(this); });
    auto ignore = [](wxCommandEvent&) {};
    Bind(wxEVT_MENU, ignore, kIgnoredCommand);
    Bind(wxEVT_BUTTON, ignore, kIgnoredCommand);
    return true;
}
