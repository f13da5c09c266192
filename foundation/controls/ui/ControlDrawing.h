#pragma once
// wx helpers shared by the owner-drawn controls: bitmaps by resource id, conversions to the
// plain geometry and pixel types, embossed drawing, fonts by face name with a generic fallback.
#include "ButtonBitmapPixels.h"
#include "ControlGeometry.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include <initializer_list>

// The embedded bitmap with that resource id; an invalid image when there is none.
wxImage LoadResourceImage(int id);
wxBitmap LoadResourceBitmap(int id);

inline wxRect ToWxRect(const CtlRect& r) { return {r.left, r.top, r.Width(), r.Height()}; }
inline CtlRect ToCtlRect(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }
inline CtlRgb ToCtlRgb(const wxColour& c) { return {c.Red(), c.Green(), c.Blue()}; }

RgbPixels ToPixels(const wxImage& image);
wxImage ToImage(const RgbPixels& pixels);
// A bitmap of the pixels; pixels marked in mask (when given) are transparent.
wxBitmap ToBitmap(const RgbPixels& pixels, const std::vector<bool>& mask = {});

// Draws the image the way disabled pictures are drawn: its non-white pixels embossed, in the
// highlight colour one pixel down and right, then in the shadow colour.
void DrawEmbossed(wxDC& dc, const RgbPixels& image, int x, int y);

// A Windows-style 3-D rectangle: topLeft on the top and left edges, bottomRight on the others.
void Draw3dRect(wxDC& dc, const wxRect& rect, const wxColour& topLeft, const wxColour& bottomRight);

// The first installed face of the list (the wanted face, then look-alikes), else the generic
// family.
wxFont MakeFaceFont(std::initializer_list<const char*> faces, int pointSize, wxFontFamily family,
                    wxFontWeight weight = wxFONTWEIGHT_NORMAL);
// "Garamond" and "Arial" with their metric look-alikes.
wxFont GaramondFont(int pointSize);
wxFont ArialFont(int pointSize);
