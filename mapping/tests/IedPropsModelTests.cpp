/*
 * Tests the properties model for one IED slot of a `CMainDoc` project. The fixture makes a new
 * project in a temporary folder with two configured slots, Bay1 and Bay2. A `CIEDPropsModel` is
 * built from the document and a slot's `controlId`, and edits go into `model.general`. Only
 * `CheckValues` followed by `SavePages` writes them back to the slot. The network toggle is the
 * exception: it commits addresses on its own, so they outlive a Cancel.
 */
#include "CIEDPropsModel.h"
#include "CMainDoc.h"
#include "IedNameRules.h"
#include "RecordingViews.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// `views` is declared after `doc`, so it is destroyed first; `TearDown` detaches it before that
// happens.
struct IedProps : ::testing::Test {
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;
    RecordingViews views;

    void SetUp() override
    {
        // `NewProject` must come first because it supplies the slots that `Configure` and `Slot`
        // index. Slot 0 gets an empty ping so the tests can see the shown default.
        // `SetModified(false)` runs last so the setup itself does not count as a change.
        doc.NewProject();
        doc.SetProjectPath(dir / "P.prj");
        doc.SetProjectName("P");
        doc.SetViews(&views);
        Configure(0, "Bay1");
        Configure(1, "Bay2");
        Slot().comment = "feeder relay";
        Slot().iscanDly = "1000";
        Slot().mmsPing = "";
        Slot().sclFilePath = "/projects/Bay1.icd";
        doc.SetModified(false);
    }
    void TearDown() override { doc.SetViews(nullptr); }

    void Configure(int index, const std::string& name)
    {
        CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[index];
        slot.state = SlotState::Configured;
        slot.deviceName = slot.sclIedName = name;
        slot.ipAddress = "10.0.0." + std::to_string(index + 1);
    }
    CMainDoc::_IED_DEVICE& Slot(int index = 0) { return *doc.m_iedSlots[index]; }
    // The model is found by the slot's `controlId`, not by its index in `m_iedSlots`.
    int Id(int index = 0) { return Slot(index).controlId; }

    // OK as the dialog runs it; true when it would close.
    static bool Ok(CIEDPropsModel& model, std::function<PageApplyResult()> security = {})
    {
        // The `&&` skips `SavePages` after a refused value, so no page is applied. `Unchanged` and
        // `Saved` both count as closing; only `Failed` keeps the dialog open.
        return model.CheckValues() && model.SavePages(security) != PageApplyResult::Failed;
    }
    std::string Dump()
    {
        std::string out;
        // The whole database dump is reduced to one sha1 line, so a change anywhere in P.db shows
        // as a different string.
        RunTool({"sh", "-c", "sqlite3 '" + (dir / "P.db") + "' .dump | sha1sum"}, &out);
        return out;
    }
};

}  // namespace

TEST_F(IedProps, ShowsTheSlotWithTheDefaultsOfEmptyTimings)
{
    CIEDPropsModel model(doc, Id());
    ASSERT_TRUE(model.HasSlot());
    EXPECT_EQ(model.general.deviceName, "Bay1");
    EXPECT_EQ(model.general.ipAddress, "10.0.0.1");
    EXPECT_EQ(model.general.comment, "feeder relay");
    EXPECT_EQ(model.general.iscanDly, "1000");
    // The slot's ping text is empty, yet the model shows 12.
    EXPECT_EQ(model.general.mmsPing, "12");
    EXPECT_EQ(model.DeviceFile(), "/projects/Bay1.icd");
    Slot().iscanDly.clear();
    // An empty scan delay in the slot is shown as 2 by a freshly built model. An id that matches
    // no slot gives a model without a slot.
    EXPECT_EQ(CIEDPropsModel(doc, Id()).general.iscanDly, "2");
    EXPECT_FALSE(CIEDPropsModel(doc, 4242).HasSlot());
    // Showing changes nothing: the slot keeps its empty text until OK.
    EXPECT_EQ(Slot().mmsPing, "");
    EXPECT_FALSE(doc.IsModified());
}

