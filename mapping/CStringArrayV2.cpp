#include "CStringArrayV2.h"

int CStringArrayV2::Add(const std::string& text)
{
    items_.push_back(text);
    return GetSize() - 1;
}

void CStringArrayV2::SetAtGrow(int index, const std::string& text)
{
    if (index < 0)
        return;
    if (index >= GetSize())
        items_.resize(index + 1);
    items_[index] = text;
}

int CStringArrayV2::FindContaining(std::string text) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (items_[i].find(text) != std::string::npos)
            return i;
    return -1;
}
