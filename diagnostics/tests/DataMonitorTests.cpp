/*
 * Tests the data-monitor page model and the tag-view editor model against a simulated module.
 * TagViewTest points the shared diagnostic client and module connection at the simulator and
 * empties the global tag-view table around each test. DataMonitorTest adds a fake page view and a
 * hand-driven clock, so a poll runs only when Tick moves the clock to the model's next due time.
 * EditTagViewTest builds editor models over a configurable list of configured tags. Results are
 * read from the simulator's request log, the grid, the models' tree items and the recorded UI
 * messages.
 */
#include "AppFolder.h"
#include "CDataMonitorModel.h"
#include "CDiagnosticTcpClient.h"
#include "CEditTagViewModel.h"
#include "CTagDatabase.h"
#include "GaugewickTexts.h"
#include "SimulatorFixture.h"
#include "TagViewTable.h"

#include <functional>

namespace {

using Sim = ModuleSimulator;

// Builds count tags named group$prefixN, or just prefixN when the group is empty, typed REAL for
// even and INT for odd N; for example, Tags("IED1", 3, "X") gives IED1$X0 REAL, IED1$X1 INT and
// IED1$X2 REAL.
std::vector<ConfiguredTag> Tags(const std::string& group, int count, const std::string& prefix = "T")
{
    std::vector<ConfiguredTag> tags;
    for (int i = 0; i < count; ++i) {
        std::string name = (group.empty() ? "" : group + "$") + prefix + std::to_string(i);
        tags.push_back({group, name, i % 2 ? "INT" : "REAL"});
    }
    return tags;
}

// Keeps order and duplicates, so tests can compare working lists that hold the same tag twice.
std::vector<std::string> Names(const std::vector<ConfiguredTag>& tags)
{
    std::vector<std::string> names;
    for (const ConfiguredTag& tag : tags)
        names.push_back(tag.name);
    return names;
}

// A connected module, an empty view table and a fast time-out for the silent module.
class TagViewTest : public SimulatorTest {
protected:
    // Host and the short time-out are set on the shared client before Connect, so the connection
    // test and later polls of a silenced module fail within 300 ms; the table is global and may
    // hold views from an earlier test.
    void SetUp() override
    {
        SimulatorTest::SetUp();
        GetDiagnosticTcpClient().SetHost(sim.Address());
        GetDiagnosticTcpClient().SetTimeOutMs(300);
        GetTagViewTable().clear();
        Connect();
    }
    // A time-out of 0 makes the client fall back to the settings value again, so the 300 ms does
    // not leak into other tests.
    void TearDown() override
    {
        GetTagViewTable().clear();
        GetDiagnosticTcpClient().SetTimeOutMs(0);
        GetDiagnosticTcpClient().Close();
        SimulatorTest::TearDown();
    }
    void Connect()
    {
        GetModuleConnection().SetAddress(sim.Address());
        // A fatal failure here returns only from this helper; gtest still marks the test as
        // failed.
        ASSERT_TRUE(GetModuleConnection().TestConnection());
    }
    void Disconnect() { GetModuleConnection().Release(); }
    // The "gettagsvalue" requests since the log was cleared, as lists of tag names.
    std::vector<std::vector<std::string>> PolledNames() const
    {
        std::vector<std::vector<std::string>> polls;
        for (const std::string& text : sim.RequestTexts()) {
            if (Sim::TransactionName(text) != "gettagsvalue")
                continue;
            std::vector<std::string> names;
            for (int i = 0;; ++i) {
                std::string name = Sim::Argument(text, "tag" + std::to_string(i));
                if (name.empty())
                    break;
                names.push_back(name);
            }
            polls.push_back(names);
        }
        return polls;
    }
};

// Records every editor call and hands the decision to the editor callback; with no callback set
// the editor counts as cancelled.
class FakePageView : public IDataMonitorView {
public:
    Geometry GridGeometry() override { return geometry; }
    bool RunEditor(bool editMode, const std::string& viewName, const std::string& formTitle) override
    {
        editors.push_back({editMode, viewName, formTitle});
        return editor ? editor(editMode, viewName) : false;
    }

