#pragma once
// Flat owner-drawn picture button: a bitmap above one or two caption lines on a white
// background. Base of the network view's device buttons.
//
// A click sends wxEVT_BUTTON, a double-click EVT_BUTTONST_DCLICK (both command events with the
// button's id, so they reach the button itself first, then its parent).
#include "ButtonBitmapPixels.h"
#include "CButtonSTState.h"
#include "CDrawnButton.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <string>

wxDECLARE_EVENT(EVT_BUTTONST_DCLICK, wxCommandEvent);

class CButtonST : public CDrawnButton {
public:
    CButtonST();
    CButtonST(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Bitmaps by resource id. outId: BTNST_NO_OUT_BITMAP, BTNST_GREY_OUT_BITMAP,
    // BTNST_DARKER_OUT_BITMAP or a resource id. Result BTNST_OK, BTNST_INVALIDRESOURCE or
    // BTNST_FAILEDMASK; on failure the button has no images. Always repaints.
    int LoadBitmaps(int inId, const wxColour& inTransparent, int outId = BTNST_NO_OUT_BITMAP,
                    const wxColour& outTransparent = *wxBLACK);
    // Takes the given images (an invalid "in" image just clears them). Always repaints.
    int SetBitmapHandles(const wxImage& in, const wxColour& inTransparent, const wxImage& out = wxImage(),
                         const wxColour& outTransparent = *wxBLACK);
    bool HasImages() const { return in_.pixels.IsValid(); }

    int SetImageAlign(int alignment, bool repaint = true);
    int SetPressedOffsetStyle(int style, bool repaint = true);
    void SetDrawBorder(bool enable, bool repaint = true);
    void SetFlatFocus(bool enable, bool repaint = true);
    // The button keeps no cached background; repaints when asked.
    void ResetBackground(bool repaint = true);
    // Check-box behaviour: a click toggles the checked state.
    void SetCheckBox(bool enable) { state_.isCheckBox = enable; }
    void SetCheck(int state);
    int GetCheck() const { return state_.checked ? 1 : 0; }
    // The dialog's default push button (a black frame on a button that is not flat).
    void SetDefaultButton(bool isDefault);

    // Second caption, drawn as the first caption line; cut to 16 characters and " ..." when
    // it is drawn.
    void SetSecondCaption(const std::string& text);
    const std::string& GetSecondCaption() const { return secondCaption_; }

    const CButtonSTState& State() const { return state_; }

    bool Enable(bool enable = true) override;

protected:
    struct Picture {
        RgbPixels pixels;          // transparent pixels black
        std::vector<bool> mask;    // true = transparent
        wxBitmap bitmap;
    };

    virtual void DrawBackground(wxDC& dc, wxRect& rect);
    virtual void DrawBorder(wxDC& dc, const wxRect& rect);
    virtual void DrawBitmap(wxDC& dc, bool hasTitle, const wxRect& item, const wxRect& caption, bool pressed,
                            bool disabled);
    // One caption line at the caption rectangle (not used by the drawing sequence).
    virtual void DrawCaption(wxDC& dc, const wxRect& rect, const wxString& text);
    void DrawCaptionLine(wxDC& dc, const std::string& text, int line);

    wxSize DoGetBestSize() const override { return {100, 90}; }
    void PaintButton() override;
    bool DoubleClicked() override;
    void PointerMoved(const wxMouseEvent& event, bool inside) override;
    void Clicked() override;

private:
    void ReleaseImages();
    static int MakePicture(const wxImage& image, const wxColour& transparent, Picture& picture);
    void Repaint(bool repaint)
    {
        if (repaint)
            Refresh();
    }

    CButtonSTState state_;
    Picture in_;
    Picture out_;
    std::string secondCaption_;
};
