/*
 * Checks address parsing, the connect and disconnect sequences and the per-request transport
 * against a module simulator on a loopback address. FakeDialogs and FakeView implement the dialog
 * and window interfaces by recording each call and answering as each test sets them. Six of the
 * tests write ConnWarning/Disabled = 1 first, so ConfirmConnect is not asked. SingleInstanceLock
 * probes on "Gaugewick_" plus the address show whether a connection claim is held.
 */
#include "AppFolder.h"
#include "CGaugewickController.h"
#include "CIPAddressModel.h"
#include "InstanceLock.h"
#include "ModuleAddress.h"
#include "Paths.h"
#include "PerRequestTransport.h"
#include "SimulatorFixture.h"

#include <filesystem>

namespace {

// Tests compare against these exact message texts.
const char* const kNoAnswer = "Error: Module failed to respond! Please check your IP Address.";
const char* const kRunning =
    "Dravken KVX38D-61850Z Diagnostics Tool is already running at this computer!";

struct FakeDialogs : IConnectDialogs {
    // answer is what ConfirmConnect returns and tick is the box state it hands back; each counter
    // or list records calls for the checks.
    bool answer = true;
    bool tick = false;
    int warnings = 0;
    std::vector<std::string> shown;
    int hidden = 0;
    bool ConfirmConnect(bool& doNotShowAgain) override
    {
        ++warnings;
        doNotShowAgain = tick;
        return answer;
    }
    void ShowConnecting(const std::string& text) override { shown.push_back(text); }
    void HideConnecting() override { ++hidden; }
};

struct FakeView : IGaugewickView {
    // The callback runs in place of the modal address dialog; when none is set the dialog returns
    // without connecting.
    std::function<void(CIPAddressModel&)> dialog;
    std::vector<std::pair<std::string, bool>> states;
    int loads = 0;
    int clears = 0;
    void RunAddressDialog(CIPAddressModel& model) override
    {
        if (dialog)
            dialog(model);
    }
    void ShowConnectionState(const std::string& text, bool connected) override
    {
        states.emplace_back(text, connected);
    }
    void LoadCurrentPage() override { ++loads; }
    void ClearPages() override { ++clears; }
};

TEST(ModuleAddress, ParsedStrictly)
{
    struct Case {
        const char* text;
        const char* canonical;   // null: refused
    } cases[] = {
        {"192.168.0.250", "192.168.0.250"}, {"127.0.0.1", "127.0.0.1"}, {"0.0.0.0", "0.0.0.0"},
        {"1.1.1.1 /x", nullptr}, {"010.0.0.1", nullptr}, {"10.1", nullptr}, {"10.0.0.300", nullptr},
        {"255.255.255.255", nullptr}, {"", nullptr}, {" 10.0.0.1", nullptr}, {"0x7f.0.0.1", nullptr},
        {"1.2.3.4.5", nullptr}, {"host", nullptr},
    };
    for (const Case& c : cases) {
        std::string canonical;
        bool ok = ParseModuleAddress(c.text, canonical);
        EXPECT_EQ(ok, c.canonical != nullptr) << c.text;
        if (ok) {
            EXPECT_EQ(canonical, c.canonical);
        }
    }
}

using ConnectTest = SimulatorTest;

TEST_F(ConnectTest, ModuleThatAnswersIsConnectedWithTheExactRequest)
{
    // With the warning disabled, ConfirmConnect is never asked, so warnings stays 0.
    profile->WriteInt("ConnWarning", "Disabled", 1);
    CIPAddressModel model;
    FakeDialogs dialogs;
    EXPECT_TRUE(model.ValidateAndConnect(sim.Address(), dialogs));
    EXPECT_TRUE(model.connected);
    EXPECT_TRUE(IsModuleConnected());
    EXPECT_EQ(GetModuleConnection().Address(), sim.Address());
    EXPECT_EQ(dialogs.warnings, 0);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Connecting..."});
    EXPECT_EQ(dialogs.hidden, 1);
    EXPECT_TRUE(ui->Messages().empty());
    // Depth 0 after at least one wait cursor means every wait cursor that was shown was taken down
    // again.
    EXPECT_EQ(ui->WaitCursorDepth(), 0);
    EXPECT_GE(ui->WaitCursorCount(), 1);
    ASSERT_TRUE(sim.WaitForRequests(1, 2000));
    EXPECT_EQ(sim.RequestTexts(), std::vector<std::string>{"trn=testconnection"});
    // The claim is held while connected.
    SingleInstanceLock other;
    // A second claim on the same name fails while the first connection holds it.
    EXPECT_FALSE(other.Acquire("Gaugewick_" + sim.Address()));
}

TEST_F(ConnectTest, SilentModuleFailsAfterTheTransactionLimit)
{
    profile->WriteInt("ConnWarning", "Disabled", 1);
    // The simulator never answers, and a 150 ms limit keeps the test short; the gathering ends
    // through the deadline.
    sim.SetReply("testconnection", ModuleSimulator::Silence());
    SetPerRequestLimitMs(150);
    CIPAddressModel model;
    FakeDialogs dialogs;
    EXPECT_FALSE(model.ValidateAndConnect(sim.Address(), dialogs));
    EXPECT_EQ(LastPerRequestEnd(), PerRequestEnd::TimedOut);
    // The default is restored so later tests run with the full 10000 ms.
    SetPerRequestLimitMs(0);
    EXPECT_EQ(PerRequestLimitMs(), 10000);
    EXPECT_EQ(sim.RequestTexts(), std::vector<std::string>{"trn=testconnection"});
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{kNoAnswer});
    EXPECT_FALSE(model.connected);
    EXPECT_FALSE(IsModuleConnected());
    EXPECT_EQ(dialogs.hidden, 1);
    // The claim ended with the failed test.
    SingleInstanceLock other;
    EXPECT_TRUE(other.Acquire("Gaugewick_" + sim.Address()));
}

