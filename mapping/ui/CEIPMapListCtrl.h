#pragma once
// The tags not yet placed into a connection. Selected rows are dragged inside the dialog with
// the mouse captured: a picture of the dragged row follows the pointer and the cursor shows
// whether a release there places them.
#include "CEIPMapRowList.h"

#include <functional>

class wxPopupWindow;

class CEIPMapListCtrl : public CEIPMapRowList {
public:
    static constexpr int kId = 1025;
    // Whether a release at a screen point places the selected rows; the release itself.
    using DropTest = std::function<bool(const wxPoint& screenPoint)>;
    using DropHandler = std::function<void(const wxPoint& screenPoint)>;

    explicit CEIPMapListCtrl(wxWindow* parent);
    ~CEIPMapListCtrl() override;

    void SetDropHandlers(DropTest accepts, DropHandler drop);
    void AddTag(const _TAGS& tag);
    // Deletes the first row with the tag's name.
    bool RemoveTagRow(const _TAGS& tag);

    bool IsDragging() const { return dragging_; }
    // The cursor of a running drag says that a release here places the rows.
    bool ShowsDropAllowed() const { return dragging_ && cursorState_ == 1; }
    // The picture of the dragged row; null when no drag runs.
    wxWindow* DragImage() const;
    // Ends a drag without placing anything.
    void CancelDrag();

protected:
    void OnBeginRowDrag(int row, const wxPoint& point) override;

private:
    void OnDragMotion(wxMouseEvent& event);
    void OnDragUp(wxMouseEvent& event);
    void EndDrag();
    void FollowPointer(const wxPoint& screenPoint);

    DropTest accepts_;
    DropHandler drop_;
    bool dragging_ = false;
    wxPopupWindow* dragImage_ = nullptr;
    int cursorState_ = -1;
    bool captured_ = false;  // the list took the capture for the drag  // 1 over a place to drop, 0 elsewhere, -1 not set
};
