#pragma once
// Small push button showing a bitmap (by resource id, with a mask colour) and an optional
// caption (the window text), laid out by the flags of ImageButtonLayout.h. A click sends
// wxEVT_BUTTON.
#include "ButtonBitmapPixels.h"
#include "CDrawnButton.h"
#include "ImageButtonLayout.h"

#include <wx/bitmap.h>
#include <wx/image.h>

class CImageButton : public CDrawnButton {
public:
    CImageButton();
    CImageButton(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Replaces the bitmap; false (and no bitmap) when it cannot be loaded.
    bool SetBitmap(int bitmapId, const wxColour& maskColour);
    bool SetBitmap(const wxImage& image, const wxColour& maskColour);
    bool HasBitmap() const { return loaded_; }
    // Stores the flags; the layout follows at the next SetBitmap or size change.
    bool SetLayout(unsigned flags);
    void SetTextColor(const wxColour& colour);
    const ImageButtonLayout& GetLayoutRects() const { return layout_; }

protected:
    wxSize DoGetBestSize() const override;
    void PaintButton() override;

private:
    void ComputeLayout();

    RgbPixels image_;
    wxBitmap bitmap_;           // the image with its mask
    RgbPixels disabledImage_;   // mask-colour pixels white
    bool loaded_ = false;
    unsigned flags_ = IMGBTN_DEFAULT_LAYOUT;
    ImageButtonLayout layout_;
    wxColour textColour_;
};
