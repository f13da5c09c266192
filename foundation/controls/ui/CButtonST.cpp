/*
 * Owner-drawn picture button built on CDrawnButton's press tracking. It adds hover and check state
 * kept in state_, two prepared pictures (in_ and out_) and a second caption, and PaintButton draws
 * them all. Images arrive through LoadBitmaps or SetBitmapHandles, and MakePicture turns each one
 * into pixels, a transparency mask and a bitmap; any failure leaves the button with no images. The
 * style setters change state_ and repaint only when asked to. PaintButton first copies the
 * held-down, focus and enabled flags into state_, and only then do the drawing steps that read
 * them run.
 */
#include "CButtonST.h"

#include "CaptionWrap.h"
#include "ControlDrawing.h"
#include "ResourceImages.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

// Command event for a double-click. DoubleClicked returns true after sending it, so the base class
// sends no wxEVT_BUTTON when that second press is released.
wxDEFINE_EVENT(EVT_BUTTONST_DCLICK, wxCommandEvent);

namespace {
const wxColour kCaptionColour(20, 60, 100);

// Reads the system colour at each paint, so the repaint that follows wxEVT_SYS_COLOUR_CHANGED in
// CDrawnButton picks up the new theme.
wxColour Sys(wxSystemColour which) { return wxSystemSettings::GetColour(which); }

// Text centred in the rectangle line by line, broken at blanks, from the rectangle's top.
void DrawCentredWithWordBreak(wxDC& dc, const wxRect& rect, const std::string& text)
{
    // WrapCaption measures each trial line with the DC's current font, so the caller must select
    // the font before calling, and it breaks lines at blanks to fit rect.width.
    const auto lines = WrapCaption(text, rect.width, [&dc](const std::string& s) {
        return dc.GetTextExtent(wxString::FromUTF8(s)).GetWidth();
    });
    int y = rect.y;
    for (const auto& line : lines) {
        const wxString s = wxString::FromUTF8(line);
        const wxSize extent = dc.GetTextExtent(s);
        // Each line is centred on its own: a 40-pixel line in a 100-pixel rectangle starts 30
        // pixels in. The next line goes below by the measured height of this one.
        dc.DrawText(s, rect.x + (rect.width - extent.GetWidth()) / 2, y);
        y += extent.GetHeight();
    }
}
} // namespace

CButtonST::CButtonST() = default;

// Two-step construction: the default constructor leaves the window uncreated until Create is
// called.
CButtonST::CButtonST(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                     const wxSize& size, long style)
{
    Create(parent, id, label, pos, size, style);
}

bool CButtonST::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                       const wxSize& size, long style)
{
    if (!CreateButton(parent, id, label, pos, size, style))
        return false;
    // A focus loss or a lost capture ends the hover, because no leave event need arrive in those
    // cases. Skip lets the handlers bound earlier in CDrawnButton (repaint, release) still run.
    auto endHover = [this](wxEvent& event) {
        event.Skip();
        if (state_.EndHover())
            Refresh();
    };
    Bind(wxEVT_KILL_FOCUS, endHover);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, endHover);
    return true;
}

bool CButtonST::DoubleClicked()
{
    // Carries the button's id and propagates as a command event, first to the button and then to
    // its parent.
    wxCommandEvent event(EVT_BUTTONST_DCLICK, GetId());
    event.SetEventObject(this);
    HandleWindowEvent(event);
    return true;
}

void CButtonST::PointerMoved(const wxMouseEvent& event, bool inside)
{
    // Inside the window, MouseMovedOver is told whether the left button is down while this button
    // does not hold the capture. Outside it, the hover ends. The button repaints only when state_
    // reports a change.
    if (inside ? state_.MouseMovedOver(event.LeftIsDown() && !HasCapture()) : state_.EndHover())
        Refresh();
}

void CButtonST::Clicked()
{
    // The check state flips before the base sends wxEVT_BUTTON, so a handler that calls GetCheck
    // sees the new state.
    if (state_.isCheckBox) {
        state_.checked = !state_.checked;
        Refresh();
    }
    CDrawnButton::Clicked();
}

void CButtonST::ReleaseImages()
{
    // Both pictures go back to default-constructed values, which drops pixels, mask and bitmap
    // together.
    in_ = Picture();
    out_ = Picture();
}

int CButtonST::MakePicture(const wxImage& image, const wxColour& transparent, Picture& picture)
{
    // An invalid or zero-sized image is rejected before any conversion and returns
    // BTNST_INVALIDRESOURCE.
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return BTNST_INVALIDRESOURCE;
    picture.pixels = ToPixels(image);
    picture.mask = MakeMask(picture.pixels, ToCtlRgb(transparent));
    // An empty mask, or a bitmap that does not build, counts as BTNST_FAILEDMASK. The picture may
    // then be partly filled, so callers release both images.
    if (picture.mask.empty())
        return BTNST_FAILEDMASK;
    picture.bitmap = ToBitmap(picture.pixels, picture.mask);
    return picture.bitmap.IsOk() ? BTNST_OK : BTNST_FAILEDMASK;
}

