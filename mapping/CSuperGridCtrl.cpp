/*
 * A tree grid model. roots_ holds the top-level nodes, each node owns its children, and rows_
 * lists the shown nodes in display order; RenumberRows keeps each shown node's row equal to its
 * index after every change. Expand, Collapse and ExpandAll splice children into and out of rows_,
 * and selection is a flag on each node. Changes reach an optional view through Notify, which holds
 * notices back during an update so that EndUpdate resets the view once. Key, click and delete
 * handlers ask overridable hooks, whose defaults allow everything.
 */
#include "CSuperGridCtrl.h"

#include "CMainDoc.h"
#include "UiServices.h"

#include <algorithm>

namespace {
const char* const kDeleteQuestion =
    "This action will delete the selected data. The data mapping will be updated. Continue?";

void AddOnce(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}
} // namespace

CSuperGridCtrl::CTreeItem::~CTreeItem()
{
    // Each child is deleted together with its record, and deleting the child recurses into its own
    // children. The node's own record is deleted by whoever deletes the node.
    for (CTreeItem* child : children) {
        delete child->record;
        delete child;
    }
}

CSuperGridCtrl::~CSuperGridCtrl()
{
    for (CTreeItem* root : roots_) {
        delete root->record;
        delete root;
    }
}

CSuperGridCtrl::IView* CSuperGridCtrl::Notify()
{
    // While an update is open, no view is returned and the view is marked stale, so EndUpdate can
    // reset it once instead of sending each notice.
    if (updateDepth_ > 0) {
        viewStale_ = true;
        return nullptr;
    }
    return view_;
}

void CSuperGridCtrl::EndUpdate()
{
    // Only the outermost EndUpdate resets the view, and only after a notice was held back; an
    // EndUpdate with no open update does nothing.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && viewStale_) {
        viewStale_ = false;
        if (view_)
            view_->Reset();
    }
}

void CSuperGridCtrl::InsertColumn(const std::string& header, int width)
{
    columns_.push_back(Column{header, width});
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::AddRootNode(CItemInfo* record)
{
    auto* node = new CTreeItem;
    node->record = record;
    node->indent = 1;
    // A root is always appended as the last shown row, at indent 1.
    node->row = static_cast<int>(rows_.size());
    rows_.push_back(node);
    roots_.push_back(node);
    if (IView* view = Notify())
        view->NodeAdded(nullptr, node);
    return node;
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::AddChildNode(CTreeItem* parent, CItemInfo* record)
{
    // The new child is hidden: a parent whose children are shown is collapsed first.
    if (!parent->collapsed && !parent->children.empty())
        Collapse(parent);
    auto* node = new CTreeItem;
    node->record = record;
    node->parent = parent;
    node->indent = parent->indent + 1;
    parent->children.push_back(node);
    // The parent is marked collapsed, so the new child gets no place in rows_ and no valid row
    // until the parent is expanded.
    parent->collapsed = 1;
    if (IView* view = Notify())
        view->NodeAdded(parent, node);
    return node;
}

void CSuperGridCtrl::RemoveNode(CTreeItem* node, int /*row*/)
{
    // The row is taken from the tree, so a stale row number cannot remove another node's rows.
    const int row = GetItemRow(node);
    if (row >= 0) {
        // The node's row and all its shown descendants go together, e.g. an expanded root with 3
        // shown leaf children removes 4 rows.
        const int count = 1 + CountShownBelow(node);
        rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    }
    CTreeItem* parent = node->parent;
    std::vector<CTreeItem*>& siblings = parent ? parent->children : roots_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), node));
    RenumberRows();
    IView* view = Notify();
    if (view)
        view->NodeRemoved(parent, node);
    delete node->record;
    delete node;

    // After removal, the row that took the removed node's place is selected, or the row above when
    // the removed node was last. Nothing is selected after removing row 0 or a hidden node.
    if (row >= 1 && !rows_.empty()) {
        const int target = row < GetItemCount() ? row : row - 1;
        rows_[static_cast<size_t>(target)]->selected = true;
        if (view)
            view->SelectionChanged();
    }
}