    struct Call {
        bool editMode;
        std::string viewName;
        std::string formTitle;
    };
    // Given in the order the range test uses: top row, client height, row height.
    Geometry geometry{1, 300, 20};
    std::function<bool(bool, const std::string&)> editor;
    std::vector<Call> editors;
};

class DataMonitorTest : public TagViewTest {
protected:
    void SetUp() override
    {
        TagViewTest::SetUp();
        // The clock lambda returns the fixture's now, so time advances only when Tick changes it.
        model = std::make_unique<CDataMonitorModel>(grid, view, [this] { return now; });
    }
    void TearDown() override
    {
        model.reset();
        TagViewTest::TearDown();
    }
    // Views are stored as the editor would, then the tree is rebuilt through an accepted Add.
    void AddViews(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            view.editor = [&](bool, const std::string&) {
                GetTagViewTable()[name] = Tags("IED1", 3, name);
                return true;
            };
            model->OnAddTagView();
        }
        view.editor = nullptr;
    }
    // Returns the index of the first tree item with exactly this text, or -1; index 0 is the root
    // item.
    int ItemOf(const std::string& text) const
    {
        const auto& items = model->TreeItems();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text)
                return static_cast<int>(i);
        return -1;
    }
    // Advances the clock to the next tick and runs it.
    void Tick()
    {
        // A negative due time means the timer is stopped, as after Reset. Moving now by exactly
        // the due time makes Service run one poll.
        ASSERT_GE(model->DueInMs(), 0) << "the poll timer is not running";
        now += model->DueInMs();
        model->Service();
    }

    long long now = 1000;
    CTagGrid grid;
    FakePageView view;
    std::unique_ptr<CDataMonitorModel> model;
};

// With n rows per screen plus one, first is top minus n and last is top plus 2n, clamped to row 1
// and to rowCount - 1 (row 0 is the header). For 50, 200 and 20: n = 11, so rows 39 to 72. With no
// row height, n is 1, so top 3 gives rows 2 to 5.
TEST(DataMonitorRange, RowsFromOneScreenAboveToTwoScreensBelowTheTopRow)
{
    struct Case {
        int top, clientHeight, rowHeight, rowCount, first, last;
    };
    const Case cases[] = {
        {50, 200, 20, 1000, 39, 72},   // 10 rows a screen: n = 11
        {50, 200, 20, 60, 39, 59},     // clamped to the last row
        {1, 600, 20, 4, 1, 3},         // three rows on a tall grid
        {1, 600, 20, 1, 1, 0},         // header only: first > last
        {3, 200, 0, 10, 2, 5},         // no row height: one row a screen
    };
    for (const Case& c : cases) {
        auto [first, last] = CDataMonitorModel::VisibleRange(c.top, c.clientHeight, c.rowHeight, c.rowCount);
        EXPECT_EQ(first, c.first) << c.top << "/" << c.rowCount;
        EXPECT_EQ(last, c.last) << c.top << "/" << c.rowCount;
    }
}

TEST_F(DataMonitorTest, SelectingAViewLoadsItAndPollsTheRowsNearTheScreen)
{
    // Big is put straight into the table; the tree rebuild in AddViews picks it up along with
    // Small.
    GetTagViewTable()["Big"] = Tags("IED1", 100);
    AddViews({"Small"});
    int big = ItemOf("Big");
    ASSERT_GE(big, 0);
    model->OnSelChanged(big);
    // One header row plus 100 tag rows. The first due time is the default one-second period.
    EXPECT_EQ(grid.RowCount(), 101);
    EXPECT_TRUE(model->Polling());
    EXPECT_EQ(model->DueInMs(), 1000);

    sim.ClearLog();
    view.geometry = {50, 200, 20};
    // Row r shows tag T(r-1) because row 0 is the header, so T38 sits in row 39.
    sim.SetTagValue("IED1$T38", "17");
    Tick();
    auto polls = PolledNames();
    ASSERT_EQ(polls.size(), 1u);
    // Rows 39 to 72 inclusive are the 34 rows from the range test's first case.
    ASSERT_EQ(polls[0].size(), 34u);
    EXPECT_EQ(polls[0].front(), "IED1$T38");   // row 39
    EXPECT_EQ(polls[0].back(), "IED1$T71");    // row 72
    EXPECT_EQ(grid.TagAt(39)->RawValue(), "17");
    EXPECT_TRUE(model->Polling());

    // A view of three rows on a tall grid: rows 1 to 3.
    sim.ClearLog();
    view.geometry = {1, 600, 20};
    model->OnSelChanged(ItemOf("Small"));
    // Reselecting loads the three-row view; on a 600-pixel grid the range clamps to rows 1 to 3.
    Tick();
    polls = PolledNames();
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0], (std::vector<std::string>{"IED1$Small0", "IED1$Small1", "IED1$Small2"}));
    EXPECT_TRUE(ui->Messages().empty()) << ui->LastMessage();
}

