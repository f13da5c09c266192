#pragma once
// Common part of the owner-drawn push buttons: creation for painting in full, and the press
// tracking of a push button (mouse capture, the space bar). A release over the button sends
// wxEVT_BUTTON with the button's id.
#include <wx/control.h>

class CDrawnButton : public wxControl {
public:
    void SetLabel(const wxString& label) override;
    bool AcceptsFocus() const override { return true; }
    bool AcceptsFocusFromKeyboard() const override { return true; }

protected:
    bool CreateButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                      const wxSize& size, long style);
    // Paints the whole button (called from the paint event).
    virtual void PaintButton() = 0;
    // The second press of a double-click: true when it is taken as a double-click, which then
    // sends no click on release.
    virtual bool DoubleClicked() { return false; }
    // The pointer moved over the window or left it.
    virtual void PointerMoved(const wxMouseEvent&, bool /*inside*/) {}
    virtual void Clicked();
    // The mouse or the space bar holds the button down.
    bool IsHeldDown() const { return heldDown_; }

private:
    void Press(bool doubleClick);
    void Release(bool click);

    bool heldDown_ = false;
    bool doubleClicked_ = false;
};
