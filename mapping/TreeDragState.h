#pragma once
// The tag grid's drag state: the tree a drag started in and the drag flag. The tree sets both at
// a drag start; the grid reads the tree's payload at the drop and clears the flag.
class CMultiTree;

struct TreeDragState {
    CMultiTree* source = nullptr;
    bool dragging = false;
};