TEST_F(DataMonitorTest, PollRateOutsideTheRangeRunsAtOneSecond)
{
    AddViews({"V"});
    // 150 and 20000 fall back to 1000, while 200 and 10000 are kept. Each reselection restarts the
    // timer with the new period.
    for (auto [rate, period] : {std::pair{150, 1000}, {20000, 1000}, {200, 200}, {10000, 10000}}) {
        GetSettings().SetPollRate(rate);
        model->OnSelChanged(ItemOf("V"));
        EXPECT_EQ(model->PeriodMs(), period) << rate;
        EXPECT_EQ(model->DueInMs(), period) << rate;
    }
}

TEST_F(DataMonitorTest, ThirdFailedPollInARowShowsTheBoxThenDisconnects)
{
    AddViews({"V"});
    model->OnSelChanged(ItemOf("V"));
    // Starts at 99 so that a scheduler that never runs leaves a value the expectation cannot
    // mistake for 1.
    size_t messagesAtDisconnect = 99;
    SetDisconnectScheduler([&] {
        ++disconnectRequests;
        messagesAtDisconnect = ui->Messages().size();
    });

    // Two failures, then a success: the count starts again.
    sim.SilenceFrom("testconnection", 1);
    // Each failing tick waits out the 300 ms client time-out from SetUp.
    Tick();
    Tick();
    EXPECT_EQ(model->FailureCount(), 2);
    EXPECT_TRUE(model->Polling());
    sim.SilenceFrom("testconnection", 0);
    // A successful poll resets the count of failures in a row to zero.
    Tick();
    EXPECT_EQ(model->FailureCount(), 0);
    EXPECT_TRUE(ui->Messages().empty());

    sim.SilenceFrom("testconnection", 1);
    Tick();
    Tick();
    EXPECT_EQ(disconnectRequests, 0);
    // The third failure in a row stops polling, shows one OK box and then requests a disconnect;
    // the box is already recorded when the scheduler runs.
    Tick();
    EXPECT_EQ(model->FailureCount(), 3);
    EXPECT_FALSE(model->Polling());
    ASSERT_EQ(ui->Records().size(), 1u);
    EXPECT_EQ(ui->Records()[0].text, "Error: Connection failed.\n");
    EXPECT_EQ(ui->Records()[0].caption, "Dravken KVX38D-61850Z Diagnostics Tool");
    EXPECT_EQ(ui->Records()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(disconnectRequests, 1);
    EXPECT_EQ(messagesAtDisconnect, 1u);

    // The disconnection empties the page; after a new connection one failure is one failure.
    model->Reset();
    // Reset clears the failure count together with the page, so after reconnecting a single
    // failure leaves polling running.
    Disconnect();
    EXPECT_EQ(model->FailureCount(), 0);
    sim.SilenceFrom("testconnection", 0);
    Connect();
    AddViews({"V"});
    model->OnSelChanged(ItemOf("V"));
    sim.SilenceFrom("testconnection", 1);
    Tick();
    EXPECT_EQ(model->FailureCount(), 1);
    EXPECT_TRUE(model->Polling());
    EXPECT_EQ(disconnectRequests, 1);
}

TEST_F(DataMonitorTest, FailedPollAfterAnExpansionCountsLikeATick)
{
    TempDir folder;
    // The tag database is loaded from the simulator's configuration so the row has a structured
    // type with members; the app folder and database are global and are cleared at the end.
    sim.SetConfiguration(Sim::TagConfiguration());
    SetAppFolder(folder.Path());
    GetTagDatabase()->ClearConfiguredTags();
    ASSERT_EQ(GetTagDatabase()->Load(sim.Address().c_str()), 0);
    GetTagViewTable()["S"] = {{"IED1", "IED1$LD0$GGIO1$ST$Ind1", "DPS_1"}};
    // AddViews only serves to rebuild the tree so that the directly stored view S appears in it.
    AddViews({"V"});
    model->OnSelChanged(ItemOf("S"));
    sim.SilenceFrom("testconnection", 1);
    Tick();
    Tick();
    // The expand box of the structured row: its member rows are polled at once.
    ASSERT_TRUE(grid.TagAt(1)->OnClick(8));
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(model->FailureCount(), 3);
    EXPECT_FALSE(model->Polling());
    EXPECT_EQ(ui->LastMessage(), kConnectionFailed);
    EXPECT_EQ(disconnectRequests, 1);
    GetTagDatabase()->ClearConfiguredTags();
    SetAppFolder("");
}

TEST_F(DataMonitorTest, AddChecksTheConnectionAndTheLimitOfFiveViews)
{
    AddViews({"b", "Z", "a_1", "A"});
    // The tree is sorted by byte value, capitals first, under the root. No item is selected after
    // an Add.
    EXPECT_EQ(model->TreeItems(), (std::vector<std::string>{"Tag Views", "A", "Z", "a_1", "b"}));
    EXPECT_EQ(model->Selected(), -1);
    ASSERT_EQ(view.editors.size(), 4u);
    EXPECT_FALSE(view.editors[0].editMode);
    EXPECT_EQ(view.editors[0].formTitle, "TagView Form (New)");

    // Cancelled: nothing changes, polling stays stopped.
    model->OnSelChanged(ItemOf("Z"));
    // A cancelled Add stops polling before the editor opens and does not restart it. The tree
    // generation stays the same, so no rebuild happens, and the grid keeps Z's header plus three
    // rows.
    ASSERT_TRUE(model->Polling());
    int generation = model->TreeGeneration();
    model->OnAddTagView();
    EXPECT_EQ(view.editors.size(), 5u);
    EXPECT_FALSE(model->Polling());
    EXPECT_EQ(model->TreeGeneration(), generation);
    EXPECT_EQ(grid.RowCount(), 4);

    AddViews({"e"});
    ASSERT_EQ(GetTagViewTable().size(), 5u);
    model->OnSelChanged(ItemOf("e"));
    // With five views stored, Add shows the limit message without opening the editor (the count
    // stays at 6) but still stops polling.
    model->OnAddTagView();
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Can not create more than 5 Tag Views!"});
    EXPECT_EQ(view.editors.size(), 6u);
    EXPECT_FALSE(model->Polling());

    ui->Clear();
    GetTagViewTable().clear();
    Disconnect();
    // With no connection, Add only shows the message and opens no editor.
    model->OnAddTagView();
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Please connect to Module first to add TagView Table."});
    EXPECT_EQ(view.editors.size(), 6u);
}

TEST_F(DataMonitorTest, EditStopsThePollBeforeTheEditorAndRebuildsAfterIt)
{
    AddViews({"X", "Y"});
    model->OnSelChanged(ItemOf("X"));
    ASSERT_TRUE(model->Polling());
    bool pollingInEditor = true;
    // Checks from inside the editor that polling was already stopped, and replaces X with W as an
    // accepting editor would.
    view.editor = [&](bool editMode, const std::string& name) {
        pollingInEditor = model->Polling();
        EXPECT_TRUE(editMode);
        EXPECT_EQ(name, "X");
        GetTagViewTable().erase("X");
        GetTagViewTable()["W"] = Tags("IED1", 1);
        return true;
    };
    model->OnEditTagView();
    EXPECT_FALSE(pollingInEditor);
    EXPECT_EQ(view.editors.back().formTitle, "TagView Form (Edit)");
    // After an accepted edit the tree is rebuilt from the table, the grid drops back to its header
    // row and polling stays stopped.
    EXPECT_EQ(model->TreeItems(), (std::vector<std::string>{"Tag Views", "W", "Y"}));
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_FALSE(model->Polling());

    // Edit of the root or of nothing does nothing.
    size_t editors = view.editors.size();
    // Item 0 is the root, which is not a view, so Edit opens no editor.
    model->OnSelChanged(0);
    model->OnEditTagView();
    EXPECT_EQ(view.editors.size(), editors);
}

TEST_F(DataMonitorTest, DeleteAsksNothingAndSelectingTheRootStopsThePoll)
{
    AddViews({"X", "Y"});
    model->OnSelChanged(ItemOf("Y"));
    ASSERT_EQ(grid.RowCount(), 4);
    // Delete removes the selected view without a question box. It empties the grid and its name
    // index and stops polling.
    model->OnDeleteTagView();
    EXPECT_TRUE(ui->Records().empty());
    EXPECT_EQ(GetTagViewTable().count("Y"), 0u);
    EXPECT_EQ(model->TreeItems(), (std::vector<std::string>{"Tag Views", "X"}));
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.IndexedNames(), 0u);
    EXPECT_FALSE(model->Polling());

    model->OnSelChanged(ItemOf("X"));
    ASSERT_TRUE(model->Polling());
    // Selecting the root stops polling and leaves only the header row.
    model->OnSelChanged(0);
    EXPECT_FALSE(model->Polling());
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_TRUE(ui->Records().empty());

    // While no module is connected a selection only tells the user.
    Disconnect();
    model->OnSelChanged(ItemOf("X"));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Please connect to Module first to enable the Tag View Table."});
    EXPECT_FALSE(model->Polling());
}

