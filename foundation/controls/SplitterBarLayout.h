#pragma once
// Geometry of the main frame splitter's thick bars and their caption (CSplitterEx), without wx.
#include "ControlGeometry.h"

constexpr int kSplitterBarSize = 28;
constexpr int kSplitterBorder = 1;

struct SplitterBarLayout {
    CtlRect working;        // the rectangle filled and given a raised edge
    bool drawCaption = false;
    CtlPoint captionAt;
};

// bar: the bar's rectangle; clientWidth: the splitter's client width; textWidth: the caption's
// width in pixels (the caption is empty when hasCaption is false).
SplitterBarLayout LayoutSplitterBar(const CtlRect& bar, int clientWidth, bool hasCaption, int textWidth);
