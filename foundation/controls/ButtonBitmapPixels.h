#pragma once
// Pixel rules of the owner-drawn buttons: masks, grey and darker copies, the disabled (embossed) ink.
#include "ControlGeometry.h"

#include <cstdint>
#include <vector>

// An RGB image, three bytes a pixel, rows top to bottom.
struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool IsValid() const
    {
        return width > 0 && height > 0 && rgb.size() == static_cast<std::size_t>(width) * height * 3;
    }
    CtlRgb At(int x, int y) const;
    void Set(int x, int y, CtlRgb colour);
};

// Transparency mask: true where the image has the transparent colour. Those pixels of the image
// are turned black. Empty when the image is invalid.
std::vector<bool> MakeMask(RgbPixels& image, CtlRgb transparent);

// Every pixel that is not the transparent colour becomes grey of level
// red * 0.299 + green * 0.587 + blue * 0.114, cut to an integer.
void MakeGreyCopy(RgbPixels& image, CtlRgb transparent);

// Every pixel that is not the transparent colour has each channel reduced by factor * value
// (cut to an integer); a factor outside (0, 1] leaves the image unchanged.
void MakeDarkerCopy(RgbPixels& image, CtlRgb transparent, double factor = 0.25);

// Pixels of a disabled image that are drawn embossed: every pixel that is not pure white.
std::vector<bool> DisabledInk(const RgbPixels& image);

// Pixels of the given colour become white (the disabled copy of an image button).
void ReplaceColourWithWhite(RgbPixels& image, CtlRgb colour);

// The image drawn over white through its mask (true = transparent): the scratch picture of a
// disabled button.
RgbPixels ComposeOnWhite(const RgbPixels& image, const std::vector<bool>& mask);