TEST_F(DataMonitorTest, ResetEmptiesThePage)
{
    GetTagDatabase()->ClearConfiguredTags();
    AddViews({"X"});
    model->OnSelChanged(ItemOf("X"));
    model->Reset();
    // Reset empties the global table as well as the tree, and the stopped timer reports -1.
    EXPECT_EQ(model->TreeItems(), std::vector<std::string>{"Tag Views"});
    EXPECT_TRUE(GetTagViewTable().empty());
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.IndexedNames(), 0u);
    EXPECT_FALSE(model->Polling());
    EXPECT_EQ(model->DueInMs(), -1);
}

// The editor.

class EditTagViewTest : public TagViewTest {
protected:
    // The edit mode and name decide whether an existing view's tags are loaded into the working
    // list.
    CEditTagViewModel Editor(bool editMode = false, const std::string& name = "")
    {
        return CEditTagViewModel(configured, GetTagViewTable(), editMode, name);
    }
    int ItemOf(const CEditTagViewModel& editor, const std::string& text) const
    {
        const auto& items = editor.TreeItems();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].text == text)
                return static_cast<int>(i);
        return -1;
    }
    std::vector<ConfiguredTag> configured;
};

TEST_F(EditTagViewTest, TreeHasOneGroupItemPerRunAndHidesTagsWithoutGroup)
{
    configured = {{"A", "A$1", "INT"}, {"A", "A$2", "INT"}, {"B", "B$1", "REAL"},
                  {"", "Plain", "INT"}, {"A", "A$3", "BOOL"}};
    CEditTagViewModel editor = Editor();
    std::vector<std::string> shown;
    for (const auto& item : editor.TreeItems())
        shown.push_back(std::string(static_cast<size_t>(item.depth - 1) * 2, ' ') + item.text);
    // Each run of consecutive tags in one group gets its own item, numbered from 1 in order, so A
    // appears twice around B. Plain has no group and is not shown.
    EXPECT_EQ(shown, (std::vector<std::string>{"Configured Tags", "  IED 1: A", "    A$1", "    A$2",
                                               "  IED 2: B", "    B$1", "  IED 3: A", "    A$3"}));

    configured.clear();
    // With no configured tags only the root item remains.
    EXPECT_EQ(Editor().TreeItems().size(), 1u);
}

