/*
 * With a caption, the bar shrinks by one pixel on each side, and the caption is drawn centred only
 * when that left edge lies more than 30 pixels before the centre.
 */
#include "SplitterBarLayout.h"

SplitterBarLayout LayoutSplitterBar(const CtlRect& bar, int clientWidth, bool hasCaption, int textWidth)
{
    SplitterBarLayout layout;
    layout.working = bar;
    if (!hasCaption)
        return layout;
    layout.working = bar.Deflated(1, 1);
    const int centre = static_cast<int>((clientWidth - textWidth) * 0.5);
    if (layout.working.left < centre - 30) {
        layout.drawCaption = true;
        layout.captionAt = {centre, bar.top + 6};
    }
    return layout;
}