void CSuperGridCtrl::DeleteAll()
{
    std::vector<CTreeItem*> roots;
    // The roots are detached and the view reset before the nodes are deleted.
    roots.swap(roots_);
    rows_.clear();
    if (IView* view = Notify())
        view->Reset();
    for (CTreeItem* root : roots) {
        delete root->record;
        delete root;
    }
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::GetNextRootNode(int& position) const
{
    // position works as a cursor: start at 0, and it becomes -1 after the last root or when out of
    // range, which ends the iteration.
    if (position < 0 || position >= static_cast<int>(roots_.size())) {
        position = -1;
        return nullptr;
    }
    CTreeItem* node = roots_[static_cast<size_t>(position)];
    ++position;
    if (position >= static_cast<int>(roots_.size()))
        position = -1;
    return node;
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::GetRowNode(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    return rows_[static_cast<size_t>(row)];
}

CSuperGridCtrl::CTreeItem* CSuperGridCtrl::GetNextNode(CTreeItem* start, CTreeItem* current) const
{
    const CTreeItem* above = current;
    // A preorder walk inside start's subtree: the first child, else the next sibling of the
    // nearest ancestor below start that has one. current itself comes back when it lies outside
    // the subtree or the walk is over, and callers use that as the stop signal.
    while (above && above != start)
        above = above->parent;
    if (!above)
        return current;
    if (!current->children.empty())
        return current->children.front();
    for (CTreeItem* node = current; node != start; node = node->parent) {
        const std::vector<CTreeItem*>& siblings = node->parent->children;
        auto it = std::find(siblings.begin(), siblings.end(), node);
        if (++it != siblings.end())
            return *it;
    }
    return current;
}

int CSuperGridCtrl::Expand(CTreeItem* node, int row)
{
    // Only a node on its own row: a hidden node's children cannot be shown.
    if (GetRowNode(row) != node)
        return row;
    int last = row;
    // Only direct children are inserted, right after the node, e.g. a node at row 4 with 3
    // children puts them at rows 5 to 7 and returns 7. An already expanded node only gets
    // renumbered.
    if (!node->children.empty() && node->collapsed) {
        node->collapsed = 0;
        rows_.insert(rows_.begin() + row + 1, node->children.begin(), node->children.end());
        last = row + static_cast<int>(node->children.size());
    }
    RenumberRows();
    if (last != row) {
        if (IView* view = Notify())
            view->NodeExpanded(node);
    }
    return last;
}

int CSuperGridCtrl::CountShownBelow(const CTreeItem* node) const
{
    // A collapsed node counts 0; otherwise each child counts 1 plus its own shown descendants.
    if (node->collapsed)
        return 0;
    int count = 0;
    for (const CTreeItem* child : node->children)
        count += 1 + CountShownBelow(child);
    return count;
}

void CSuperGridCtrl::Hide(CTreeItem* node)
{
    if (node->collapsed || node->children.empty())
        return;
    // The node and each expanded descendant are marked collapsed and the hidden children are
    // deselected, so a later Expand shows one level and no hidden node stays selected.
    node->collapsed = 1;
    for (CTreeItem* child : node->children) {
        child->selected = false;
        Hide(child);
    }
}

void CSuperGridCtrl::Collapse(CTreeItem* node)
{
    if (node->children.empty() || node->collapsed)
        return;
    // A hidden node gets -1, so only its flags change: no rows are removed and the view is not
    // told.
    const int row = GetItemRow(node);
    if (row >= 0) {
        const int count = CountShownBelow(node);
        rows_.erase(rows_.begin() + row + 1, rows_.begin() + row + 1 + count);
    }
    Hide(node);
    RenumberRows();
    if (row >= 0) {
        if (IView* view = Notify())
            view->NodeCollapsed(node);
    }
}

void CSuperGridCtrl::ExpandAll(CTreeItem* node, int& last)
{
    const int row = GetItemRow(node);
    if (node->children.empty() || GetRowNode(row) != node)
        return;
    // One pass: every node below with children opens, the shown rows are replaced once.
    const int shownBelow = CountShownBelow(node);
    std::vector<CTreeItem*> below;
    CTreeItem* lastParent = nullptr;
    // Children are pushed in reverse so that pop_back takes them in order, which makes below a
    // preorder list of every descendant.
    std::vector<CTreeItem*> pending(node->children.rbegin(), node->children.rend());
    node->collapsed = 0;
    lastParent = node;
    while (!pending.empty()) {
        CTreeItem* item = pending.back();
        pending.pop_back();
        below.push_back(item);
        if (!item->children.empty()) {
            item->collapsed = 0;
            lastParent = item;
            pending.insert(pending.end(), item->children.rbegin(), item->children.rend());
        }
    }
    // The rows shown under the node are swapped for the fully expanded list with one erase and one
    // insert.
    rows_.erase(rows_.begin() + row + 1, rows_.begin() + row + 1 + shownBelow);
    rows_.insert(rows_.begin() + row + 1, below.begin(), below.end());
    RenumberRows();
    // last becomes the row of the last child of the last node opened in the preorder walk.
    last = lastParent->children.back()->row;
    // The view gets no per-node notice; the Notify call inside the update pair marks it stale, and
    // EndUpdate then resets it.
    BeginUpdate();
    Notify();
    EndUpdate();
}

int CSuperGridCtrl::GetItemRow(const CTreeItem* node) const
{
    if (!node)
        return -1;
    // A node below any collapsed ancestor is hidden and gets -1, as do null and a node whose
    // stored row does not point back at it.
    for (const CTreeItem* above = node->parent; above; above = above->parent) {
        if (above->collapsed)
            return -1;
    }
    // Every change renumbers the shown rows, so a shown node's row is current.
    return GetRowNode(node->row) == node ? node->row : -1;
}

void CSuperGridCtrl::RenumberRows()
{
    for (size_t row = 0; row < rows_.size(); ++row)
        rows_[row]->row = static_cast<int>(row);
}

int CSuperGridCtrl::GetFirstSelectedRow() const
{
    // Only shown rows are checked, so a hidden node's selected flag is never reported.
    for (size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row]->selected)
            return static_cast<int>(row);
    }
    return -1;
}

