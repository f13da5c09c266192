/*
 * Picks a row's colours: odd rows use an alternate colour where one is set, all other rows the
 * normal one.
 */
#include "CGridRowTraitText.h"

GridColor CGridRowTraitText::RowTextColor(int row) const
{
    return row % 2 == 1 && altTextColor_ != kGridNoColor ? altTextColor_ : textColor_;
}

GridColor CGridRowTraitText::RowBackColor(int row) const
{
    return row % 2 == 1 && altBackColor_ != kGridNoColor ? altBackColor_ : backColor_;
}
