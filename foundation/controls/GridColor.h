#pragma once
// Colours of the grid list's traits: 0xRRGGBB, or kGridNoColor to keep the list's own colour.
#include <cstdint>

using GridColor = std::int32_t;
constexpr GridColor kGridNoColor = -1;

constexpr GridColor GridRgb(int red, int green, int blue)
{
    return static_cast<GridColor>(((red & 0xFF) << 16) | ((green & 0xFF) << 8) | (blue & 0xFF));
}
