#pragma once
// The IED data tree's model: the entries, the caret, the searches the tag grid uses to place
// dropped reports and GOOSE messages, the drag start with its refusals and payload, and the
// report information. The wx tree control (ui/CIEDTree) shows it and forwards events to it.
#include "MappedItem.h"
#include "TreeDragState.h"
#include "TreeItem.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class CMultiTree {
public:
    // Codes of GetNextItemEx, as the tree control's next-item query.
    enum NextCode {
        NextRoot = 0, NextSibling = 1, NextPrevious = 2, NextParent = 3, NextChild = 4, NextCaret = 9,
        NextPreOrder = 15
    };

    CMultiTree();
    virtual ~CMultiTree();
    CMultiTree(const CMultiTree&) = delete;
    CMultiTree& operator=(const CMultiTree&) = delete;

    // Appends an entry as the last child of parent (null: a top-level entry) and returns it.
    TreeItem* InsertEntry(TreeItem* parent, const std::string& text, int image,
                          std::unique_ptr<MappedItem> data = nullptr);
    // Deletes every entry with its record.
    void DeleteAllItems();
    TreeItem* GetRootItem() const;
    size_t CountItems() const;

    TreeItem* GetCaretItem() const { return caret_; }
    void SelectItem(TreeItem* item) { caret_ = item; }

    // First child of the root whose name equals the text.
    TreeItem* FindLogicalDeviceItem(const std::string& name) const;
    // First child of parent whose whole label equals the text (null parent: null).
    TreeItem* FindChildItem(const TreeItem* parent, const std::string& text) const;
    // First child of parent whose label begins with the text.
    TreeItem* FindChildItemByPrefix(const TreeItem* parent, const std::string& text) const;
    // The item below the root reached through children of these names (ItemName), or null.
    TreeItem* FindItemByNames(const std::vector<std::string>& names) const;
    // The item's data path (its own label, the ancestors' names, "$" between them) with the
    // functional constraint of the nearest constraint image inserted after the third "$" ("XX"
    // when there is none): IED1$LD0$XCBR1$ST$Pos$stVal.
    void BuildItemPath(const TreeItem* item, std::string& path, std::string& fc) const;
    // The next item by code; NextPreOrder: first child, else next sibling, else the next sibling
    // of the nearest ancestor that has one. Other codes give null.
    TreeItem* GetNextItemEx(const TreeItem* item, int code) const;

    // A label's name: cut before the first ':' unless it is the first character, trailing blanks
    // removed.
    static std::string ItemName(const std::string& label);

    // Drag start of the item: sets the drag state, refuses folders, logical devices, logical
    // nodes and GOOSE blocks whose dataset selects a whole logical node (with a message), else
    // fills the payload. False when refused.
    bool BeginDrag(TreeItem* item);
    void SetDragState(TreeDragState* state) { dragState_ = state; }
    const std::vector<MappedItem*>& GetPayload() const { return payload_; }
    // Forgets the payload's items; the records stay until the next drag start.
    void ClearPayload() { payload_.clear(); }
    // The drag ended, over the grid or elsewhere.
    void EndDrag()
    {
        if (dragState_)
            dragState_->dragging = false;
    }
    const std::string& GetDragText() const { return dragText_; }

    // Right click: shows the caret report's settings when the caret is in a "Reports" folder.
    void OnRightClick();
    // Properties: the settings of the caret item's report (its first child's record).
    void OnProperties();
    // The report information text of a report member record.
    static std::string ReportInfoText(const MappedItem& item);

    const std::set<std::string>& GetUnsupportedCdcs() const { return unsupportedCdcs_; }

protected:
    // True when the GOOSE control block of that name has a dataset member naming no data object.
    virtual bool GooseSelectsWholeLogicalNode(const std::string&) const { return false; }
    // The payload builders of a drag start. The item builders append the records the fill
    // attached to the item and to every item below it.
    virtual void AddItemPayload(TreeItem* item);
    virtual void AddSubtreePayload(TreeItem* item);
    virtual void AddReportPayload(const std::string& treeText, TreeItem* item);
    virtual void AddGoosePayload(const std::string& treeText, TreeItem* item);

    // A record the payload alone refers to; it lives until the next drag start.
    MappedItem* NewPayloadRecord();

    std::vector<MappedItem*> payload_;
    std::vector<std::unique_ptr<MappedItem>> ownedPayload_;

private:
    TreeItem top_; // holds the top-level entries
    TreeItem* caret_ = nullptr;
    TreeDragState* dragState_ = nullptr;
    std::string dragText_;
    std::set<std::string> unsupportedCdcs_;
};