// Scan delay is accepted at 0 and from 2 to 10000; ping from 0 to 600. Text that is no number
// counts as 0 and is stored exactly as typed. When both values are wrong, only the scan delay
// refusal is shown.
TEST_F(IedProps, TimingRangesAreCheckedBeforeAnythingIsStored)
{
    struct Case {
        const char* scanDelay;
        const char* ping;
        const char* refusal;  // nullptr: accepted
    };
    const Case cases[] = {
        {"0", "0", nullptr},
        {"2", "600", nullptr},
        {"10000", "12", nullptr},
        {"abc", "12", nullptr},  // no number counts as 0
        {"", "", nullptr},
        {"1", "12", CIEDPropsModel::kScanDelayOutOfRange},
        {"-1", "12", CIEDPropsModel::kScanDelayOutOfRange},
        {"10001", "12", CIEDPropsModel::kScanDelayOutOfRange},
        {"2", "601", CIEDPropsModel::kPingOutOfRange},
        {"2", "-1", CIEDPropsModel::kPingOutOfRange},
        {"1", "601", CIEDPropsModel::kScanDelayOutOfRange},  // the first refusal only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scanDelay) + " / " + c.ping);
        // Accepted cases store into the slot, so each case starts again from the setup's values.
        Slot().iscanDly = "1000";
        Slot().mmsPing = "";
        Slot().comment = "feeder relay";
        ui->Clear();
        CIEDPropsModel model(doc, Id());
        model.general.iscanDly = c.scanDelay;
        model.general.mmsPing = c.ping;
        model.general.comment = "changed";
        const bool closed = Ok(model);
        if (!c.refusal) {
            EXPECT_TRUE(closed);
            EXPECT_TRUE(ui->Messages().empty());
            EXPECT_EQ(Slot().iscanDly, c.scanDelay);
            EXPECT_EQ(Slot().comment, "changed");
            continue;
        }
        // A refusal stores nothing, not even the changed comment, and the model stays usable.
        // After correction the same model stores the timings and the comment kept from before.
        EXPECT_FALSE(closed);
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{c.refusal});
        EXPECT_EQ(Slot().iscanDly, "1000");
        EXPECT_EQ(Slot().mmsPing, "");
        EXPECT_EQ(Slot().comment, "feeder relay");
        // Corrected, the next OK stores all values.
        model.general.iscanDly = "500";
        model.general.mmsPing = "30";
        ui->Clear();
        EXPECT_TRUE(Ok(model));
        EXPECT_TRUE(ui->Messages().empty());
        EXPECT_EQ(Slot().iscanDly, "500");
        EXPECT_EQ(Slot().mmsPing, "30");
        EXPECT_EQ(Slot().comment, "changed");
    }
}

