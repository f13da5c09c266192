#pragma once
// Plain rectangles, sizes and colours for the control rules that build without wx.
#include <cstdint>

struct CtlPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CtlPoint&) const = default;
};

struct CtlSize {
    int width = 0;
    int height = 0;
    bool operator==(const CtlSize&) const = default;
};

// Windows-style rectangle: right and bottom are exclusive.
struct CtlRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    CtlRect Deflated(int dx, int dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
    CtlRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const CtlRect&) const = default;
};

struct CtlRgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const CtlRgb&) const = default;
};