TEST_F(ConnectTest, AnyReplyPassesTheTestAndAClosingModuleEndsTheWait)
{
    profile->WriteInt("ConnWarning", "Disabled", 1);
    // Any non-empty reply passes, and the module closing the connection ends the wait with Closed.
    sim.SetReply("testconnection", {ModuleSimulator::Piece("ok"), ModuleSimulator::CloseNow()[0]});
    CIPAddressModel model;
    FakeDialogs dialogs;
    EXPECT_TRUE(model.ValidateAndConnect(sim.Address(), dialogs));
    EXPECT_EQ(LastPerRequestEnd(), PerRequestEnd::Closed);
}

TEST_F(ConnectTest, RefusedConnectionWhileConnectedIsReportedAndDisconnects)
{
    profile->WriteInt("ConnWarning", "Disabled", 1);
    FakeView view;
    FakeDialogs dialogs;
    // The connection happens inside the address dialog callback, as the controller runs it.
    view.dialog = [&](CIPAddressModel& model) { model.ValidateAndConnect(sim.Address(), dialogs); };
    CGaugewickController controller(view);
    // A null loader means no configuration is loaded after connecting.
    controller.SetConfigurationLoader(nullptr);
    int pending = 0;
    // The scheduler only counts requests, so the disconnect stays pending until OnDisconnect runs
    // below.
    SetDisconnectScheduler([&] { ++pending; });
    controller.OnConnect();
    ASSERT_TRUE(IsModuleConnected());

    // New connections are refused, so Transact's connect fails while the module is still marked
    // connected.
    ASSERT_TRUE(sim.SetRefusing(true));
    std::string reply;
    EXPECT_FALSE(GetModuleConnection().Transact("trn=geteventlogcache", reply, "</eventLog>"));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Error: Connection failed.\n"});
    EXPECT_EQ(ui->Records()[0].caption, "Dravken KVX38D-61850Z Diagnostics Tool");
    // The record still stands after the call; the disconnect runs afterwards.
    EXPECT_EQ(pending, 1);
    EXPECT_TRUE(IsModuleConnected());
    controller.OnDisconnect();
    EXPECT_EQ(FindModuleConnection(), nullptr);
    EXPECT_EQ(view.states.back(), std::make_pair(std::string("Not Connected"), false));
    EXPECT_EQ(view.clears, 1);
}