TEST_F(EditTagViewTest, DragsPickUpTagsWithinTheLimits)
{
    configured = Tags("G", 30);
    auto more = Tags("H", 101);
    configured.insert(configured.end(), more.begin(), more.end());
    CEditTagViewModel editor = Editor();

    // The root picks up nothing.
    EXPECT_FALSE(editor.BeginDrag(0));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Please select valid tags!"});

    // A group of 101 keeps its first 100.
    ui->Clear();
    ASSERT_TRUE(editor.BeginDrag(ItemOf(editor, "IED 2: H")));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Maximum limit of Tags Selection is reached for a TagView."});
    // The 101-tag group is cut to its first 100 tags, with the limit message.
    EXPECT_EQ(editor.DragSet().size(), 100u);
    EXPECT_EQ(editor.DragSet().back().name, "H$T99");
    editor.EndDrag();

    // 90 tags in the view and a group of 30 dragged on: 120.
    ui->Clear();
    // i % 30 cycles through the 30 G tags three times, adding each one three times for 90 records.
    for (int i = 0; i < 90; ++i) {
        ASSERT_TRUE(editor.BeginDrag(ItemOf(editor, "G$T" + std::to_string(i % 30))));
        ASSERT_EQ(editor.DropOnList(), 1u);
        editor.EndDrag();
    }
    // The limit is checked when tags are picked up. Ninety is below 100, so the whole group of 30
    // is taken and the list reaches 120 with no message.
    ASSERT_TRUE(editor.BeginDrag(ItemOf(editor, "IED 1: G")));
    EXPECT_EQ(editor.DropOnList(), 30u);
    editor.EndDrag();
    EXPECT_EQ(editor.Working().size(), 120u);
    EXPECT_TRUE(ui->Messages().empty());

    // A tag onto 100 or more: the message and nothing picked up.
    CEditTagViewModel full = Editor();
    ASSERT_TRUE(full.BeginDrag(ItemOf(full, "IED 2: H")));
    ui->Clear();
    ASSERT_EQ(full.DropOnList(), 100u);
    // With 100 records already in the list a single tag is refused, so the following drop adds
    // nothing.
    EXPECT_FALSE(full.BeginDrag(ItemOf(full, "G$T0")));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Maximum limit of Tags Selection is reached for a TagView."});
    EXPECT_EQ(full.DropOnList(), 0u);
    EXPECT_EQ(full.Working().size(), 100u);
}

