#pragma once
// The tag grid of the mapping tool: mapped tags as roots, their members as a second level, five
// columns, images by functional constraint, no in-place editing and no drag of its own rows.
#include "CSuperGridCtrl.h"

class MappedItem;

class CMySuperGrid : public CSuperGridCtrl {
public:
    static constexpr int kDeleteCommand = 1001;
    static constexpr int kMemberImage = 27;

    void SetupColumns();
    // Level 1 or more: a root (3: one that shows no type name); 0: a member of the current root.
    void AddGridRow(const _TAG_ROW& row, int level);
    // An item of the IED tree as a row.
    void AddMappedItem(const MappedItem& item, int level);
    // The image of a functional-constraint text of a tag name; -1 for none.
    static int ConstraintImage(const std::string& text);

    CTreeItem* GetCurrentRoot() const { return currentRoot_; }
    // A drag from the IED tree is under way.
    bool dragFlag = false;

    void RemoveNode(CTreeItem* node, int row) override;
    void DeleteAll() override;

    int GetItemIcon(CTreeItem* node) override;
    void OnCellClick(int row, int columnPosition) override;
    bool MakeRowDragImage(int row) override;
    void OnGridRButtonDown(int row) override;
    void OnCommand(int command) override;

private:
    CTreeItem* currentRoot_ = nullptr;
};