TEST_F(ConnectTest, RefusedConnectionWhileNotConnectedOnlyFails)
{
    // Without a connection, a refused connect gives no message and asks for no disconnect.
    ASSERT_TRUE(sim.SetRefusing(true));
    GetModuleConnection().SetAddress(sim.Address());
    std::string reply;
    EXPECT_FALSE(GetModuleConnection().Transact("trn=testconnection", reply, "x"));
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(disconnectRequests, 0);
}

TEST_F(ConnectTest, SecondInstanceOnTheSameAddressIsRefused)
{
    profile->WriteInt("ConnWarning", "Disabled", 1);
    // The lock is taken first, as another running copy of the program would take it.
    SingleInstanceLock firstCopy;
    ASSERT_TRUE(firstCopy.Acquire("Gaugewick_" + sim.Address()));
    CIPAddressModel model;
    FakeDialogs dialogs;
    EXPECT_FALSE(model.ValidateAndConnect(sim.Address(), dialogs));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{kRunning});
    // The refusal comes before the Connecting box and before any request is sent.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(sim.RequestTexts().empty());
    firstCopy.Release();
    ui->Clear();
    EXPECT_TRUE(model.ValidateAndConnect(sim.Address(), dialogs));
}

TEST_F(ConnectTest, WarningCancelAndDoNotShowAgain)
{
    CIPAddressModel model;
    FakeDialogs dialogs;
    dialogs.answer = false;
    dialogs.tick = true;
    EXPECT_FALSE(model.ValidateAndConnect(sim.Address(), dialogs));
    EXPECT_EQ(dialogs.warnings, 1);
    // Cancelling with the box ticked stores nothing and claims nothing.
    EXPECT_EQ(profile->GetInt("ConnWarning", "Disabled", 0), 0);
    SingleInstanceLock probe;
    EXPECT_TRUE(probe.Acquire("Gaugewick_" + sim.Address()));   // nothing was claimed
    probe.Release();

    dialogs.answer = true;
    EXPECT_TRUE(model.ValidateAndConnect(sim.Address(), dialogs));
    // OK with the box still ticked stores Disabled = 1.
    EXPECT_EQ(profile->GetInt("ConnWarning", "Disabled", 0), 1);
    EXPECT_EQ(dialogs.warnings, 2);
}

TEST_F(ConnectTest, InvalidAddressIsRefusedBeforeAnything)
{
    // Each text fails ParseModuleAddress, so the message shows, the warning is not asked and the
    // model keeps the default address.
    for (const char* text : {"1.1.1.1 /x", "010.0.0.1", "10.1", "10.0.0.300"}) {
        CIPAddressModel model;
        FakeDialogs dialogs;
        ui->Clear();
        EXPECT_FALSE(model.ValidateAndConnect(text, dialogs));
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Invalid IP Address, please input again!\n"});
        EXPECT_EQ(dialogs.warnings, 0);
        EXPECT_EQ(model.address, "192.168.0.250");
    }
    EXPECT_EQ(FindModuleConnection(), nullptr);
}

