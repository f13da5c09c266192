#pragma once
// Layout of the small bitmap button with an optional caption (CImageButton), without wx.
#include "ControlGeometry.h"

// Layout flags.
enum ImageButtonLayoutFlags : unsigned {
    IMGBTN_CAPTION = 0x01,          // the button has a caption area
    IMGBTN_IMAGE_RIGHT = 0x02,      // image at the right
    IMGBTN_VCENTRE = 0x04,          // image centred vertically, caption beside it
    IMGBTN_IMAGE_BOTTOM = 0x08,     // image at the bottom, caption above it
    IMGBTN_HCENTRE = 0x10,          // image centred horizontally
    IMGBTN_FOCUS_CAPTION = 0x20,    // the focus rectangle surrounds the caption area only
    IMGBTN_DEFAULT_LAYOUT = 0x25,
};

struct ImageButtonLayout {
    CtlRect image;
    CtlRect caption;        // empty without a caption area
    CtlRect captionFocus;   // empty without a caption area
};

ImageButtonLayout ComputeImageButtonLayout(CtlSize client, CtlSize image, unsigned flags);
