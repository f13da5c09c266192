// gaugewick_datamonitor: the Data Monitor page as a person would use it, for screenshots. It
// starts Gaugewick, connects to a module (normally modulesim) through the program's own dialogs,
// opens the "Data Monitor" page and then:
//
//   gaugewick_datamonitor ADDRESS PORT editor      the "Add TagView" editor with two IED groups
//                                                  dragged in, left open
//   gaugewick_datamonitor ADDRESS PORT polling     a view made in the editor, selected and polling,
//                                                  its first row expanded, an integer row in Hex
//   gaugewick_datamonitor ADDRESS PORT menu-root   as polling, then a right click on "Tag Views"
//   gaugewick_datamonitor ADDRESS PORT menu-view   as polling, then a right click on the view
//
// Run it with XDG_CONFIG_HOME and XDG_DATA_HOME pointing at a scratch folder, e.g.
//   build/bin/modulesim --address 127.0.0.2 --port 8000 &
//   XDG_CONFIG_HOME=/tmp/gw XDG_DATA_HOME=/tmp/gw
//       scripts/screenshot.sh shot.png 8 build/bin/gaugewick_datamonitor 127.0.0.2 8000 polling
#include "CDataMonitorTab.h"
#include "CGaugewickApp.h"
#include "CTagGridCtrl.h"
#include "CTagViewTreeCtrl.h"
#include "EditTagViewDriver.h"
#include "GaugewickDlg.h"
#include "ModalDriver.h"
#include "ModulePort.h"

#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>

namespace {

class DataMonitorApp : public CGaugewickApp {
public:
    bool OnInit() override
    {
        if (argc < 4)
            return false;
        address_ = std::string(argv[1].utf8_str());
        SetModulePort(std::atoi(argv[2].utf8_str()));
        mode_ = std::string(argv[3].utf8_str());
        if (!CGaugewickApp::OnInit())
            return false;
        window_ = static_cast<GaugewickDlg*>(GetTopWindow());
        window_->SetSize(wxSize(1100, 640));
        window_->Centre();
        driver_ = std::make_unique<ModalDriver>();
        driver_->Then("Enter IP Address", [this](wxDialog& d) {
            ModalDriver::Type(d, 1007, address_);
            ModalDriver::Press(d, wxID_OK);
        });
        driver_->Then("Dravken KVX38D-61850Z Diagnostics Tool", [](wxDialog& d) { ModalDriver::Press(d, wxID_OK); });
        driver_->Then("Edit TagView Table", [this](wxDialog& d) {
            auto& editor = dynamic_cast<CEditTagView&>(d);
            DragToList(editor, "IED 1: IED1");
            if (mode_ == "editor") {
                DragToList(editor, "IED 2: IED2");
                editor.Tree()->ExpandAll();
                ModalDriver::Type(d, 1001, "Feeder_1");
                return;
            }
            ModalDriver::Type(d, 1001, "Feeder_1");
            ModalDriver::Press(d, wxID_OK);
        });
        window_->CallAfter([this] { Run(); });
        return true;
    }
    int OnExit() override
    {
        driver_.reset();
        return CGaugewickApp::OnExit();
    }

private:
    void Run()
    {
        window_->Pages()->SetSelection(1);
        window_->OnConnect();
        CDataMonitorTab* page = window_->DataMonitorPage();
        wxCommandEvent add(wxEVT_BUTTON, CDataMonitorTab::IdAddTagView);
        page->GetEventHandler()->ProcessEvent(add);
        CTagViewTreeCtrl* tree = page->Tree();
        tree->SelectItem(FindTreeItem(tree, "Feeder_1"));
        CTagGridCtrl* grid = page->Grid();
        grid->ClickTagName(0, 8);
        grid->SetCellValue(2, 2, "Hex");
        if (mode_ == "menu-root" || mode_ == "menu-view")
            window_->CallAfter([this, tree] {
                // A right click as the mouse makes it; the menu stays open.
                wxRect rect;
                wxTreeItemId item = mode_ == "menu-root" ? tree->GetRootItem() : FindTreeItem(tree, "Feeder_1");
                tree->GetBoundingRect(item, rect, true);
                wxUIActionSimulator mouse;
                mouse.MouseMove(tree->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
                mouse.MouseClick(wxMOUSE_BTN_RIGHT);
            });
    }

    std::string address_;
    std::string mode_;
    GaugewickDlg* window_ = nullptr;
    std::unique_ptr<ModalDriver> driver_;
};

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new DataMonitorApp);
    return wxEntry(argc, argv);
}
