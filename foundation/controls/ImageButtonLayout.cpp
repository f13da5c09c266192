/*
 * Places the image and, with IMGBTN_CAPTION, the caption area and its focus rectangle inside a
 * button's client area. The image is placed first. Each caption rectangle is the client area inset
 * by a margin and then cut off on the side that faces the image, so both caption rectangles follow
 * the image rectangle.
 */
#include "ImageButtonLayout.h"

#include <algorithm>

namespace {
constexpr int kImageMargin = 6;
constexpr int kCaptionMargin = 6;
constexpr int kFocusMargin = 4;

CtlRect CaptionArea(CtlSize client, const CtlRect& image, unsigned flags, int margin)
{
    CtlRect r{margin, margin, client.width - margin, client.height - margin};
    // Vertical centring puts the caption beside the image and takes precedence over
    // IMGBTN_IMAGE_BOTTOM.
    if (flags & IMGBTN_VCENTRE) {
        if (flags & IMGBTN_IMAGE_RIGHT)
            r.right = image.left - margin;
        else
            r.left = image.right + margin;
    } else if (flags & IMGBTN_IMAGE_BOTTOM) {
        r.bottom = image.top - margin;
    } else {
        r.top = image.bottom + margin;
    }
    return r;
}
} // namespace

ImageButtonLayout ComputeImageButtonLayout(CtlSize client, CtlSize image, unsigned flags)
{
    ImageButtonLayout layout;
    int left = kImageMargin;
    int top = kImageMargin;
    if (flags & IMGBTN_IMAGE_RIGHT)
        left = client.width - image.width - kImageMargin;
    if (flags & IMGBTN_VCENTRE) {
        // A centred top is at least 4; when the image is as tall as the client area or taller, top
        // stays at the 6-pixel margin.
        const int free = client.height - image.height;
        if (free > 0)
            top = std::max(free / 2, 4);
    } else if (flags & IMGBTN_IMAGE_BOTTOM) {
        top = std::max(client.height - image.height - kImageMargin, kImageMargin);
    }
    // Horizontal centring overrides the left set for IMGBTN_IMAGE_RIGHT: a client width of 40 and
    // an image width of 16 give a left of 12.
    if (flags & IMGBTN_HCENTRE) {
        const int free = client.width - image.width;
        if (free > 0)
            left = std::max(free / 2, 4);
    }
    layout.image = {left, top, left + image.width, top + image.height};
    if (flags & IMGBTN_CAPTION) {
        layout.caption = CaptionArea(client, layout.image, flags, kCaptionMargin);
        // The focus rectangle uses a 4-pixel margin, so it lies just outside the caption area with
        // its 6-pixel margin.
        layout.captionFocus = CaptionArea(client, layout.image, flags, kFocusMargin);
    }
    return layout;
}