TEST_F(EditTagViewTest, DragReleasedElsewhereIsNotDroppedLater)
{
    configured = Tags("G", 3);
    CEditTagViewModel editor = Editor();
    ASSERT_TRUE(editor.BeginDrag(ItemOf(editor, "G$T1")));
    // EndDrag clears the picked-up set, so a later click on the list drops nothing.
    editor.EndDrag();   // released over the tree
    EXPECT_EQ(editor.DropOnList(), 0u);   // a later click on the list
    EXPECT_TRUE(editor.Working().empty());

    // The same tag twice: two records.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(editor.BeginDrag(ItemOf(editor, "G$T1")));
        editor.DropOnList();
        editor.EndDrag();
    }
    EXPECT_EQ(Names(editor.Working()), (std::vector<std::string>{"G$T1", "G$T1"}));
}

TEST_F(EditTagViewTest, RemovingRowsAsksAndRemovesTheFirstRecordOfEachName)
{
    configured = Tags("G", 3);
    CEditTagViewModel editor = Editor();
    for (const char* name : {"G$T0", "G$T1", "G$T0", "G$T2", "G$T1"}) {
        ASSERT_TRUE(editor.BeginDrag(ItemOf(editor, name)));
        editor.DropOnList();
        editor.EndDrag();
    }
    ui->QueueAnswer(MsgAnswer::No);
    // Answering No leaves all five records; the question is Yes/No with a question icon.
    EXPECT_FALSE(editor.RemoveRows({0, 1, 2}));
    EXPECT_EQ(editor.Working().size(), 5u);
    ASSERT_EQ(ui->Records().size(), 1u);
    EXPECT_EQ(ui->Records()[0].text, "This action will delete the selected tags. Tag Mapping will be updated. Continue?");
    EXPECT_EQ(ui->Records()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui->Records()[0].icon, MsgIcon::Question);

    ui->QueueAnswer(MsgAnswer::Yes);
    // An empty selection removes nothing even after Yes.
    EXPECT_FALSE(editor.RemoveRows({}));
    EXPECT_EQ(editor.Working().size(), 5u);

    // Rows 2, 3 and 4 (G$T0, G$T2, G$T1): the first G$T0 and the first G$T1 go.
    ui->QueueAnswer(MsgAnswer::Yes);
    // The list is G$T0, G$T1, G$T0, G$T2, G$T1. Rows 2 to 4 name G$T0, G$T2 and G$T1, and removal
    // takes the first record of each name (indices 0, 3 and 1), leaving rows 2 and 4.
    EXPECT_TRUE(editor.RemoveRows({2, 3, 4}));
    EXPECT_EQ(Names(editor.Working()), (std::vector<std::string>{"G$T0", "G$T1"}));
}

