#pragma once
// A text column edited in place with a drop-down list of choices (with an edit field).
#include "CGridColumnTraitText.h"

#include <cstdint>
#include <string>
#include <vector>

class CGridColumnTraitCombo : public CGridColumnTraitText {
public:
    struct Choice {
        std::intptr_t data;
        std::string text;
    };

    GridEditorKind EditorKind() const override { return GridEditorKind::Combo; }

    // Choices keep the order in which they were added.
    void AddItem(std::intptr_t data, const std::string& text) { choices_.push_back({data, text}); }
    void ClearItems() { choices_.clear(); }
    const std::vector<Choice>& Items() const { return choices_; }
    // The first choice that begins with the cell text (letter case ignored); -1 when none does
    // or the text is empty.
    int FindItem(const std::string& cellText) const;

    void SetMaxVisibleItems(int items) { maxVisibleItems_ = items; }
    int GetMaxVisibleItems() const { return maxVisibleItems_; }
    void SetMaxWidth(int pixels) { maxDropWidth_ = pixels; }
    int GetMaxWidth() const { return maxDropWidth_; }
    // Rows of the open list: the choices, at most the visible maximum.
    int VisibleRows() const;
    // Width of the open list: the widest choice capped at the maximum, a scroll bar when the
    // choices do not all show, and the width of a "0" as margin.
    int DropDownWidth(int widestText, int scrollBarWidth, int zeroWidth) const;

private:
    std::vector<Choice> choices_;
    int maxVisibleItems_ = 7;
    int maxDropWidth_ = 200;
};
