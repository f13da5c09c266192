#pragma once
// The tree of the Data Monitor page: "Tag Views" and one item per view. It shows the page
// model's items and reports the user's selection changes to the page; the changes it makes
// itself while rebuilding are not reported.
#include "CIndexedTreeCtrl.h"

#include <functional>
#include <string>
#include <vector>

class CTagGridCtrl;

class CTagViewTreeCtrl : public CIndexedTreeCtrl {
public:
    explicit CTagViewTreeCtrl(wxWindow* parent, wxWindowID id = 1002);

    void SetGrid(CTagGridCtrl* grid) { grid_ = grid; }
    CTagGridCtrl* Grid() const { return grid_; }
    // Called with the model index of the newly selected item (-1: none).
    void SetSelectionHandler(std::function<void(int)> handler) { onSelChanged_ = std::move(handler); }

    // Replaces every item: the first is the root, the others its children; the root is expanded
    // and nothing is selected.
    void Rebuild(const std::vector<std::string>& items);

    // The tree selects its root by itself when idle with nothing selected; the page does not
    // take that for the user's choice, so it is refused.
    void OnInternalIdle() override;

private:
    void OnSelChanged(wxTreeEvent& event);

    CTagGridCtrl* grid_ = nullptr;
    std::function<void(int)> onSelChanged_;
    bool rebuilding_ = false;
    bool idle_ = false;
};