TEST_F(EditTagViewTest, OkChecksTheNameAndTheListAndStoresTheView)
{
    configured = Tags("G", 3);
    GetTagViewTable()["Other"] = Tags("G", 1);
    CEditTagViewModel editor = Editor();
    // The checks run in order: empty name, empty list, then an existing name; each failure keeps
    // the dialog open with one message.
    EXPECT_EQ(editor.OnOK(""), CEditTagViewModel::OkResult::Stay);
    EXPECT_EQ(editor.OnOK("X"), CEditTagViewModel::OkResult::Stay);
    ASSERT_TRUE(editor.BeginDrag(ItemOf(editor, "IED 1: G")));
    editor.DropOnList();
    EXPECT_EQ(editor.OnOK("Other"), CEditTagViewModel::OkResult::Stay);
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"TagView Name can not be empty!", "TagView List can not be empty!",
                                                        "TagView with same name already exist!"}));
    EXPECT_FALSE(editor.Accepted());
    EXPECT_EQ(GetTagViewTable().size(), 1u);

    EXPECT_EQ(editor.OnOK("other"), CEditTagViewModel::OkResult::Stored);   // letter case counts
    EXPECT_TRUE(editor.Accepted());
    EXPECT_EQ(Names(GetTagViewTable()["other"]), (std::vector<std::string>{"G$T0", "G$T1", "G$T2"}));
    // Storing the view empties the editor's working list.
    EXPECT_TRUE(editor.Working().empty());

    // Edit mode: the view's tags are loaded; renaming to another view's name is refused, to its
    // own name allowed, to a new name moves the view.
    ui->Clear();
    CEditTagViewModel edit = Editor(true, "other");
    EXPECT_EQ(edit.InitialName(), "other");
    EXPECT_EQ(edit.Working().size(), 3u);
    // In edit mode only another view's name is refused; keeping the name overwrites the same
    // entry, and a new name removes the old entry.
    EXPECT_EQ(edit.OnOK("Other"), CEditTagViewModel::OkResult::Stay);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"TagView with same name already exist!"});
    EXPECT_EQ(edit.OnOK("other"), CEditTagViewModel::OkResult::Stored);
    EXPECT_EQ(GetTagViewTable().size(), 2u);

    CEditTagViewModel rename = Editor(true, "other");
    EXPECT_EQ(rename.OnOK("Renamed"), CEditTagViewModel::OkResult::Stored);
    EXPECT_EQ(GetTagViewTable().count("other"), 0u);
    EXPECT_EQ(GetTagViewTable()["Renamed"].size(), 3u);
    EXPECT_EQ(GetTagViewTable().size(), 2u);
}

TEST_F(EditTagViewTest, OkAfterADisconnectionStoresNothing)
{
    configured = Tags("G", 3);
    CEditTagViewModel editor = Editor();
    ASSERT_TRUE(editor.BeginDrag(ItemOf(editor, "IED 1: G")));
    editor.DropOnList();
    Disconnect();
    // A dialog closed for lost connection stores nothing and is not accepted.
    EXPECT_EQ(editor.OnOK("V"), CEditTagViewModel::OkResult::Closed);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Please connect to Module first to add TagView Table."});
    EXPECT_FALSE(editor.Accepted());
    EXPECT_TRUE(GetTagViewTable().empty());
}

} // namespace
