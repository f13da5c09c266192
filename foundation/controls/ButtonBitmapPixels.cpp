/*
 * Pixel operations on RgbPixels, mostly through ForEachPixel. It copies each byte triple into a
 * CtlRgb, lets a lambda change it, writes it back and passes the pixel's index. That index lines
 * the masks up row by row, with width times height entries. The operations that walk the image
 * leave an invalid one as it is, and MakeMask and DisabledInk give empty vectors for it.
 */
#include "ButtonBitmapPixels.h"

namespace {
// x and y must lie inside the image; for example, width 4 and (1, 2) give (2 * 4 + 1) * 3 = 27.
std::size_t Offset(const RgbPixels& image, int x, int y)
{
    return (static_cast<std::size_t>(y) * image.width + x) * 3;
}

template <typename Fn>
void ForEachPixel(RgbPixels& image, Fn fn)
{
    if (!image.IsValid())
        return;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        CtlRgb c{image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
        fn(c, i / 3);
        image.rgb[i] = c.r;
        image.rgb[i + 1] = c.g;
        image.rgb[i + 2] = c.b;
    }
}
} // namespace

CtlRgb RgbPixels::At(int x, int y) const
{
    const std::size_t o = Offset(*this, x, y);
    return {rgb[o], rgb[o + 1], rgb[o + 2]};
}

void RgbPixels::Set(int x, int y, CtlRgb colour)
{
    const std::size_t o = Offset(*this, x, y);
    rgb[o] = colour.r;
    rgb[o + 1] = colour.g;
    rgb[o + 2] = colour.b;
}

std::vector<bool> MakeMask(RgbPixels& image, CtlRgb transparent)
{
    if (!image.IsValid())
        return {};
    std::vector<bool> mask(static_cast<std::size_t>(image.width) * image.height, false);
    ForEachPixel(image, [&](CtlRgb& c, std::size_t index) {
        if (c == transparent) {
            mask[index] = true;
            c = {0, 0, 0};
        }
    });
    return mask;
}

void MakeGreyCopy(RgbPixels& image, CtlRgb transparent)
{
    ForEachPixel(image, [&](CtlRgb& c, std::size_t) {
        if (c == transparent)
            return;
        // The weights add to 1, so the level stays within 0 to 255; (200, 100, 50) gives 124.2,
        // cut to 124.
        const auto level = static_cast<std::uint8_t>(c.r * 0.299 + c.g * 0.587 + c.b * 0.114);
        c = {level, level, level};
    });
}

void MakeDarkerCopy(RgbPixels& image, CtlRgb transparent, double factor)
{
    // The test is written negated so that a NaN factor is refused too.
    if (!(factor > 0.0 && factor <= 1.0))
        return;
    // A channel value of 201 with factor 0.25 gives 201 - 50.25 = 150.75, cut to 150.
    auto darker = [factor](std::uint8_t v) { return static_cast<std::uint8_t>(v - factor * v); };
    ForEachPixel(image, [&](CtlRgb& c, std::size_t) {
        if (c == transparent)
            return;
        c = {darker(c.r), darker(c.g), darker(c.b)};
    });
}

std::vector<bool> DisabledInk(const RgbPixels& image)
{
    if (!image.IsValid())
        return {};
    std::vector<bool> ink(static_cast<std::size_t>(image.width) * image.height, false);
    for (std::size_t i = 0; i < ink.size(); ++i)
        ink[i] = !(image.rgb[i * 3] == 255 && image.rgb[i * 3 + 1] == 255 && image.rgb[i * 3 + 2] == 255);
    return ink;
}

void ReplaceColourWithWhite(RgbPixels& image, CtlRgb colour)
{
    ForEachPixel(image, [&](CtlRgb& c, std::size_t) {
        if (c == colour)
            c = {255, 255, 255};
    });
}

RgbPixels ComposeOnWhite(const RgbPixels& image, const std::vector<bool>& mask)
{
    RgbPixels scratch = image;
    ForEachPixel(scratch, [&](CtlRgb& c, std::size_t index) {
        // The bound lets a mask shorter than the image leave the remaining pixels as they are.
        if (index < mask.size() && mask[index])
            c = {255, 255, 255};
    });
    return scratch;
}
