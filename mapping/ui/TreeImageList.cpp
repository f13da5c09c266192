/*
 * Draws the tree's icons in code. LookOf gives each image index a text and a fill colour,
 * DrawImage paints a 22 by 16 bitmap from them, and CreateTreeImageList collects one bitmap per
 * index in order. An image's position in the list therefore equals its id.
 */
#include "TreeImageList.h"

#include "TreeImages.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>

namespace {

const int kWidth = 22;
const int kHeight = 16;

struct Look {
    wxString text;
    wxColour fill;
};

// The named kinds are tried first, then a non-empty ImageFc text in grey, then the fixed table for
// 17 to 22, and an empty text for the rest. For example, 19 that is neither a named kind nor has
// an ImageFc text gives "GS".
Look LookOf(int image)
{
    switch (image) {
    case ImageIed: return {"", wxColour(70, 90, 140)};
    case ImageLogicalDevice: return {"LD", wxColour(40, 120, 60)};
    case ImageLogicalNode: return {"LN", wxColour(30, 130, 140)};
    case ImageDataObject: return {"DO", wxColour(200, 120, 20)};
    case ImageSubDataObject: return {"SD", wxColour(170, 110, 40)};
    case ImageReports: return {"RP", wxColour(170, 40, 40)};
    case ImageGoose: return {"GO", wxColour(120, 50, 150)};
    case ImageControl: return {"C", wxColour(200, 40, 90)};
    default: break;
    }
    const std::string fc = ImageFc(image);
    if (!fc.empty())
        return {wxString::FromUTF8(fc), wxColour(90, 100, 110)};
    static const char* const others[] = {"LG", "GO", "GS", "MS", "US", "XX"};
    if (image >= 17 && image <= 22)
        return {others[image - 17], wxColour(130, 130, 130)};
    return {"", wxColour(160, 160, 160)};
}

wxBitmap DrawImage(int image)
{
    const Look look = LookOf(image);
    wxBitmap bitmap(kWidth, kHeight, 32);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // The outline is a darker shade of the fill.
        dc.SetPen(wxPen(look.fill.ChangeLightness(70)));
        dc.SetBrush(wxBrush(look.fill));
        if (image == ImageIed) {
            // A device: a box with two ports.
            dc.DrawRectangle(3, 2, 16, 10);
            dc.DrawRectangle(6, 12, 3, 3);
            dc.DrawRectangle(13, 12, 3, 3);
        } else if (look.text.empty()) {
            // A member of a structure: a small dot.
            dc.DrawCircle(kWidth / 2, kHeight / 2, 3);
        } else {
            dc.DrawRoundedRectangle(0, 1, kWidth, kHeight - 2, 3);
            wxFont font(wxFontInfo(7).Bold().Family(wxFONTFAMILY_SWISS));
            dc.SetFont(font);
            dc.SetTextForeground(*wxWHITE);
            wxSize extent = dc.GetTextExtent(look.text);
            // The text is centred: a 12 by 9 extent is drawn at (5, 3).
            dc.DrawText(look.text, (kWidth - extent.x) / 2, (kHeight - extent.y) / 2);
        }
    }
    wxImage picture = bitmap.ConvertToImage();
    // White pixels become transparent, so the white background does not show around the shape.
    picture.SetMaskColour(255, 255, 255);
    return wxBitmap(picture);
}

} // namespace

wxImageList* CreateTreeImageList()
{
    // The caller owns the returned list, and the true argument asks for masks.
    auto* images = new wxImageList(kWidth, kHeight, true, ImageCount);
    for (int image = 0; image < ImageCount; ++image)
        images->Add(DrawImage(image));
    return images;
}
