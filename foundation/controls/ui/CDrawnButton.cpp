/*
 * Sets up an owner-drawn push button and tracks its press. A left press or double-click captures
 * the mouse and holds the button down; motion while captured sets heldDown_ by whether the pointer
 * is inside; the release sends a click through Clicked only when the pointer is over the button,
 * it is held down and the press was no accepted double-click. The space bar holds the button down
 * and its release clicks, unless the mouse holds the capture. Focus, size and system colour
 * changes trigger a repaint.
 */
#include "CDrawnButton.h"

bool CDrawnButton::CreateButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                const wxSize& size, long style)
{
    // Set before Create, as wxWidgets needs for a window that paints its whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
        return false;
    wxControl::SetLabel(label);

    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { PaintButton(); });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { Press(false); });
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { Press(true); });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        // A left-up without capture, from a press that began elsewhere, is ignored.
        if (!HasCapture())
            return;
        ReleaseMouse();
        Release(wxRect(GetClientSize()).Contains(event.GetPosition()));
    });
    auto track = [this](wxMouseEvent& event) {
        event.Skip();
        const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
        // Repaints only when the pointer crosses the edge while captured, so the button looks
        // pressed only while the pointer is over it.
        if (HasCapture() && heldDown_ != inside) {
            heldDown_ = inside;
            Refresh();
        }
        PointerMoved(event, inside);
    };
    Bind(wxEVT_MOTION, track);
    Bind(wxEVT_ENTER_WINDOW, track);
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        event.Skip();
        PointerMoved(event, false);
    });
    // Losing the capture releases the button without a click.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { Release(false); });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_SPACE) {
            event.Skip();
            return;
        }
        heldDown_ = true;
        Refresh();
    });
    Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_SPACE || !heldDown_ || HasCapture()) {
            event.Skip();
            return;
        }
        Release(true);
    });
    auto repaint = [this](wxEvent& event) {
        event.Skip();
        Refresh();
    };
    Bind(wxEVT_SET_FOCUS, repaint);
    Bind(wxEVT_KILL_FOCUS, repaint);
    Bind(wxEVT_SIZE, repaint);
    Bind(wxEVT_SYS_COLOUR_CHANGED, repaint);
    return true;
}

void CDrawnButton::SetLabel(const wxString& label)
{
    wxControl::SetLabel(label);
    Refresh();
}

void CDrawnButton::Press(bool doubleClick)
{
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    heldDown_ = true;
    // DoubleClicked is called only for a double-click press; when it returns true, doubleClicked_
    // stops the following release from clicking.
    doubleClicked_ = doubleClick && DoubleClicked();
    Refresh();
}

void CDrawnButton::Release(bool click)
{
    // The click flag is worked out before the state is cleared, because Clicked may run handlers
    // that read IsHeldDown.
    const bool clicked = click && heldDown_ && !doubleClicked_;
    heldDown_ = false;
    doubleClicked_ = false;
    Refresh();
    if (clicked)
        Clicked();
}

void CDrawnButton::Clicked()
{
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    HandleWindowEvent(event);
}
