#include "ProjectTreePane.h"

#include <wx/panel.h>

namespace {

// Stand-in until the project tree (CFileView) is made here: an empty pane.
class EmptyProjectTreePane : public IProjectTreePane {
public:
    explicit EmptyProjectTreePane(wxWindow* parent) : panel_(new wxPanel(parent)) {}
    wxWindow* Window() override { return panel_; }
    void RefreshTree() override {}
    std::string SelectedGroupText() const override { return std::string(); }
    void AddIedFileItems(const std::string&, const std::string&) override {}
    void AddGroup() override {}

private:
    wxPanel* panel_;
};

} // namespace

IProjectTreePane* CreateProjectTreePane(wxWindow* parent, CMainDoc&, IFrameServices&)
{
    return new EmptyProjectTreePane(parent);
}
