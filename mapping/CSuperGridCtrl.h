#pragma once
// A tree shown as the rows of a multi-column list: the node hierarchy, the list of shown rows in
// pre-order (a node's children are shown exactly while it and all its ancestors are expanded),
// the row selection, the current column and the key, click and delete handling. A window shows
// it through IView; derived grids customise it through the virtual hooks, whose own versions
// here allow everything.
#include "CItemInfo.h"

#include <string>
#include <utility>
#include <vector>

class CMainDoc;

class CSuperGridCtrl {
public:
    class CTreeItem {
    public:
        CTreeItem() = default;
        // Destroys every child's record and the child with its subtree; not the own record.
        ~CTreeItem();
        CTreeItem(const CTreeItem&) = delete;
        CTreeItem& operator=(const CTreeItem&) = delete;

        std::vector<CTreeItem*> children; // owned
        CTreeItem* parent = nullptr;
        CItemInfo* record = nullptr;      // owned
        int collapsed = 0;
        int row = -1;                     // valid while shown
        int indent = 1;
        bool selected = false;            // state of the node's row
    };

    // What a window showing the grid is told. Changes made between BeginUpdate and EndUpdate
    // arrive as one Reset.
    class IView {
    public:
        virtual ~IView() = default;
        // Everything anew: nodes, expansion and selection.
        virtual void Reset() = 0;
        virtual void NodeAdded(CTreeItem* parent, CTreeItem* node) = 0;
        // After the node left the tree and before it is destroyed.
        virtual void NodeRemoved(CTreeItem* parent, CTreeItem* node) = 0;
        virtual void NodeExpanded(CTreeItem* node) = 0;
        virtual void NodeCollapsed(CTreeItem* node) = 0;
        virtual void SelectionChanged() = 0;
        virtual void ScrollColumnIntoView(int column) = 0;
        virtual void MakeRowVisible(int row) = 0;
        // A popup menu of (command, text) entries; a chosen entry comes back through OnCommand.
        virtual void ShowContextMenu(const std::vector<std::pair<int, std::string>>& entries) = 0;
    };

    struct Column {
        std::string header;
        int width = 0;
    };

    enum class Key { Left, Right, Delete, ExpandAll, Expand, Collapse };

    CSuperGridCtrl() = default;
    virtual ~CSuperGridCtrl();
    CSuperGridCtrl(const CSuperGridCtrl&) = delete;
    CSuperGridCtrl& operator=(const CSuperGridCtrl&) = delete;

    void SetView(IView* view) { view_ = view; }
    // The document whose mapping-changed flag deletions set; the open project's when none is set.
    void SetDocument(CMainDoc* document) { document_ = document; }

    // Columns, in index order; display order is index order.
    void InsertColumn(const std::string& header, int width);
    const std::vector<Column>& GetColumns() const { return columns_; }
    void SetGridLines(bool on) { gridLines_ = on; }
    bool HasGridLines() const { return gridLines_; }

    // The record's ownership passes to the grid.
    CTreeItem* AddRootNode(CItemInfo* record);
    // Appended to the parent's children, not shown: the parent ends collapsed.
    CTreeItem* AddChildNode(CTreeItem* parent, CItemInfo* record);
    // Removes the node with its subtree and their rows; row is the node's row.
    virtual void RemoveNode(CTreeItem* node, int row);
    virtual void DeleteAll();

    // Root walk: -1 is the end.
    int GetFirstRootPosition() const { return roots_.empty() ? -1 : 0; }
    CTreeItem* GetNextRootNode(int& position) const;
    const std::vector<CTreeItem*>& GetRoots() const { return roots_; }
    int GetChildCount(const CTreeItem* node) const { return static_cast<int>(node->children.size()); }
    bool NodeHasChildren(const CTreeItem* node) const { return !node->children.empty(); }
    int IsCollapsed(const CTreeItem* node) const { return node->collapsed; }
    CItemInfo* GetNodeRecord(const CTreeItem* node) const { return node->record; }
    void SetNodeRecord(CTreeItem* node, CItemInfo* record) { node->record = record; }
    // Null for a row that does not exist.
    CTreeItem* GetRowNode(int row) const;
    int GetItemCount() const { return static_cast<int>(rows_.size()); }
    // Pre-order successor of current within start's subtree, hidden nodes included; current
    // itself at the end of the walk or when current lies outside the subtree.
    CTreeItem* GetNextNode(CTreeItem* start, CTreeItem* current) const;