TEST_F(ConnectTest, ControllerConnectsAndDisconnects)
{
    profile->WriteInt("ConnWarning", "Disabled", 1);
    // The stored PrevIP is the address the dialog is opened with.
    profile->WriteString("AppData", "PrevIP", sim.Address());
    FakeView view;
    FakeDialogs dialogs;
    std::string offered;
    view.dialog = [&](CIPAddressModel& model) {
        offered = model.address;
        model.ValidateAndConnect(model.address, dialogs);
    };
    std::vector<std::string> loaded;
    CGaugewickController controller(view);
    controller.SetConfigurationLoader([&](const std::string& a) { loaded.push_back(a); });
    controller.OnConnect();
    EXPECT_EQ(offered, sim.Address());
    ASSERT_EQ(view.states.size(), 1u);
    EXPECT_EQ(view.states[0].first, "Connected to KVX38D-61850Z at " + sim.Address());
    EXPECT_TRUE(view.states[0].second);
    EXPECT_EQ(loaded, std::vector<std::string>{sim.Address()});
    EXPECT_EQ(view.loads, 1);

    controller.OnDisconnect();
    EXPECT_EQ(FindModuleConnection(), nullptr);
    EXPECT_EQ(view.states.back(), std::make_pair(std::string("Not Connected"), false));
    EXPECT_EQ(view.clears, 1);
    // Closing the one connection empties the pages and turns the status grey.
    controller.OnDisconnect();   // nothing connected: nothing changes
    EXPECT_EQ(view.clears, 1);
    EXPECT_EQ(view.states.size(), 2u);

    // The same copy connects to the same address again.
    controller.OnConnect();
    EXPECT_TRUE(IsModuleConnected());
}

TEST_F(ConnectTest, CancelledConnectStaysGreyAndStoresTheAddress)
{
    // With no dialog callback the connect is cancelled: one grey status, the default address
    // stored as PrevIP, no page loaded.
    FakeView view;
    CGaugewickController controller(view);
    controller.OnConnect();
    ASSERT_EQ(view.states.size(), 1u);
    EXPECT_EQ(view.states[0], std::make_pair(std::string("Not Connected"), false));
    EXPECT_EQ(profile->GetString("AppData", "PrevIP"), "192.168.0.250");
    EXPECT_EQ(view.loads, 0);
}

TEST_F(ConnectTest, ReplyIsGatheredUntilTheSplitEndMarker)
{
    // The marker "</end>" is split over two pieces sent 100 ms apart; the third piece comes after
    // it.
    sim.SetReply("x", {ModuleSimulator::Piece("<a>one</"), ModuleSimulator::Pause(100),
                       ModuleSimulator::Piece("end>"), ModuleSimulator::Pause(100),
                       ModuleSimulator::Piece(std::string("tail\0hidden", 11))});
    std::string reply;
    PerRequestResult r = PerRequestTransact(sim.Address(), "trn=x", reply, "</end>");
    EXPECT_TRUE(r.answered);
    EXPECT_FALSE(r.connectFailed);
    EXPECT_EQ(r.end, PerRequestEnd::Marker);
    // Gathering stops at the marker, so the third piece is never appended.
    EXPECT_EQ(reply, "<a>one</end>");

    // A zero byte ends its piece; the rest of the piece is dropped.
    sim.SetReply("y", {ModuleSimulator::Piece(std::string("ab\0cd", 5)), ModuleSimulator::Pause(50),
                       ModuleSimulator::Piece("ef")});
    reply.clear();
    // "ab" comes from the first piece, cut at its zero byte, and "ef" from the second, which holds
    // the marker.
    EXPECT_EQ(PerRequestTransact(sim.Address(), "trn=y", reply, "ef").end, PerRequestEnd::Marker);
    EXPECT_EQ(reply, "abef");
}

TEST(ModulePortDefault, ConnectsOnPort8000)
{
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    // Port 8000 is fixed here, so the test is skipped when that port cannot be used.
    ModuleSimulator sim(UniqueLoopbackAddress(), 8000);
    if (!sim.Start())
        ORVANTA_SKIP() << "port 8000 not available: " << sim.Error();
    std::string reply;
    // The marker is found in the first piece, and the whole piece is kept.
    EXPECT_TRUE(PerRequestTransact(sim.Address(), "trn=testconnection", reply, "<?xml").answered);
    EXPECT_EQ(reply, "<?xml version=\"1.0\"?><testconnection status=\"ok\"/>");
}

TEST(AppFolder, CreatesBothLevelsUnderTheDataFolder)
{
    std::string folder = GetAppDataFolder();
    // The folder is the user data folder plus two levels, and both are created.
    EXPECT_EQ(folder, UserDataFolder() + "/Dravken Technology/Gaugewick");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

} // namespace
