#include "FramePanes.h"

#include <wx/panel.h>

namespace {

// Stand-ins until the real views are made here.
class PlainNetworkView : public INetworkView {
public:
    explicit PlainNetworkView(wxWindow* parent) : panel_(new wxPanel(parent)) {}
    wxWindow* Window() override { return panel_; }
    void ClickDeviceButton(int) override {}
    void ShowIedButton(int, bool) override {}
    void RebuildButtons() override {}
    void RefreshView() override { panel_->Refresh(); }

private:
    wxPanel* panel_;
};

class PlainTagListPane : public ITagListPane {
public:
    explicit PlainTagListPane(wxWindow* parent) : panel_(new wxPanel(parent)) {}
    wxWindow* Window() override { return panel_; }
    void RefreshTags() override {}
    void StoreColumnWidths() override {}

private:
    wxPanel* panel_;
};

} // namespace

INetworkView* CreateNetworkView(wxWindow* parent, CMainDoc&, IFrameServices&)
{
    return new PlainNetworkView(parent);
}

ITagListPane* CreateTagListPane(wxWindow* parent, CMainDoc&, IFrameServices&)
{
    return new PlainTagListPane(parent);
}