// The first toggle warns and switches the button text. The second toggle writes address, mask and
// gateway to the slot, marks the document modified and sends one update to the views. The comment
// stays uncommitted. In the second block the toggle is never closed, so nothing is kept.
TEST_F(IedProps, CommittedAddressesStayAfterCancelUncommittedOnesDoNot)
{
    {
        CIEDPropsModel model(doc, Id());
        EXPECT_STREQ(model.NetworkButtonText(), "Edit Network Settings");
        model.ToggleNetworkEditing();
        EXPECT_TRUE(model.IsNetworkEditing());
        EXPECT_STREQ(model.NetworkButtonText(), "Commit Network Settings");
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{CIEDPropsModel::kNetworkWarning});
        model.general.ipAddress = "172.16.1.20";
        model.general.subnetMask = "255.255.0.0";
        model.general.gateway = "172.16.0.1";
        model.general.comment = "not kept";
        // While network editing is on, nothing has reached the document yet.
        EXPECT_FALSE(doc.IsModified());
        model.ToggleNetworkEditing();
        EXPECT_FALSE(model.IsNetworkEditing());
        // Cancel: the model goes without OK.
    }
    EXPECT_EQ(Slot().ipAddress, "172.16.1.20");
    EXPECT_EQ(Slot().subnetMask, "255.255.0.0");
    EXPECT_EQ(Slot().gateway, "172.16.0.1");
    EXPECT_EQ(Slot().comment, "feeder relay");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(views.Count("update"), 1);

    doc.SetModified(false);
    {
        CIEDPropsModel model(doc, Id());
        model.ToggleNetworkEditing();
        model.general.ipAddress = "192.168.7.7";
    }
    EXPECT_EQ(Slot().ipAddress, "172.16.1.20");
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(IedProps, RefusedNamesChangeNeitherSlotNorDatabase)
{
    // The tables hold rows naming Bay1, so any rename of those rows would change the dump hash.
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 not installed";
    ASSERT_EQ(RunTool({"sqlite3", dir / "P.db",
                       "CREATE TABLE TAGs (IEDName TEXT, groupName TEXT, MMSPath TEXT, tagName TEXT);"
                       "INSERT INTO TAGs VALUES ('Bay1', '', 'Bay1LD0/XCBR1$ST$Pos$stVal', 'Bay1$LD0$XCBR1');"
                       "CREATE TABLE LDNAME (IEDname TEXT, ldInst TEXT, ldName TEXT, groupName TEXT, isInGroup INT);"
                       "INSERT INTO LDNAME VALUES ('Bay1', 'LD0', 'Bay1LD0', '', 0);"}),
              0);
    const std::string before = Dump();
    const struct {
        std::string name;
        const char* refusal;
    } refused[] = {
        {"1abc", IedNameTexts::kNameNotLetter},
        {"", IedNameTexts::kNameNotLetter},
        {"NONE", IedNameTexts::kReservedName},
        {"Template", IedNameTexts::kReservedName},
        {std::string(41, 'A'), IedNameTexts::kNameTooLong},
        {"Bay2", IedNameTexts::kInUse},
    };
    // Refused: names that are empty or start with a non-letter, reserved names, names over 40
    // characters, and a name used by another slot. Each refusal leaves the slot's name and comment
    // as they were.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        ui->Clear();
        CIEDPropsModel model(doc, Id());
        model.general.deviceName = c.name;
        model.general.comment = "changed";
        EXPECT_FALSE(Ok(model));
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{c.refusal});
        EXPECT_EQ(Slot().deviceName, "Bay1");
        EXPECT_EQ(Slot().comment, "feeder relay");
    }
    // Refusals are shown with the warning icon.
    EXPECT_EQ(ui->Records().back().icon, MsgIcon::Warning);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Dump(), before);

    // An unchanged name is not looked at again; a new one that passes is stored as typed.
    ui->Clear();
    CIEDPropsModel model(doc, Id());
    EXPECT_TRUE(model.CheckValues());
    model.general.deviceName = std::string(40, 'F');
    // Forty characters pass, so 41 is the first length that is refused.
    EXPECT_TRUE(model.CheckValues());
    model.general.deviceName = "Feeder1";
    EXPECT_TRUE(Ok(model));
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(Slot().deviceName, "Feeder1");
    EXPECT_EQ(Slot(1).deviceName, "Bay2");
    // A stored rename leaves the other slot, the database and `OpenedName` untouched.
    EXPECT_EQ(model.OpenedName(), "Bay1");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GE(views.Count("update"), 1);
    EXPECT_EQ(Dump(), before);
}

// The security page runs after the general values are already in the slot, and under exactly one
// wait cursor level, which is released afterwards.
TEST_F(IedProps, GeneralIsAppliedBeforeSecurityUnderTheWaitCursor)
{
    std::vector<std::string> order;
    CIEDPropsModel model(doc, Id());
    model.general.deviceName = "Feeder1";
    // Each call makes a callback that keeps its own `result` by value. It records the slot's name
    // at the moment the security page runs.
    const auto security = [&](PageApplyResult result) {
        return [&, result] {
            order.push_back("security with " + Slot().deviceName);
            EXPECT_EQ(ui->WaitCursorDepth(), 1);
            return result;
        };
    };
    EXPECT_TRUE(Ok(model, security(PageApplyResult::Unchanged)));
    EXPECT_TRUE(Ok(model, security(PageApplyResult::Saved)));
    EXPECT_FALSE(Ok(model, security(PageApplyResult::Failed)));
    EXPECT_EQ(order, std::vector<std::string>(3, "security with Feeder1"));
    EXPECT_EQ(ui->WaitCursorDepth(), 0);
    // A refused value applies no page.
    model.general.mmsPing = "601";
    // A refused ping stops before any page, so the order stays at three entries.
    EXPECT_FALSE(Ok(model, security(PageApplyResult::Saved)));
    EXPECT_EQ(order.size(), 3u);
}

// The cut counts UTF-8 characters, not bytes.
TEST_F(IedProps, CommentKeepsItsFirst256Characters)
{
    std::string comment;
    for (int i = 0; i < 300; ++i)
        comment += (i % 2) ? "\xC3\xA9" : "x";  // "é" counts as one character
    CIEDPropsModel model(doc, Id());
    model.general.comment = comment;
    EXPECT_TRUE(Ok(model));
    EXPECT_EQ(Slot().comment, comment.substr(0, 128 * 3));

    // A longer comment already in the slot is stored back cut.
    Slot().comment = std::string(300, 'c');
    CIEDPropsModel again(doc, Id());
    EXPECT_TRUE(Ok(again));
    EXPECT_EQ(Slot().comment, std::string(256, 'c'));
}
