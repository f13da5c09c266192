/*
 * Creates the network view and the tag list pane as children of the given parent and wraps each in
 * a handle implementing the frame's interface. Each handle holds a wxWeakRef that becomes null
 * when its window is destroyed, so calls on a dead window do nothing and Window() returns null.
 */
#include "FramePanes.h"

#include "CDevTagView.h"
#include "CMainView.h"

#include <wx/weakref.h>

namespace {

// The frame's handles on the views. The windows belong to their parent; a handle outlives its
// window harmlessly.
class NetworkViewHandle : public INetworkView {
public:
    explicit NetworkViewHandle(CMainView* view) : view_(view) {}
    wxWindow* Window() override { return view_.get(); }
    void ClickDeviceButton(int controlId) override
    {
        if (view_)
            view_->ClickDeviceButton(controlId);
    }
    void ShowIedButton(int controlId, bool shown) override
    {
        if (view_)
            view_->ShowIedButton(controlId, shown);
    }
    void RebuildButtons() override
    {
        if (view_)
            view_->RebuildButtons();
    }
    void RefreshView() override
    {
        if (view_)
            view_->RefreshView();
    }

private:
    // Reset to null by wxWidgets when the view window is destroyed.
    wxWeakRef<CMainView> view_;
};

class TagListPaneHandle : public ITagListPane {
public:
    explicit TagListPaneHandle(CDevTagView* pane) : pane_(pane) {}
    wxWindow* Window() override { return pane_.get(); }
    void RefreshTags() override
    {
        if (pane_)
            pane_->RefreshTags();
    }
    void StoreColumnWidths() override
    {
        if (pane_)
            pane_->SaveColumnWidths();
    }

private:
    wxWeakRef<CDevTagView> pane_;
};

}  // namespace

INetworkView* CreateNetworkView(wxWindow* parent, CMainDoc& document, IFrameServices& frame)
{
    // The caller owns the returned handle; the view window belongs to parent.
    return new NetworkViewHandle(new CMainView(parent, document, frame));
}

ITagListPane* CreateTagListPane(wxWindow* parent, CMainDoc& document, IFrameServices& frame)
{
    return new TagListPaneHandle(new CDevTagView(parent, document, frame));
}
