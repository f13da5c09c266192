/*
 * Creates the project tree pane and wraps it in a handle for the frame. The handle forwards each
 * call to the pane's core through a wxWeakRef, doing nothing or returning an empty string once the
 * window is destroyed. For the handle's lifetime it also serves the network view's relocateIedFile
 * hook.
 */
#include "ProjectTreePane.h"

#include "CFileView.h"
#include "NetworkViewHooks.h"

#include <wx/weakref.h>

namespace {

// The frame's handle on the pane. The window belongs to its parent; the handle outlives it
// harmlessly.
class ProjectTreeHandle : public IProjectTreePane {
public:
    explicit ProjectTreeHandle(CFileView* view) : view_(view)
    {
        // The lambda holds its own copy of the weak reference, so it returns an empty path once
        // the pane's window has gone.
        GetNetworkViewHooks().relocateIedFile = [view = view_](CMainDoc&, const std::string& oldPath) {
            return view ? view->Core().RelocateIedFile(oldPath) : std::string();
        };
    }
    // Clears the hook so that it does not outlive the handle.
    ~ProjectTreeHandle() override { GetNetworkViewHooks().relocateIedFile = nullptr; }

    wxWindow* Window() override { return view_.get(); }
    void RefreshTree() override
    {
        if (view_)
            view_->Core().RefreshTree();
    }
    std::string SelectedGroupText() const override
    {
        return view_ ? view_->Core().SelectedGroupText() : std::string();
    }
    void AddIedFileItems(const std::string& path, const std::string& fileName) override
    {
        if (view_)
            view_->Core().AddIedFileItems(path, fileName);
    }
    void AddGroup() override
    {
        if (view_)
            view_->Core().AddGroup();
    }
    void ClearProjectTree() override
    {
        if (!view_)
            return;
        view_->Core().ClearIedFiles();
        view_->Core().ClearTypeCheckList();
    }

private:
    wxWeakRef<CFileView> view_;
};

} // namespace

IProjectTreePane* CreateProjectTreePane(wxWindow* parent, CMainDoc& document, IFrameServices&)
{
    return new ProjectTreeHandle(new CFileView(parent, document));
}
