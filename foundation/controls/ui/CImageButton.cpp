/*
 * Draws its own push button, showing an image and an optional caption. SetBitmap turns an image
 * into three forms: pixel data, a masked bitmap for drawing, and a whitened copy for the disabled
 * look. ComputeLayout places the image and caption in the client area after every resize and image
 * change. PaintButton then draws the background, frame, focus rectangle, image and caption from
 * that layout.
 */
#include "CImageButton.h"

#include "ControlDrawing.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

CImageButton::CImageButton() = default;

CImageButton::CImageButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Create(parent, id, label, pos, size, style);
}

bool CImageButton::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                          const wxSize& size, long style)
{
    if (!CreateButton(parent, id, label, pos, size, style))
        return false;
    // The caption uses the system window-text colour until SetTextColor replaces it.
    textColour_ = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    // Skip keeps the default size handling; the layout must follow the new client size.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        ComputeLayout();
    });
    return true;
}

bool CImageButton::SetBitmap(int bitmapId, const wxColour& maskColour)
{
    return SetBitmap(LoadResourceImage(bitmapId), maskColour);
}

bool CImageButton::SetBitmap(const wxImage& image, const wxColour& maskColour)
{
    // Clearing everything first means an empty, invalid or unconvertible image leaves the button
    // without an image and returns false.
    loaded_ = false;
    image_ = RgbPixels();
    bitmap_ = wxBitmap();
    disabledImage_ = RgbPixels();
    if (image.IsOk() && image.GetWidth() > 0 && image.GetHeight() > 0) {
        image_ = ToPixels(image);
        // The mask is built on a copy, so image_ keeps the pixels as loaded.
        RgbPixels masked = image_;
        const std::vector<bool> mask = MakeMask(masked, ToCtlRgb(maskColour));
        bitmap_ = ToBitmap(masked, mask);
        // The disabled copy has the mask colour turned white and is drawn embossed.
        disabledImage_ = image_;
        ReplaceColourWithWhite(disabledImage_, ToCtlRgb(maskColour));
        loaded_ = bitmap_.IsOk();
        // A failed conversion also drops image_, so the best size and layout treat the button as
        // imageless.
        if (!loaded_)
            image_ = RgbPixels();
    }
    ComputeLayout();
    Refresh();
    return loaded_;
}

bool CImageButton::SetLayout(unsigned flags)
{
    // No relayout happens here; the flags take effect at the next resize or SetBitmap.
    flags_ = flags;
    return true;
}

void CImageButton::SetTextColor(const wxColour& colour)
{
    textColour_ = colour;
    Refresh();
}

wxSize CImageButton::DoGetBestSize() const
{
    // For a 32x32 image the best size is 44x44, leaving a 6-pixel margin on each side.
    return {image_.width + 12, image_.height + 12};
}

void CImageButton::ComputeLayout()
{
    const wxSize client = GetClientSize();
    layout_ = ComputeImageButtonLayout({client.x, client.y}, {image_.width, image_.height}, flags_);
}

void CImageButton::PaintButton()
{
    wxAutoBufferedPaintDC dc(this);
    wxRendererNative& renderer = wxRendererNative::Get();
    const wxRect item(GetClientSize());
    const bool focused = HasFocus();
    const bool enabled = IsEnabled();
    const bool heldDown = IsHeldDown();
    wxWindow* parent = GetParent();
    dc.SetFont(parent ? parent->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(item);

    // When focused, the frame is inset by one pixel so the black outline drawn around the whole
    // item stays visible outside it.
    const wxRect frame = focused ? wxRect(item).Deflate(1) : item;
    // While held down, no native button is drawn; the black outline on the frame and the one-pixel
    // shift give the pressed look.
    if (!heldDown)
        renderer.DrawPushButton(this, dc, frame, enabled ? 0 : int(wxCONTROL_DISABLED));
    if (enabled && (focused || heldDown)) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(heldDown ? frame : item);
    }
    if (focused) {
        // The focus rectangle wraps the caption only when both flags are set; otherwise it sits
        // three pixels inside the frame.
        const wxRect focus = (flags_ & IMGBTN_FOCUS_CAPTION) && (flags_ & IMGBTN_CAPTION)
                                 ? ToWxRect(layout_.captionFocus)
                                 : wxRect(frame).Deflate(3);
        renderer.DrawFocusRect(this, dc, focus);
    }

    const int shift = heldDown ? 1 : 0;
    if (loaded_) {
        // The disabled image is drawn without the pressed shift.
        if (!enabled)
            DrawEmbossed(dc, disabledImage_, layout_.image.left, layout_.image.top);
        else
            dc.DrawBitmap(bitmap_, layout_.image.left + shift, layout_.image.top + shift, true);
    }

    const wxString label = GetLabel();
    if (!label.empty() && !layout_.caption.IsEmpty()) {
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const wxRect caption = ToWxRect(layout_.caption);
        if (enabled) {
            dc.SetTextForeground(textColour_);
            dc.DrawLabel(label, wxRect(caption.GetPosition() + wxPoint(shift, shift), caption.GetSize()), wxALIGN_CENTRE);
        } else {
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
            dc.DrawLabel(label, wxRect(caption.GetPosition() + wxPoint(1, 1), caption.GetSize()), wxALIGN_CENTRE);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
            dc.DrawLabel(label, caption, wxALIGN_CENTRE);
        }
    }
}
