/*
 * Matches a cell's text to a combo column's choices and sizes the open drop-down list. FindItem
 * returns the first choice that begins with the text. VisibleRows and DropDownWidth take their
 * size from the choice count and the two stored limits.
 */
#include "CGridColumnTraitCombo.h"

#include "ControlTexts.h"

#include <algorithm>

int CGridColumnTraitCombo::FindItem(const std::string& cellText) const
{
    if (cellText.empty())
        return -1;
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (StartsWithIgnoringCase(choices_[i].text, cellText))
            return static_cast<int>(i);
    }
    return -1;
}

int CGridColumnTraitCombo::VisibleRows() const
{
    return std::min(static_cast<int>(choices_.size()), maxVisibleItems_);
}

int CGridColumnTraitCombo::DropDownWidth(int widestText, int scrollBarWidth, int zeroWidth) const
{
    int width = std::min(widestText, maxDropWidth_);
    if (static_cast<int>(choices_.size()) > maxVisibleItems_)
        width += scrollBarWidth;
    return width + zeroWidth;
}
