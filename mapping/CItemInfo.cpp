/*
 * Stores sub-item texts by column index, growing the list on writes and returning an empty string
 * for negative or out-of-range reads.
 */
#include "CItemInfo.h"

void CItemInfo::SetSubItemText(int index, const std::string& text)
{
    if (index < 0)
        return;
    if (static_cast<size_t>(index) >= subItemTexts_.size())
        subItemTexts_.resize(static_cast<size_t>(index) + 1);
    subItemTexts_[static_cast<size_t>(index)] = text;
}

std::string CItemInfo::GetSubItemText(int index) const
{
    if (index < 0 || index >= GetSubItemCount())
        return std::string();
    return subItemTexts_[static_cast<size_t>(index)];
}
