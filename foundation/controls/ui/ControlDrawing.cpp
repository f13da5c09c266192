/*
 * Connects the wx toolkit with the plain pixel and geometry types. Embedded PNG resources become
 * images and bitmaps, and RgbPixels converts to and from wxImage, with an optional transparency
 * mask. Disabled pictures are drawn embossed from the ink that DisabledInk finds. Draw3dRect
 * paints bevel edges as filled strips, and the font helpers pick the first installed face from a
 * list.
 */
#include "ControlDrawing.h"

#include "ResourceImages.h"

#include <wx/fontenum.h>
#include <wx/mstream.h>
#include <wx/settings.h>

wxImage LoadResourceImage(int id)
{
    const ResourceImage* resource = FindResourceImage(id);
    if (!resource)
        return {};
    // The PNG handler is registered on first use, so loading works even if no image handlers were
    // added beforehand.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // A missing id or data that does not decode gives an invalid image.
    wxMemoryInputStream stream(resource->data, resource->size);
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG))
        return {};
    return image;
}

wxBitmap LoadResourceBitmap(int id)
{
    wxImage image = LoadResourceImage(id);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

RgbPixels ToPixels(const wxImage& image)
{
    RgbPixels pixels;
    if (!image.IsOk())
        return pixels;
    pixels.width = image.GetWidth();
    pixels.height = image.GetHeight();
    const unsigned char* data = image.GetData();
    // wxImage data is packed RGB, three bytes a pixel with no padding, so a 4x2 image copies 24
    // bytes; alpha is not copied.
    pixels.rgb.assign(data, data + static_cast<std::size_t>(pixels.width) * pixels.height * 3);
    return pixels;
}

wxImage ToImage(const RgbPixels& pixels)
{
    if (!pixels.IsValid())
        return {};
    // false skips clearing the new image, because the copy that follows fills it.
    wxImage image(pixels.width, pixels.height, false);
    std::copy(pixels.rgb.begin(), pixels.rgb.end(), image.GetData());
    return image;
}

wxBitmap ToBitmap(const RgbPixels& pixels, const std::vector<bool>& mask)
{
    wxImage image = ToImage(pixels);
    if (!image.IsOk())
        return {};
    if (!mask.empty()) {
        // The mask becomes an alpha channel with one entry per pixel in row order: marked pixels
        // get 0 (transparent) and the others 255 (opaque).
        image.InitAlpha();
        unsigned char* alpha = image.GetAlpha();
        for (std::size_t i = 0; i < mask.size(); ++i)
            alpha[i] = mask[i] ? 0 : 255;
    }
    return wxBitmap(image);
}

namespace {
wxBitmap InkBitmap(const RgbPixels& image, const std::vector<bool>& ink, const wxColour& colour)
{
    // A solid image in the one colour that is opaque only where ink is set, so it draws the
    // picture's shape in that colour alone.
    wxImage out(image.width, image.height, false);
    out.SetRGB(wxRect(0, 0, image.width, image.height), colour.Red(), colour.Green(), colour.Blue());
    out.InitAlpha();
    unsigned char* alpha = out.GetAlpha();
    for (std::size_t i = 0; i < ink.size(); ++i)
        alpha[i] = ink[i] ? 255 : 0;
    return wxBitmap(out);
}
} // namespace

void DrawEmbossed(wxDC& dc, const RgbPixels& image, int x, int y)
{
    const std::vector<bool> ink = DisabledInk(image);
    if (ink.empty())
        return;
    // The highlight copy is drawn first, one pixel down and right, so the shadow copy drawn over
    // it at x, y leaves a light edge on the bottom-right of each stroke.
    dc.DrawBitmap(InkBitmap(image, ink, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)), x + 1, y + 1, true);
    dc.DrawBitmap(InkBitmap(image, ink, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)), x, y, true);
}

void Draw3dRect(wxDC& dc, const wxRect& rect, const wxColour& topLeft, const wxColour& bottomRight)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // Filled one-pixel strips: lines would differ by their end pixel between the toolkit's back
    // ends and reach past the rectangle.
    const int l = rect.x, t = rect.y, w = rect.width, h = rect.height;
    // The pen and brush are saved and restored, so the caller's drawing state is unchanged.
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(topLeft));
    // The top and left strips stop one pixel short, so bottomRight owns both far corners. For a
    // 10x4 rectangle at 0,0, the top strip is 9x1, the left strip 1x3, the right column at x=9
    // covers the full height, and the bottom row at y=3 covers the full width.
    dc.DrawRectangle(l, t, w - 1, 1);
    dc.DrawRectangle(l, t, 1, h - 1);
    dc.SetBrush(wxBrush(bottomRight));
    dc.DrawRectangle(l + w - 1, t, 1, h);
    dc.DrawRectangle(l, t + h - 1, w, 1);
    dc.SetPen(pen);
    dc.SetBrush(brush);
}

wxFont MakeFaceFont(std::initializer_list<const char*> faces, int pointSize, wxFontFamily family,
                    wxFontWeight weight)
{
    wxFontInfo info(pointSize);
    info.Family(family).Weight(weight);
    for (const char* face : faces) {
        // Faces are tried in order; if none is installed, the font keeps only the family and
        // weight.
        if (wxFontEnumerator::IsValidFacename(face)) {
            info.FaceName(face);
            break;
        }
    }
    return wxFont(info);
}

wxFont GaramondFont(int pointSize)
{
    return MakeFaceFont({"Garamond", "EB Garamond", "Liberation Serif", "Nimbus Roman", "Times New Roman"},
                        pointSize, wxFONTFAMILY_ROMAN);
}

wxFont ArialFont(int pointSize)
{
    return MakeFaceFont({"Arial", "Liberation Sans", "Nimbus Sans"}, pointSize, wxFONTFAMILY_SWISS);
}
