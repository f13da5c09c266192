#include "CSettings.h"
#include "GaugewickDlg.h"
#include "ModalDriver.h"
#include "ModulePort.h"
#include "ModuleSimulator.h"
#include "Profile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start()) << sim.Error();
        SetModulePort(sim.Port());
        GetSettings().SetTimeOut(5);
        window = new GaugewickDlg;
        window->Show();
    }
    void TearDown() override
    {
        window->OnDisconnect();
        window->Destroy();
        wxTheApp->ProcessPendingEvents();
        SetModulePort(8000);
    }
    // Runs Connect with the address typed into the dialog; the warning is answered with OK and
    // its check box ticked.
    void ConnectTo(const std::string& address)
    {
        ModalDriver driver;
        driver.Then("Enter IP Address", [&](wxDialog& d) {
            ModalDriver::Type(d, 1007, address);
            ModalDriver::Press(d, wxID_OK);
        });
        driver.Then("Dravken KVX38D-61850Z Diagnostics Tool", [](wxDialog& d) {
            if (auto* check = dynamic_cast<wxCheckBox*>(d.FindWindow(1011)))
                check->SetValue(true);
            ModalDriver::Press(d, wxID_OK);
        });
        window->OnConnect();
    }

    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    ModuleSimulator sim{UniqueLoopbackAddress()};
    GaugewickDlg* window = nullptr;
};

TEST_F(MainWindowTest, ConnectShowsTheGreenStatusAndDisconnectTheGreyOne)
{
    EXPECT_EQ(window->StatusText(), "Not Connected");
    EXPECT_EQ(window->StatusColour(), wxColour(192, 192, 192));
    EXPECT_TRUE(window->OnlineMenuHolds(GaugewickDlg::IdConnect));
    EXPECT_FALSE(window->OnlineMenuHolds(GaugewickDlg::IdDisconnect));

    ConnectTo(sim.Address());
    EXPECT_TRUE(ui->Messages().empty()) << ui->LastMessage();
    EXPECT_EQ(window->StatusText(), "Connected to KVX38D-61850Z at " + sim.Address());
    EXPECT_EQ(window->StatusColour(), wxColour(128, 255, 0));
    EXPECT_TRUE(window->OnlineMenuHolds(GaugewickDlg::IdDisconnect));
    EXPECT_FALSE(window->OnlineMenuHolds(GaugewickDlg::IdConnect));
    EXPECT_EQ(profile->GetString("AppData", "PrevIP"), sim.Address());
    EXPECT_EQ(profile->GetInt("ConnWarning", "Disabled", 0), 1);

    window->OnDisconnect();
    EXPECT_EQ(window->StatusText(), "Not Connected");
    EXPECT_EQ(window->StatusColour(), wxColour(192, 192, 192));
    EXPECT_TRUE(window->OnlineMenuHolds(GaugewickDlg::IdConnect));
}

TEST_F(MainWindowTest, SettingsDialogStoresValidValuesAndCancelRestores)
{
    ModalDriver driver;
    driver.Then("Settings", [](wxDialog& d) {
        ModalDriver::Type(d, 1002, "2000");
        ModalDriver::Type(d, 1001, "10");
        ModalDriver::Press(d, wxID_OK);
    });
    window->OnSettings();
    EXPECT_EQ(profile->GetInt("AppData", "PollRate", 0), 2000);
    EXPECT_EQ(profile->GetInt("AppData", "TimeOut", 0), 10);

    driver.Then("Settings", [](wxDialog& d) {
        ModalDriver::Type(d, 1002, "50");
        ModalDriver::Press(d, wxID_OK);   // refused: the dialog stays
        ModalDriver::Press(d, wxID_CANCEL);
    });
    window->OnSettings();
    EXPECT_EQ(ui->Messages(),
              std::vector<std::string>{"Poll Rate is out of permissible range (200 ms to 10000 ms)\n"});
    EXPECT_EQ(GetSettings().PollRate(), 2000);
    EXPECT_EQ(profile->GetInt("AppData", "PollRate", 0), 2000);
}

} // namespace