int CButtonST::SetBitmapHandles(const wxImage& in, const wxColour& inTransparent, const wxImage& out,
                                const wxColour& outTransparent)
{
    // The old images go first, so a failure leaves none behind.
    ReleaseImages();
    int result = BTNST_OK;
    // An invalid "in" image leaves the button with no images and still returns BTNST_OK.
    if (in.IsOk()) {
        result = MakePicture(in, inTransparent, in_);
        // The "out" picture is built only once "in" has succeeded. An invalid "out" image just
        // leaves out_ empty.
        if (result == BTNST_OK && out.IsOk())
            result = MakePicture(out, outTransparent, out_);
        // A failure on either picture clears both, so the button never keeps just one of them
        // after an error.
        if (result != BTNST_OK)
            ReleaseImages();
    }
    Refresh();
    return result;
}

int CButtonST::LoadBitmaps(int inId, const wxColour& inTransparent, int outId, const wxColour& outTransparent)
{
    const wxImage in = LoadResourceImage(inId);
    if (!in.IsOk()) {
        ReleaseImages();
        Refresh();
        return BTNST_INVALIDRESOURCE;
    }
    // Grey and darker variants are made from the "in" pixels with the same transparent colour, so
    // their mask matches the "in" mask.
    if (outId == BTNST_GREY_OUT_BITMAP || outId == BTNST_DARKER_OUT_BITMAP) {
        RgbPixels copy = ToPixels(in);
        if (outId == BTNST_GREY_OUT_BITMAP)
            MakeGreyCopy(copy, ToCtlRgb(inTransparent));
        else
            MakeDarkerCopy(copy, ToCtlRgb(inTransparent));
        return SetBitmapHandles(in, inTransparent, ToImage(copy), inTransparent);
    }
    if (outId == BTNST_NO_OUT_BITMAP)
        return SetBitmapHandles(in, inTransparent);
    const wxImage out = LoadResourceImage(outId);
    // A missing "out" resource clears the images even though "in" loaded.
    if (!out.IsOk()) {
        ReleaseImages();
        Refresh();
        return BTNST_INVALIDRESOURCE;
    }
    return SetBitmapHandles(in, inTransparent, out, outTransparent);
}

int CButtonST::SetImageAlign(int alignment, bool repaint)
{
    // state_ validates the value; the button repaints only when it returns BTNST_OK.
    const int result = state_.SetImageAlign(alignment);
    if (result == BTNST_OK)
        Repaint(repaint);
    return result;
}

int CButtonST::SetPressedOffsetStyle(int style, bool repaint)
{
    const int result = state_.SetPressedOffsetStyle(style);
    if (result == BTNST_OK)
        Repaint(repaint);
    return result;
}

void CButtonST::SetDrawBorder(bool enable, bool repaint)
{
    state_.drawBorder = enable;
    Repaint(repaint);
}

void CButtonST::SetFlatFocus(bool enable, bool repaint)
{
    state_.drawFlatFocus = enable;
    Repaint(repaint);
}

void CButtonST::ResetBackground(bool repaint)
{
    // No background is cached, so there is nothing to reset beyond the optional repaint.
    Repaint(repaint);
}

void CButtonST::SetCheck(int state)
{
    // Ignored unless the button is in check-box mode.
    if (!state_.isCheckBox)
        return;
    state_.SetCheck(state);
    Refresh();
}

void CButtonST::SetDefaultButton(bool isDefault)
{
    state_.isDefault = isDefault;
    Refresh();
}

void CButtonST::SetSecondCaption(const std::string& text)
{
    // CutSecondCaption shortens the text when it is stored, so GetSecondCaption returns the
    // shortened form.
    secondCaption_ = CButtonSTState::CutSecondCaption(text);
    Refresh();
}

bool CButtonST::Enable(bool enable)
{
    // Before a focused button is disabled, focus moves to the next control. If Navigate left it
    // here, it moves to the parent, so focus does not stay on a disabled window.
    if (!enable && HasFocus()) {
        Navigate();
        if (HasFocus() && GetParent())
            GetParent()->SetFocus();
    }
    // When wxControl::Enable reports no change, this returns false without touching the hover
    // state or repainting.
    if (!wxControl::Enable(enable))
        return false;
    if (!enable)
        state_.EndHover();
    Refresh();
    return true;
}