    // Shows the node's direct children below its row; returns the last row inserted, or row.
    int Expand(CTreeItem* node, int row);
    // Hides all descendants; every expanded descendant ends collapsed too.
    void Collapse(CTreeItem* node);
    // Expands the node and all its descendants; last receives the last row inserted.
    void ExpandAll(CTreeItem* node, int& last);
    // The node's row, -1 when it is not shown.
    int GetItemRow(const CTreeItem* node) const;
    void RenumberRows();

    // Changes in between reach the view as one Reset.
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();

    // Selection of rows.
    int GetFirstSelectedRow() const;
    std::vector<int> GetSelectedRows() const;
    bool IsRowSelected(int row) const;
    void SetRowSelected(int row, bool selected);
    // Exactly these rows selected; the view is told.
    void SetSelectedRows(const std::vector<int>& rows);
    // A selected row that is drawn as not selected (a member row).
    virtual bool LooksUnselected(int row) const;

    // Position of the current column in the display order.
    int GetCurrentColumn() const { return currentColumn_; }

    // A key pressed in the grid; true when the grid used it.
    bool OnKey(Key key);
    // A left click on a row (-1: none) in the column at a display position; false when the
    // click is to be ignored.
    bool OnLeftClick(int row, int columnPosition);
    // The expand-button action on a node's row: expands a collapsed node, collapses an expanded
    // one, each when its hook agrees; true when it happened. last receives the last row inserted.
    bool ToggleNode(CTreeItem* node, int row, int& last);
    // A double-click: toggles the first selected row's node.
    bool OnDoubleClick();
    // Asks, then deletes the selected rows that are not member rows, bottom up, and frees the
    // subscription names no remaining row carries.
    void DeleteSelectedRows();

    // Names of the subscribed reports and GOOSE messages of the open IED.
    std::vector<std::string> SubscribedReports;
    std::vector<std::string> SubscribedGoose;

    // A tag name with "." after its first character: a member row.
    static bool IsMemberTagName(const std::string& tagName);

    // Hooks.
    virtual int GetItemIcon(CTreeItem* node);
    virtual void OnCellClick(int row, int columnPosition);
    // Whether a row drag may start (has a drag image).
    virtual bool MakeRowDragImage(int row);
    virtual bool OnExpanding(CTreeItem* node, int row);
    virtual void OnExpanded(CTreeItem* node, int row);
    virtual bool OnCollapsing(CTreeItem* node);
    virtual void OnCollapsed(CTreeItem* node);
    virtual bool OnDeletingItem(CTreeItem* node, int row);
    virtual bool OnKeyExpandAll(CTreeItem* node, int row);
    virtual bool OnKeyCollapse(CTreeItem* node, int row);
    virtual bool OnKeyExpand(CTreeItem* node, int row);
    virtual bool OnItemClick(int row, int columnPosition);
    // Right button down on a row (-1: on no row).
    virtual void OnGridRButtonDown(int row);
    virtual void OnGridLButtonUp();
    // A chosen context-menu command.
    virtual void OnCommand(int command);

protected:
    // The view to tell of a change; null while updates are gathered (the view is then reset at
    // the end) or when there is none.
    IView* Notify();
    void MarkMappingChanged();

private:
    // Removes the rows of the node's shown descendants and marks it and its expanded
    // descendants collapsed.
    void Hide(CTreeItem* node);
    int CountShownBelow(const CTreeItem* node) const;
    bool AnyNodeCarries(const std::string& name) const;
    bool KeyColumn(int step);

    std::vector<CTreeItem*> roots_;  // owned
    std::vector<CTreeItem*> rows_;   // the shown nodes in pre-order
    std::vector<Column> columns_;
    bool gridLines_ = false;
    int currentColumn_ = 0;
    IView* view_ = nullptr;
    CMainDoc* document_ = nullptr;
    int updateDepth_ = 0;
    bool viewStale_ = false;
};