std::vector<int> CSuperGridCtrl::GetSelectedRows() const
{
    std::vector<int> rows;
    for (size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row]->selected)
            rows.push_back(static_cast<int>(row));
    }
    return rows;
}

bool CSuperGridCtrl::IsRowSelected(int row) const
{
    const CTreeItem* node = GetRowNode(row);
    return node && node->selected;
}

void CSuperGridCtrl::SetRowSelected(int row, bool selected)
{
    if (CTreeItem* node = GetRowNode(row)) {
        node->selected = selected;
        if (IView* view = Notify())
            view->SelectionChanged();
    }
}

void CSuperGridCtrl::SetSelectedRows(const std::vector<int>& rows)
{
    // Every shown row is deselected first; out-of-range rows in the list are skipped.
    for (CTreeItem* node : rows_)
        node->selected = false;
    for (int row : rows) {
        if (CTreeItem* node = GetRowNode(row))
            node->selected = true;
    }
    if (IView* view = Notify())
        view->SelectionChanged();
}

bool CSuperGridCtrl::LooksUnselected(int row) const
{
    const CTreeItem* node = GetRowNode(row);
    return node && node->record && IsMemberTagName(node->record->tagRow.tagName);
}

bool CSuperGridCtrl::IsMemberTagName(const std::string& tagName)
{
    // A '.' at index 1 or later marks a member tag, e.g. "Pos.stVal" is one but "Pos" and ".x" are
    // not.
    return tagName.find('.', 1) != std::string::npos;
}

void CSuperGridCtrl::MarkMappingChanged()
{
    // The grid's own document is used, else the project document; with neither, nothing is
    // flagged.
    CMainDoc* document = document_ ? document_ : GetProjectDocument();
    if (document)
        document->MappingChanged = true;
}

bool CSuperGridCtrl::KeyColumn(int step)
{
    // lastPosition is 0 even with no columns. A step past either end clamps and returns without
    // scrolling, e.g. Left at column 0 keeps 0.
    const int lastPosition = std::max(0, static_cast<int>(columns_.size()) - 1);
    const int position = currentColumn_ + step;
    if (position < 0 || position > lastPosition) {
        currentColumn_ = std::clamp(position, 0, lastPosition);
        return true;
    }
    currentColumn_ = position;
    if (IView* view = Notify())
        view->ScrollColumnIntoView(position);
    return true;
}

bool CSuperGridCtrl::OnKey(Key key)
{
    switch (key) {
    case Key::Left: return KeyColumn(-1);
    case Key::Right: return KeyColumn(1);
    case Key::Delete: DeleteSelectedRows(); return true;
    default: break;
    }
    // Other keys act on the first selected shown row; with none, the key is consumed and nothing
    // changes.
    const int row = GetFirstSelectedRow();
    CTreeItem* node = GetRowNode(row);
    if (!node)
        return true;
    WaitCursor wait;
    int last = row;
    // Each action runs only when its hook allows it. last is the row scrolled into view: the last
    // child row after Expand, and unchanged after Collapse.
    if (key == Key::ExpandAll && OnKeyExpandAll(node, row))
        ExpandAll(node, last);
    else if (key == Key::Expand && OnKeyExpand(node, row))
        last = Expand(node, row);
    else if (key == Key::Collapse && OnKeyCollapse(node, row))
        Collapse(node);
    if (IView* view = Notify())
        view->MakeRowVisible(last);
    return true;
}

