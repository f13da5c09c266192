#pragma once
// One entry of the IED data tree: its label, its image (which alone tells its kind), the mapped
// item it owns (or none) and its children in order.
#include "MappedItem.h"

#include <memory>
#include <string>
#include <vector>

struct TreeItem {
    std::string text;
    int image = 0;
    std::unique_ptr<MappedItem> data;
    TreeItem* parent = nullptr;
    size_t index = 0; // position among the parent's children
    std::vector<std::unique_ptr<TreeItem>> children;

    TreeItem* FirstChild() const { return children.empty() ? nullptr : children.front().get(); }
    TreeItem* NextSibling() const
    {
        if (!parent || index + 1 >= parent->children.size())
            return nullptr;
        return parent->children[index + 1].get();
    }
    TreeItem* PreviousSibling() const
    {
        return parent && index > 0 ? parent->children[index - 1].get() : nullptr;
    }
};