void CButtonST::PaintButton()
{
    // Uses a buffered DC because CDrawnButton set wxBG_STYLE_PAINT; the whole client area is
    // redrawn on each paint.
    wxAutoBufferedPaintDC dc(this);
    const wxRect item(GetClientSize());
    // These flags go into state_ before any drawing because DrawsBlackFrame, Border,
    // DrawsFocusRect and the image choice read them.
    state_.pressed = state_.DrawnPressed(IsHeldDown());
    state_.focused = HasFocus();
    state_.disabled = !IsEnabled();

    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // DrawBackground may shrink this by 1 pixel when it draws the black frame, so the border is
    // drawn inside that frame.
    wxRect background = item;
    DrawBackground(dc, background);
    DrawBorder(dc, background);

    const std::string label = GetLabel().utf8_string();
    if (HasImages()) {
        // Either caption line keeps the image clear of the captions.
        const wxRect caption = item;
        DrawBitmap(dc, !label.empty() || !secondCaption_.empty(), item, caption, state_.pressed, state_.disabled);
    }
    if (!label.empty())
        DrawCaptionLine(dc, label, 1);
    if (!secondCaption_.empty())
        DrawCaptionLine(dc, secondCaption_, 0);
    // The focus rectangle sits 3 pixels inside the client edge.
    if (state_.DrawsFocusRect())
        wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(item).Deflate(3));
}

void CButtonST::DrawBackground(wxDC& dc, wxRect& rect)
{
    // The black frame is drawn first; shrinking the rectangle by 1 keeps the white fill and the
    // border from covering it.
    if (state_.DrawsBlackFrame()) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
        rect.Deflate(1);
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(rect);
}

void CButtonST::DrawBorder(wxDC& dc, const wxRect& rect)
{
    // state_.Border picks the style from its flags. Raised3D draws two nested edges: outer
    // highlight and dark shadow, inner light and shadow.
    switch (state_.Border()) {
    case ButtonSTBorder::None:
        break;
    case ButtonSTBorder::Frame:
        dc.SetPen(wxPen(Sys(wxSYS_COLOUR_BTNSHADOW)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(rect);
        break;
    case ButtonSTBorder::Sunken:
        Draw3dRect(dc, rect, Sys(wxSYS_COLOUR_BTNSHADOW), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
        break;
    case ButtonSTBorder::Raised3D:
        Draw3dRect(dc, rect, Sys(wxSYS_COLOUR_BTNHIGHLIGHT), Sys(wxSYS_COLOUR_3DDKSHADOW));
        Draw3dRect(dc, wxRect(rect).Deflate(1), Sys(wxSYS_COLOUR_3DLIGHT), Sys(wxSYS_COLOUR_BTNSHADOW));
        break;
    case ButtonSTBorder::RaisedFlat:
        Draw3dRect(dc, rect, Sys(wxSYS_COLOUR_BTNHIGHLIGHT), Sys(wxSYS_COLOUR_BTNSHADOW));
        break;
    }
}

void CButtonST::DrawBitmap(wxDC& dc, bool hasTitle, const wxRect& item, const wxRect&, bool, bool disabled)
{
    // state_ chooses between in_ and out_, and is told whether an "out" picture exists at all.
    const Picture& picture = state_.ShowsInImage(out_.pixels.IsValid()) ? in_ : out_;
    const ButtonSTImagePlace place =
        state_.PlaceImage(ToCtlRect(item), ToCtlRect(wxRect(GetClientSize())),
                          {picture.pixels.width, picture.pixels.height}, hasTitle);
    // When disabled with showDisabledBitmap, the picture is composed onto white and drawn
    // embossed. Otherwise the bitmap is drawn with its mask, so transparent pixels keep the white
    // background.
    if (disabled && state_.showDisabledBitmap)
        DrawEmbossed(dc, ComposeOnWhite(picture.pixels, picture.mask), place.image.left, place.image.top);
    else
        dc.DrawBitmap(picture.bitmap, place.image.left, place.image.top, true);
}

void CButtonST::DrawCaption(wxDC& dc, const wxRect& rect, const wxString& text)
{
    // A fixed 12-point font, unlike DrawCaptionLine, which sizes the font to the text.
    dc.SetFont(GaramondFont(12));
    dc.SetTextForeground(kCaptionColour);
    DrawCentredWithWordBreak(dc, rect, text.utf8_string());
}

void CButtonST::DrawCaptionLine(wxDC& dc, const std::string& text, int line)
{
    // The point size depends on the text. The line height comes from that font's ascent and
    // descent, and CaptionLineRect places line index 'line' inside the client area.
    dc.SetFont(GaramondFont(CButtonSTState::CaptionPointSize(text)));
    const wxFontMetrics metrics = dc.GetFontMetrics();
    const int lineHeight = CButtonSTState::CaptionLineHeight(metrics.ascent, metrics.descent);
    const CtlRect rect =
        CButtonSTState::CaptionLineRect(ToCtlRect(wxRect(GetClientSize())), lineHeight, line);
    dc.SetTextForeground(kCaptionColour);
    DrawCentredWithWordBreak(dc, ToWxRect(rect), text);
}
