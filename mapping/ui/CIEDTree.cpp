/*
 * Shows a CIEDTreeModel in a tree control and fills it lazily. Each control item carries an
 * ItemLink to its model entry, and an item's children are appended the first time it expands.
 * Selection, clicks, Properties and drags are passed on to the model. A drag starts only when a
 * drop handler is set, and that handler gets the release point before the model ends the drag.
 */
#include "CIEDTree.h"

#include "TreeImageList.h"

#include <functional>
#include <vector>

namespace {
// Links a control item to its model entry; "filled" once its children were added.
class ItemLink : public wxTreeItemData {
public:
    explicit ItemLink(TreeItem* item) : item(item) {}
    TreeItem* item;
    // Set once by FillChildren, so a second expansion does not append the same children again.
    bool filled = false;
};
} // namespace

CIEDTree::CIEDTree(wxWindow* parent, CIEDTreeModel& model, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxTR_DEFAULT_STYLE),
      model_(model)
{
    AssignImageList(CreateTreeImageList());
    SetIndent(10);
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CIEDTree::OnExpanding, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &CIEDTree::OnSelectionChanged, this);
    Bind(wxEVT_TREE_BEGIN_DRAG, &CIEDTree::OnBeginDrag, this);
    Bind(wxEVT_TREE_END_DRAG, &CIEDTree::OnEndDrag, this);
    Bind(wxEVT_LEFT_DOWN, &CIEDTree::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CIEDTree::OnRightDown, this);
    Bind(wxEVT_MENU, &CIEDTree::OnProperties, this, kPropertiesCommand);
}

CIEDTree::~CIEDTree()
{
    // Deleting the items must not reach the model, which may be gone by then.
    Unbind(wxEVT_TREE_SEL_CHANGED, &CIEDTree::OnSelectionChanged, this);
}

bool CIEDTree::LoadSclFile(const std::string& path, const std::string& sclIedName, std::string& manufacturer)
{
    const bool loaded = model_.LoadSclFile(path, sclIedName, manufacturer);
    // The tree is rebuilt even when loading failed, so it does not keep the items of a previous
    // IED.
    Rebuild();
    return loaded;
}

void CIEDTree::Rebuild()
{
    DeleteAllItems();
    TreeItem* root = model_.GetRootItem();
    if (!root)
        return;
    // An invalid parent id makes AddViewItem add the control's root.
    wxTreeItemId id = AddViewItem(wxTreeItemId(), root);
    Expand(id);
}

wxTreeItemId CIEDTree::AddViewItem(const wxTreeItemId& parent, TreeItem* item)
{
    const wxString text = wxString::FromUTF8(item->text);
    wxTreeItemId id = parent.IsOk() ? AppendItem(parent, text, item->image, item->image, new ItemLink(item))
                                    : AddRoot(text, item->image, item->image, new ItemLink(item));
    // Only the expand button is set here; FillChildren adds the children when the item first
    // expands.
    if (!item->children.empty())
        SetItemHasChildren(id, true);
    return id;
}

TreeItem* CIEDTree::ModelItem(const wxTreeItemId& id) const
{
    if (!id.IsOk())
        return nullptr;
    auto* link = static_cast<ItemLink*>(GetItemData(id));
    return link ? link->item : nullptr;
}

void CIEDTree::FillChildren(const wxTreeItemId& id)
{
    auto* link = static_cast<ItemLink*>(GetItemData(id));
    if (!link || link->filled)
        return;
    link->filled = true;
    for (const auto& child : link->item->children)
        AddViewItem(id, child.get());
}

wxTreeItemId CIEDTree::ShowModelItem(const TreeItem* item)
{
    std::vector<const TreeItem*> chain;
    // The chain holds the entry and those of its ancestors that have a parent, outermost first.
    // For entry C under B under a parentless A it is [B, C], and the control's root must then show
    // B.
    for (const TreeItem* current = item; current && current->parent; current = current->parent)
        chain.insert(chain.begin(), current);
    wxTreeItemId id = GetRootItem();
    if (!id.IsOk() || chain.empty() || ModelItem(id) != chain.front())
        return wxTreeItemId();
    // Each level is filled and expanded before its children are searched, because child items
    // exist only after filling; an entry that is not found gives an invalid id.
    for (size_t level = 1; level < chain.size(); ++level) {
        FillChildren(id);
        Expand(id);
        wxTreeItemIdValue cookie;
        wxTreeItemId child = GetFirstChild(id, cookie);
        while (child.IsOk() && ModelItem(child) != chain[level])
            child = GetNextChild(id, cookie);
        if (!child.IsOk())
            return wxTreeItemId();
        id = child;
    }
    return id;
}

void CIEDTree::OnExpanding(wxTreeEvent& event)
{
    FillChildren(event.GetItem());
    event.Skip();
}

void CIEDTree::OnSelectionChanged(wxTreeEvent& event)
{
    model_.SelectItem(ModelItem(event.GetItem()));
    event.Skip();
}

// Without Allow the toolkit drops the drag, so it starts only when the model took the entry as
// payload and a drop handler is set.
void CIEDTree::OnBeginDrag(wxTreeEvent& event)
{
    // The drop is the tag grid's: the tree fills its payload and reports where the button goes up.
    if (model_.BeginDrag(ModelItem(event.GetItem())) && dropHandler_)
        event.Allow();
}

void CIEDTree::OnEndDrag(wxTreeEvent& event)
{
    // The handler runs before EndDrag, so the payload is still available when the grid takes it.
    if (dropHandler_)
        dropHandler_(ClientToScreen(event.GetPoint()));
    model_.EndDrag();
}

void CIEDTree::OnLeftDown(wxMouseEvent& event)
{
    // The item under the cursor becomes the caret at once; empty space clears it.
    int flags = 0;
    wxTreeItemId id = HitTest(event.GetPosition(), flags);
    // A hit outside the label and icon, such as on the expand button, leaves the model's selection
    // as it is.
    if (!id.IsOk() || !(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON))) {
        if (!id.IsOk()) {
            UnselectAll();
            model_.SelectItem(nullptr);
        }
    } else {
        model_.SelectItem(ModelItem(id));
    }
    // Skipped, so the control still does its own handling of the click.
    event.Skip();
}

void CIEDTree::OnRightDown(wxMouseEvent& event)
{
    SetFocus();
    // The model gets the control's current selection, which is not necessarily the item under the
    // cursor.
    model_.SelectItem(ModelItem(GetSelection()));
    model_.OnRightClick();
    // Not skipped, so the control's own right-click handling does not run.
    event.Skip(false);
}

void CIEDTree::OnProperties(wxCommandEvent&)
{
    // The command acts on the control's current selection, as a right click does.
    model_.SelectItem(ModelItem(GetSelection()));
    model_.OnProperties();
}
