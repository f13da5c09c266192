#pragma once
// A column of plain text: optional text and background colours, text or numeric sorting (by
// the leading integer: "", "x" and the like count as 0).
#include "CGridColumnTrait.h"
#include "GridColor.h"

class CGridColumnTraitText : public CGridColumnTrait {
public:
    int CompareTexts(const std::string& left, const std::string& right, bool ascending) const override;

    void SetTextColor(GridColor color) { textColor_ = color; }
    void SetBackColor(GridColor color) { backColor_ = color; }
    GridColor GetTextColor() const { return textColor_; }
    GridColor GetBackColor() const { return backColor_; }
    void SetSortFormatNumber(bool numeric) { numericSort_ = numeric; }
    bool GetSortFormatNumber() const { return numericSort_; }

private:
    GridColor textColor_ = kGridNoColor;
    GridColor backColor_ = kGridNoColor;
    bool numericSort_ = false;
};
