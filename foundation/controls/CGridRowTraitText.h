#pragma once
// Row colours: odd rows take the alternate colours where set, every other row the normal ones;
// kGridNoColor keeps the list's own colour.
#include "CGridRowTrait.h"
#include "GridColor.h"

class CGridRowTraitText : public CGridRowTrait {
public:
    void SetRowColor(GridColor text, GridColor back)
    {
        textColor_ = text;
        backColor_ = back;
    }
    void SetAltRowColor(GridColor text, GridColor back)
    {
        altTextColor_ = text;
        altBackColor_ = back;
    }
    GridColor RowTextColor(int row) const;
    GridColor RowBackColor(int row) const;

private:
    GridColor textColor_ = kGridNoColor;
    GridColor backColor_ = kGridNoColor;
    GridColor altTextColor_ = kGridNoColor;
    GridColor altBackColor_ = kGridNoColor;
};