bool CSuperGridCtrl::OnLeftClick(int row, int columnPosition)
{
    // The hook can veto the click, and a click on a row with no node returns false without
    // changing the current column.
    if (!OnItemClick(row, columnPosition) || !GetRowNode(row))
        return false;
    currentColumn_ = columnPosition;
    if (IView* view = Notify())
        view->ScrollColumnIntoView(columnPosition);
    OnCellClick(row, columnPosition);
    return true;
}

bool CSuperGridCtrl::ToggleNode(CTreeItem* node, int row, int& last)
{
    // A collapsed node is expanded and an expanded one collapsed, each behind its hook pair; a
    // null node, a leaf or a veto gives false.
    last = row;
    if (!node || node->children.empty())
        return false;
    if (node->collapsed) {
        if (!OnExpanding(node, row))
            return false;
        last = Expand(node, row);
        OnExpanded(node, row);
        return true;
    }
    if (!OnCollapsing(node))
        return false;
    Collapse(node);
    OnCollapsed(node);
    return true;
}

bool CSuperGridCtrl::OnDoubleClick()
{
    const int row = GetFirstSelectedRow();
    int last = row;
    if (!ToggleNode(GetRowNode(row), row, last))
        return false;
    if (IView* view = Notify())
        view->MakeRowVisible(last);
    return true;
}

bool CSuperGridCtrl::AnyNodeCarries(const std::string& name) const
{
    // Every node of every root is visited, shown or hidden, by comparing nonIndexReportName along
    // the GetNextNode walk.
    for (CTreeItem* root : roots_) {
        for (CTreeItem* node = root;;) {
            if (node->record && node->record->tagRow.nonIndexReportName == name)
                return true;
            CTreeItem* next = GetNextNode(root, node);
            if (next == node)
                break;
            node = next;
        }
    }
    return false;
}

void CSuperGridCtrl::DeleteSelectedRows()
{
    if (ShowMessage(kDeleteQuestion, MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    MarkMappingChanged();
    std::vector<int> rows = GetSelectedRows();
    // Rows are handled from the bottom up, so each removal only shifts rows that were already
    // handled.
    std::reverse(rows.begin(), rows.end());
    std::vector<std::string> gooseNames;
    std::vector<std::string> reportNames;
    for (int row : rows) {
        CTreeItem* node = GetRowNode(row);
        if (!node || !node->record)
            continue;
        const _TAG_ROW& tag = node->record->tagRow;
        // Subscription names are collected for every selected row, removed or not, so that the
        // pruning below can check them.
        if (tag.mmsPath.starts_with("GSE"))
            AddOnce(gooseNames, tag.nonIndexReportName);
        else if (tag.mmsPath.starts_with("RPT"))
            AddOnce(reportNames, tag.nonIndexReportName);
        // Member tags (dotted names) are never removed here; other rows are removed only when
        // OnDeletingItem allows it.
        if (!IsMemberTagName(tag.tagName) && OnDeletingItem(node, row))
            RemoveNode(node, row);
    }
    // A name leaves SubscribedGoose or SubscribedReports only when no remaining node still carries
    // it.
    auto prune = [this](const std::vector<std::string>& names, std::vector<std::string>& list) {
        for (const std::string& name : names) {
            if (AnyNodeCarries(name))
                continue;
            auto it = std::find(list.begin(), list.end(), name);
            if (it != list.end())
                list.erase(it);
        }
    };
    prune(gooseNames, SubscribedGoose);
    prune(reportNames, SubscribedReports);
}

// The default hooks give no icon and no cell action, and every veto hook allows the action.
int CSuperGridCtrl::GetItemIcon(CTreeItem*) { return 0; }
void CSuperGridCtrl::OnCellClick(int, int) {}
bool CSuperGridCtrl::MakeRowDragImage(int row) { return GetRowNode(row) != nullptr; }
bool CSuperGridCtrl::OnExpanding(CTreeItem*, int) { return true; }
void CSuperGridCtrl::OnExpanded(CTreeItem*, int) {}
bool CSuperGridCtrl::OnCollapsing(CTreeItem*) { return true; }
void CSuperGridCtrl::OnCollapsed(CTreeItem*) {}
bool CSuperGridCtrl::OnDeletingItem(CTreeItem*, int) { return true; }
bool CSuperGridCtrl::OnKeyExpandAll(CTreeItem*, int) { return true; }
bool CSuperGridCtrl::OnKeyCollapse(CTreeItem*, int) { return true; }
bool CSuperGridCtrl::OnKeyExpand(CTreeItem*, int) { return true; }
bool CSuperGridCtrl::OnItemClick(int, int) { return true; }
void CSuperGridCtrl::OnGridRButtonDown(int) {}
void CSuperGridCtrl::OnGridLButtonUp() {}
void CSuperGridCtrl::OnCommand(int) {}
