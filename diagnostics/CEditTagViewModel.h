#pragma once
// The tag view editor without the window: the tree of configured tags grouped by IED, the drag
// of a tag or a group onto the list, the working list of the view, the removal of rows and the
// checks of OK, which stores the view in the table.
#include "TagViewTable.h"

#include <string>
#include <vector>

class CEditTagViewModel {
public:
    struct TreeItem {
        std::string text;
        int depth = 1;          // 1 root, 2 group, 3 tag
        int parent = -1;
        std::string group;      // group items
        std::string tagName;    // tag items
    };
    enum class OkResult { Stay, Stored, Closed };

    static constexpr size_t kMaxTags = 100;
    static constexpr const char* kRootText = "Configured Tags";

    // In edit mode the view of that name is loaded into the working list.
    CEditTagViewModel(const std::vector<ConfiguredTag>& configured, TagViewTable& table, bool editMode,
                      std::string viewName);

    // Item 0 is the root; every item comes after its parent.
    const std::vector<TreeItem>& TreeItems() const { return items_; }
    // The view's tags, one list row each, in order.
    const std::vector<ConfiguredTag>& Working() const { return working_; }
    const std::vector<ConfiguredTag>& DragSet() const { return dragSet_; }
    // The text the name edit starts with.
    std::string InitialName() const { return editMode_ ? viewName_ : std::string(); }
    bool EditMode() const { return editMode_; }

    // A drag of that tree item begins: true when it picked up tags.
    bool BeginDrag(int item);
    // The drag was released over the list: its tags are appended; returns how many.
    size_t DropOnList();
    // The drag ended, wherever it was released.
    void EndDrag() { dragSet_.clear(); }

    // Asks before removing; for each selected row (list indexes) the first record of its name
    // goes. True when anything was removed.
    bool RemoveRows(const std::vector<int>& selectedRows);

    OkResult OnOK(const std::string& name);
    bool Accepted() const { return accepted_; }

private:
    void BuildTree();

    const std::vector<ConfiguredTag>& configured_;
    TagViewTable& table_;
    bool editMode_;
    std::string viewName_;
    std::vector<TreeItem> items_;
    std::vector<ConfiguredTag> working_;
    std::vector<ConfiguredTag> dragSet_;
    bool accepted_ = false;
};
