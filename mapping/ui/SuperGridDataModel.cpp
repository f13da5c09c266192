/*
 * Serves a CSuperGridCtrl's node tree to a wxDataViewCtrl. Each item is a node pointer, and the
 * invisible root stands for the grid's roots. Values are read from the node's record on each
 * request, so they follow the grid without copies. The bitmaps of the image list are copied when
 * the model is built.
 */
#include "SuperGridDataModel.h"

#include <wx/imaglist.h>

SuperGridDataModel::SuperGridDataModel(CSuperGridCtrl& grid, const wxImageList* images) : grid_(grid)
{
    // With no image list there are no icons, and column 0 shows text only.
    if (images) {
        for (int i = 0; i < images->GetImageCount(); ++i)
            icons_.push_back(images->GetBitmap(i));
    }
}

unsigned int SuperGridDataModel::GetColumnCount() const
{
    return static_cast<unsigned int>(grid_.GetColumns().size());
}

wxString SuperGridDataModel::GetColumnType(unsigned int column) const
{
    return column == 0 ? "wxDataViewIconText" : "string";
}

void SuperGridDataModel::GetValue(wxVariant& value, const wxDataViewItem& item, unsigned int column) const
{
    CSuperGridCtrl::CTreeItem* node = Node(item);
    const CItemInfo* record = node ? node->record : nullptr;
    if (column == 0) {
        const int icon = grid_.GetItemIcon(node);
        // An icon index outside the copied list, such as -1, gives an empty bitmap.
        const bool hasIcon = icon >= 0 && static_cast<size_t>(icon) < icons_.size();
        value << wxDataViewIconText(record ? wxString::FromUTF8(record->GetItemText()) : wxString(),
                                    hasIcon ? wxBitmapBundle(icons_[static_cast<size_t>(icon)]) : wxBitmapBundle());
        return;
    }
    // A node without a record shows empty texts in every column.
    value = record ? wxString::FromUTF8(record->GetSubItemText(static_cast<int>(column) - 1)) : wxString();
}

wxDataViewItem SuperGridDataModel::GetParent(const wxDataViewItem& item) const
{
    const CSuperGridCtrl::CTreeItem* node = Node(item);
    // A root node has a null parent, which maps to the invisible root item.
    return node ? Item(node->parent) : wxDataViewItem();
}

bool SuperGridDataModel::IsContainer(const wxDataViewItem& item) const
{
    const CSuperGridCtrl::CTreeItem* node = Node(item);
    // Roots are containers also while they have no children, so that a first child can be added.
    return !node || !node->parent || !node->children.empty();
}

unsigned int SuperGridDataModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const
{
    const CSuperGridCtrl::CTreeItem* node = Node(item);
    // A null item is the invisible root, whose children are the grid's roots.
    const std::vector<CSuperGridCtrl::CTreeItem*>& nodes = node ? node->children : grid_.GetRoots();
    // The array is appended to, but the returned count covers only this node's children.
    children.reserve(children.size() + nodes.size());
    for (const CSuperGridCtrl::CTreeItem* child : nodes)
        children.push_back(Item(child));
    return static_cast<unsigned int>(nodes.size());
}
