// gaugewick_autoconnect: Gaugewick as a person would use it for a screenshot — it starts the
// program and, through its own menus and dialogs, connects to a module (normally modulesim).
//
//   gaugewick_autoconnect ADDRESS [PORT [ITEM]]
//   gaugewick_autoconnect --show settings|about|address
//
// ITEM names a diagnostics tree item to select once connected (e.g. "IED Status"); --show only
// opens that dialog and leaves it open.
//
// Run it with XDG_CONFIG_HOME and XDG_DATA_HOME pointing at a scratch folder so the user's own
// profile stays untouched, e.g.
//   build/bin/modulesim --address 127.0.0.2 --port 8000 &
//   XDG_CONFIG_HOME=/tmp/gw XDG_DATA_HOME=/tmp/gw
//       scripts/screenshot.sh shot.png 5 build/bin/gaugewick_autoconnect 127.0.0.2
#include "CDiagTab.h"
#include "CDiagnosticTree.h"
#include "CGaugewickApp.h"
#include "GaugewickDlg.h"
#include "ModalDriver.h"
#include "ModulePort.h"

#include <wx/checkbox.h>

#include <cstdlib>
#include <memory>

namespace {

class AutoConnectApp : public CGaugewickApp {
public:
    bool OnInit() override
    {
        if (argc < 2)
            return false;
        if (argv[1] == "--show" && argc > 2)
            return ShowDialog(argv[2]);
        address_ = std::string(argv[1].utf8_str());
        if (argc > 2)
            SetModulePort(std::atoi(argv[2].utf8_str()));
        if (argc > 3)
            item_ = std::string(argv[3].utf8_str());
        if (!CGaugewickApp::OnInit())
            return false;
        auto* window = static_cast<GaugewickDlg*>(GetTopWindow());
        driver_ = std::make_unique<ModalDriver>();
        driver_->Then("Enter IP Address", [this](wxDialog& d) {
            ModalDriver::Type(d, 1007, address_);
            ModalDriver::Press(d, wxID_OK);
        });
        driver_->Then("Dravken KVX38D-61850Z Diagnostics Tool", [](wxDialog& d) {
            ModalDriver::Press(d, wxID_OK);
        });
        window->CallAfter([this, window] {
            window->OnConnect();
            CDiagnosticTree* tree = window->DiagnosticsPage()->Tree();
            const auto& items = tree->Model().Items();
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].text == item_)
                    tree->SelectModelItem(static_cast<int>(i));
        });
        return true;
    }
    int OnExit() override
    {
        showTimer_.Stop();
        driver_.reset();
        return CGaugewickApp::OnExit();
    }

private:
    bool ShowDialog(const wxString& which)
    {
        if (!CGaugewickApp::OnInit())
            return false;
        auto* window = static_cast<GaugewickDlg*>(GetTopWindow());
        // Once the main window is on the screen, so the dialog stands above it.
        showTimer_.Bind(wxEVT_TIMER, [window, which](wxTimerEvent&) {
            if (which == "settings")
                window->OnSettings();
            else if (which == "about")
                window->OnAbout();
            else
                window->OnConnect();
        });
        showTimer_.StartOnce(800);
        return true;
    }

    wxTimer showTimer_;
    std::string address_;
    std::string item_;
    std::unique_ptr<ModalDriver> driver_;
};

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new AutoConnectApp);
    return wxEntry(argc, argv);
}
