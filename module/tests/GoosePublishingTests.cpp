/*
 * Drives the GOOSE publishing dialogs (the summary, the dataset list and its editor, and the GOOSE
 * object list and its editor) over one GoosePublishingModel bound to the document, and checks with
 * the sqlite3 tool the tables they write to P.db. Pages are short-lived objects built around the
 * model, which holds the datasets, groups and GOOSE objects between them; Open loads the model
 * before any edit. Editors run inside callbacks handed to a page's New or Edit handler, and OK on
 * an editor writes the tables. The last tests give the summary counts directly and feed damaged
 * values to the loader.
 */
#include "CEditDataSet.h"
#include "CGooseDataSet.h"
#include "CGoosePublish.h"
#include "CGooseSummary.h"
#include "CMainDoc.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct GoosePublishingTest : ::testing::Test {
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;
    GoosePublishingModel model{doc};

    void SetUp() override
    {
        if (!HaveTool("sqlite3"))
            ORVANTA_SKIP() << "sqlite3 not installed";
        // The project file name fixes the database path P.db that Db returns.
        doc.SetProjectPath(dir / "P.prj");
        // Setting user_version makes sqlite3 create the database file while leaving it without
        // tables, the state the first test starts from.
        Sql("PRAGMA user_version = 1;");
    }

    std::string Db() const { return dir / "P.db"; }
    std::string Sql(const std::string& query) const
    {
        std::string out;
        EXPECT_EQ(RunTool({"sqlite3", Db(), query}, &out), 0) << query;
        return out;
    }
    // The dialog's opening: the General page loads, the DataSet page adds the defaults.
    void Open()
    {
        // Both pages are temporaries; their work stays in the model they share.
        CGooseSummary(model).OnInitDialog();
        CGooseDataSet(model).OnInitDialog();
    }
    // Gives -1 when no dataset has the name, and that value is passed on to the edit handler as it
    // is.
    int Row(const std::string& dataset) const
    {
        for (std::size_t i = 0; i < model.datasets.size(); ++i)
            if (model.datasets[i].name == dataset)
                return static_cast<int>(i);
        return -1;
    }
    // Edits one dataset: the steps run inside the open editor, OK when ok.
    void EditDataset(const std::string& dataset, const std::function<void(CEditDataSet&)>& steps, bool ok = true)
    {
        // The callback stands in for the modal editor; with ok false the editor closes without OK,
        // as a Cancel would, and nothing is written.
        CGooseDataSet(model).OnBnClickedEdit(Row(dataset), [&](CEditDataSet& editor) {
            editor.OnInitDialog();
            steps(editor);
            if (ok)
                editor.OnBnClickedOk();
        });
    }
    // Fills in one new group as typing would, calling each field's change handler after setting
    // it, so previews, markers and the running byte total are current before Apply; stValOnly
    // false picks stVal with quality and time.
    static bool Group(CEditDataSet& e, const std::string& type, const std::string& offset, const std::string& count,
                      bool stValOnly = true, bool udtStVal = true)
    {
        e.OnBnClickedNew();
        e.OnCbnSelchangeDataType(type);
        e.startOffsetField = offset;
        e.OnEnChangeStartOffset();
        e.countField = count;
        e.OnEnChangeCount();
        if (stValOnly)
            e.OnBnClickedFcdaStVal();
        else
            e.OnBnClickedFcdaStValQT();
        e.SelectUdtStVal(udtStVal);
        return e.OnBnClickedApply();
    }
    // Only the name is set before the steps, so every other field keeps what the editor's init
    // gave it unless the steps change it.
    void NewObject(const std::string& name, const std::function<void(CEditGooseItem&)>& steps = {})
    {
        CGoosePublish(model).OnBnClickedNew([&](CEditGooseItem& editor) {
            editor.OnInitDialog();
            editor.name = name;
            if (steps)
                steps(editor);
            editor.OnBnClickedOk();
        });
    }
};

// The FCDAObject row written for a BOOL group at offset 1 with 10 objects in Dataset_0: the single
// path uses the plain offset, while the path range pads offsets to four digits.
const char* const kBoolRow = "Dataset_0|B0001|QORV_61850Z$GGIO$ST$Ind1$stVal|BOOL|10|1|1|1|10|10|B0001 - B0010|"
                             "QORV_61850Z$GGIO$ST$Ind0001 - QORV_61850Z$GGIO$ST$Ind0010\n";

TEST_F(GoosePublishingTest, ADatabaseWithoutTheTablesShowsDefaultsAndTheFirstEditWritesAllDatasets)
{
    Open();
    // With no tables, the model falls back to this IED name and eight empty datasets.
    EXPECT_EQ(model.publishIedName, "QORV_61850Z");
    ASSERT_EQ(model.datasets.size(), 8u);
    EXPECT_EQ(model.datasets[7].name, "Dataset_7");
    // Opening alone writes nothing to the database.
    EXPECT_EQ(Sql("SELECT count(*) FROM sqlite_master;"), "0\n");

    EditDataset("Dataset_0", [](CEditDataSet& e) {
        ASSERT_TRUE(Group(e, "BOOL", "1", "10"));
        // The path ends in $stVal because the group was made with stVal only, and the total of 10
        // is one byte for each BOOL.
        EXPECT_EQ(e.rows.at(0).path, "QORV_61850Z$GGIO$ST$Ind1$stVal");
        EXPECT_EQ(e.totalField, "10");
    });
    // The first edit writes all eight datasets, not just the edited one; the rest hold zero groups
    // and zero bytes.
    EXPECT_EQ(Sql("SELECT Name || '|' || FCDAObjectCount || '|' || ByteCount FROM Dataset;"),
              "Dataset_0|1|10\nDataset_1|0|0\nDataset_2|0|0\nDataset_3|0|0\nDataset_4|0|0\nDataset_5|0|0\n"
              "Dataset_6|0|0\nDataset_7|0|0\n");
    EXPECT_EQ(Sql("SELECT * FROM FCDAObject;"), kBoolRow);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(GoosePublishingTest, GroupPreviewsBytesAndLimits)
{
    Open();
    EditDataset("Dataset_1", [](CEditDataSet& e) {
        // The group is set up by hand so the previews can be checked before Apply.
        e.OnCbnSelchangeDataType("BOOL");
        e.startOffsetField = "1";
        e.OnEnChangeStartOffset();
        e.countField = "10";
        e.OnEnChangeCount();
        EXPECT_EQ(e.pathRange, "QORV_61850Z$GGIO$ST$Ind0001 - QORV_61850Z$GGIO$ST$Ind0010");
        EXPECT_EQ(e.tagRange, "B0001 - B0010");
        // With quality and time each BOOL takes 11 bytes and 3 attributes, so 10 objects give 110
        // bytes and 30 attributes.
        e.OnBnClickedFcdaStValQT();
        EXPECT_EQ(e.byteCount, "110");
        EXPECT_EQ(e.attributeCount, "30");
        ASSERT_TRUE(e.OnBnClickedApply());
        // Without stVal only, the stored path ends at the data object, with no $stVal.
        EXPECT_EQ(e.rows.at(0).path, "QORV_61850Z$GGIO$ST$Ind1");

        // DINT with quality and time takes 14 bytes each: 110 + 100 * 14 = 1510 is above the
        // 1260-byte limit, so the group is refused and the total is marked.
        EXPECT_FALSE(Group(e, "DINT", "20", "100", false));
        EXPECT_TRUE(e.totalMarker);
        EXPECT_TRUE(Group(e, "DINT", "20", "82", false));  // 110 + 82 * 14 = 1258
    });
    // The refusal above is the only message of the whole edit.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Byte count is greater than the Maximum allowed value."});
    // The model holds the dataset's new total after OK.
    EXPECT_EQ(model.datasets[1].byteCount, 1258);

    ui->Clear();
    EditDataset("Dataset_2", [](CEditDataSet& e) {
        // 100 DINTs need 1400 bytes, but 90 need exactly 1260, which is allowed, so the limit is
        // inclusive.
        EXPECT_FALSE(Group(e, "DINT", "1", "100", false));
        EXPECT_TRUE(Group(e, "DINT", "1", "90", false));
        EXPECT_EQ(e.totalField, "1260");
    });
    EXPECT_EQ(Sql("SELECT ByteCount FROM Dataset WHERE Name = 'Dataset_2';"), "1260\n");
}

TEST_F(GoosePublishingTest, RefusalsOfApplyInOrder)
{
    Open();
    EditDataset("Dataset_0", [this](CEditDataSet& e) {
        // A fresh group with nothing filled in; each Apply below is refused by the first check
        // still failing, with one message each.
        e.OnBnClickedNew();
        EXPECT_FALSE(e.OnBnClickedApply());
        e.OnCbnSelchangeDataType("INT");
        EXPECT_FALSE(e.OnBnClickedApply());
        e.startOffsetField = "10000";
        e.OnEnChangeStartOffset();
        EXPECT_TRUE(e.offsetMarker);
        EXPECT_FALSE(e.OnBnClickedApply());
        // The offset field is changed without its change handler, and the next refusal comes from
        // the count check.
        e.startOffsetField = "5";
        EXPECT_FALSE(e.OnBnClickedApply());
        e.countField = "0";
        e.OnEnChangeCount();
        EXPECT_TRUE(e.countMarker);
        EXPECT_FALSE(e.OnBnClickedApply());
        EXPECT_EQ(ui->Messages(),
                  (std::vector<std::string>{"DataType can not be left blank.", "Start Offset can not be left blank.",
                                            "Start Offset is out of allowed range ( 1 to 9999)",
                                            "Data Objects Count can not be left blank.",
                                            "Data Objects Count can not be zero. "}));
        // No refused Apply added a group, and the editor is left without OK.
        EXPECT_TRUE(e.rows.empty());
    }, false);
}

TEST_F(GoosePublishingTest, IntegerRangesOfDifferentTypesMayNotOverlap)
{
    Open();
    // Dataset_0 takes INT offsets 5 to 8 under the name I0001.
    EditDataset("Dataset_0", [](CEditDataSet& e) { ASSERT_TRUE(Group(e, "INT", "5", "4")); });
    EditDataset("Dataset_1", [this](CEditDataSet& e) {
        // DINT 8 to 9 shares offset 8 with another dataset's INT group, so it is refused.
        EXPECT_FALSE(Group(e, "DINT", "8", "2"));
        EXPECT_EQ(ui->LastMessage(), "There is already another tag with the same offset created.");
        EXPECT_TRUE(e.rows.empty());
        // INT 6 to 7 lies inside Dataset_0's INT range but has the same type, and is accepted.
        EXPECT_TRUE(Group(e, "INT", "6", "2"));
        EXPECT_EQ(e.rows.at(0).tagName, "I0002");  // the refused I0002 was taken back
        // INT -> DINT keeps the name, DINT -> BOOL gives a B name and frees the range.
        e.OnLvnItemchangedGroups(0);
        // Group 0 is selected again and only its type changes, so Apply checks its unchanged range
        // against a different type.
        e.OnCbnSelchangeDataType("UINT");
        EXPECT_FALSE(e.OnBnClickedApply());  // 6..7 overlaps INT 5..8 of Dataset_0
        e.OnLvnItemchangedGroups(0);
        e.OnCbnSelchangeDataType("BOOL");
        ASSERT_TRUE(e.OnBnClickedApply());
        EXPECT_EQ(e.rows.at(0).tagName, "B0001");
        // The BOOL group no longer holds an integer range, so only Dataset_0's range is left.
        EXPECT_EQ(e.intGroupRanges.size(), 1u);
    });
}

TEST_F(GoosePublishingTest, GroupNamesAreNumberedPerEditorOpening)
{
    Open();
    EditDataset("Dataset_0", [](CEditDataSet& e) {
        ASSERT_TRUE(Group(e, "BOOL", "1", "1"));
        ASSERT_TRUE(Group(e, "BOOL", "2", "1"));
        // Within one opening names count up, so the second group is B0002.
        EXPECT_EQ(e.rows.at(1).tagName, "B0002");
        e.selectedRow = 1;
        ASSERT_TRUE(e.DeleteSelectedGroup());
        EXPECT_EQ(e.totalField, "1");
        // B0002 was deleted in this opening but is not handed out again; the next group gets
        // B0003.
        ASSERT_TRUE(Group(e, "BOOL", "3", "1"));
        EXPECT_EQ(e.rows.at(1).tagName, "B0003");
        e.selectedRow = 1;
        e.DeleteSelectedGroup();
    });
    // In a new opening names come from what was saved, B0001 only, so the next group is B0002
    // again.
    EditDataset("Dataset_0", [](CEditDataSet& e) {
        ASSERT_TRUE(Group(e, "BOOL", "4", "1"));
        EXPECT_EQ(e.rows.at(1).tagName, "B0002");
        // With B9999 in the set no four-digit name is left after it, so the next Apply is refused.
        e.boolGroupNames.insert("B9999");
        EXPECT_FALSE(Group(e, "BOOL", "5", "1"));
    });
    EXPECT_EQ(ui->LastMessage(), "No more data object group names are available.");
    // The refused group was not saved; the table holds the two names of the second opening.
    EXPECT_EQ(Sql("SELECT TagName FROM FCDAObject;"), "B0001\nB0002\n");
}

TEST_F(GoosePublishingTest, RenamingADatasetMovesItsGroupsAndObjects)
{
    Open();
    EditDataset("Dataset_3", [](CEditDataSet& e) { ASSERT_TRUE(Group(e, "BOOL", "1", "10")); });
    // Two GOOSE objects publish Dataset_3, so the rename must reach their rows as well.
    NewObject("GoA", [](CEditGooseItem& e) { e.dataset = "Dataset_3"; });
    NewObject("GoB", [](CEditGooseItem& e) { e.dataset = "Dataset_3"; });
    EditDataset("Dataset_3", [this](CEditDataSet& e) {
        e.nameField = "Dataset_4";
        // Each refused OK leaves the editor open; the last name is accepted by the OK the helper
        // sends after the steps.
        EXPECT_FALSE(e.OnBnClickedOk());
        e.nameField = "Trip-Signals";
        EXPECT_FALSE(e.OnBnClickedOk());
        e.nameField = "Trip_Signals";
        EXPECT_EQ(ui->Messages(),
                  (std::vector<std::string>{
                      "Dataset with name \"Dataset_4\" already present. Please rename the dataset!",
                      "The name 'Trip-Signals' may only hold letters, digits and '_'."}));
    });
    // The dataset, its group rows and both GOOSE objects all carry the new name.
    EXPECT_EQ(Sql("SELECT Name FROM Dataset WHERE FCDAObjectCount = 1;"), "Trip_Signals\n");
    EXPECT_EQ(Sql("SELECT DISTINCT DatasetName FROM FCDAObject;"), "Trip_Signals\n");
    EXPECT_EQ(Sql("SELECT GooseName || ':' || DatasetName FROM GooseOjbects;"), "GoA:Trip_Signals\nGoB:Trip_Signals\n");

    // Emptying a published dataset is refused; Cancel keeps its groups.
    EditDataset("Trip_Signals", [this](CEditDataSet& e) {
        e.selectedRow = 0;
        e.DeleteSelectedGroup();
        // The dataset has lost its only group while GoA and GoB publish it; the message names GoA,
        // the first of them.
        EXPECT_FALSE(e.OnBnClickedOk());
        EXPECT_EQ(ui->LastMessage(), "DO Groups can not be empty for Dataset:'Trip_Signals' as this Dataset is "
                                     "configured in Goose Publish Object:'GoA'.\n\n\nPlease delete the Goose "
                                     "Publish Object first.");
    }, false);
    // The editor closed without OK, so the group is still in the table.
    EXPECT_EQ(Sql("SELECT count(*) FROM FCDAObject;"), "1\n");
}

TEST_F(GoosePublishingTest, GooseObjectsAreStoredWithTheirVlanColumns)
{
    Open();
    EditDataset("Dataset_0", [](CEditDataSet& e) { ASSERT_TRUE(Group(e, "BOOL", "1", "10")); });
    NewObject("Go1", [](CEditGooseItem& e) {
        // Only datasets that hold at least one group are offered for a new object.
        EXPECT_EQ(e.datasetChoices, std::vector<std::string>{"Dataset_0"});
        EXPECT_EQ(e.priorityChoices.size(), 8u);
    });
    EXPECT_TRUE(doc.m_bGooseObjects);
    // Every column other than the name holds the editor's initial values for a new object.
    EXPECT_EQ(Sql("SELECT * FROM GooseOjbects;"),
              "Go1||Dataset_0|GseId1|10|1000|1|01-0C-CD-01-00-01|0001|001|0\n");

    CGoosePublish(model).OnBnClickedEdit(0, [](CEditGooseItem& e) {
        e.OnInitDialog();
        // As the next check shows, the editor's vlanId lands in the VlanPriority column and its
        // priority in VlanID.
        e.vlanId = "100";
        e.priority = "4";
        EXPECT_TRUE(e.OnBnClickedOk());
    });
    EXPECT_EQ(Sql("SELECT VlanPriority || ',' || VlanID FROM GooseOjbects;"), "100,4\n");
    // Opening again reloads from the database, and the two values come back into the same editor
    // fields.
    Open();
    CGoosePublish(model).OnBnClickedEdit(0, [](CEditGooseItem& e) {
        e.OnInitDialog();
        EXPECT_EQ(e.vlanId, "100");
        EXPECT_EQ(e.priority, "4");
    });
}

TEST_F(GoosePublishingTest, TheNinthObjectIsRefusedAndDeleteFollowsTheList)
{
    Open();
    CGoosePublish page(model);
    int opened = 0;
    // No dataset has groups yet, so New refuses before the editor callback runs.
    page.OnBnClickedNew([&](CEditGooseItem&) { ++opened; });
    EXPECT_EQ(ui->LastMessage(), "No Dataset is available to create Goose Object.");
    EditDataset("Dataset_0", [](CEditDataSet& e) { ASSERT_TRUE(Group(e, "BOOL", "1", "10")); });
    for (int i = 1; i <= 8; ++i)
        NewObject("Go" + std::to_string(i));
    ui->Clear();
    page.OnBnClickedNew([&](CEditGooseItem&) { ++opened; });
    // Neither refused New opened an editor.
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Cannot create more than 8 Goose Objects."});

    // The flag is cleared by hand to see whether a declined delete raises it again.
    doc.m_bGooseObjects = false;
    ui->QueueAnswer(MsgAnswer::No);
    // After a No nothing is deleted, yet the flag is set again while objects remain.
    page.OnBnClickedDelete(0);
    EXPECT_TRUE(doc.m_bGooseObjects);
    EXPECT_EQ(model.gooseObjects.size(), 8u);
    for (int i = 0; i < 8; ++i)
        page.OnBnClickedDelete(0);
    // With the list empty, the flag goes down and the table is empty.
    EXPECT_FALSE(doc.m_bGooseObjects);
    EXPECT_EQ(Sql("SELECT count(*) FROM GooseOjbects;"), "0\n");
}

TEST_F(GoosePublishingTest, TheObjectEditorsChecksInOrder)
{
    Open();
    EditDataset("Dataset_0", [](CEditDataSet& e) { ASSERT_TRUE(Group(e, "BOOL", "1", "10")); });
    // Taken exists so the duplicate-name case has a name to clash with.
    NewObject("Taken");
    struct Case {
        std::function<void(CEditGooseItem&)> change;
        const char* message;
    };
    // Each case spoils one field of an otherwise valid new object; the single expected message
    // shows that no earlier check fires. maxTime 5 is below the minimum time, while 50 is above it
    // but below the TAL range.
    const Case cases[] = {
        {[](CEditGooseItem& e) { e.name = ""; }, "Goose Publish name can not be empty!"},
        {[](CEditGooseItem& e) { e.name = "9a"; }, "Goose Name can only be start with an alphabet!"},
        {[](CEditGooseItem& e) { e.name = "Taken"; }, "Goose Publish name \"Taken\" already present. Please rename the Goose!"},
        {[](CEditGooseItem& e) { e.dataset = ""; }, "Please select a Dataset."},
        {[](CEditGooseItem& e) { e.gooseId = ""; }, "GooseID can not be empty!"},
        {[](CEditGooseItem& e) { e.minTime = "0"; }, "Minimum Time is out of allowed range ( 1 ms to 1000 ms)"},
        {[](CEditGooseItem& e) { e.maxTime = "5"; }, "Minimum Time can not be set greater than Time Allowed To Live "},
        {[](CEditGooseItem& e) { e.maxTime = "50"; }, "Time Allowed To Live is out of allowed range ( 100 ms to 60,000 ms)"},
        {[](CEditGooseItem& e) { e.configRev = ""; }, "ConfigRev can not be empty!"},
        {[](CEditGooseItem& e) { e.macAddress = "01-0C-CD-01-00-0"; }, "MAC Address is not in correct format "},
        {[](CEditGooseItem& e) { e.macAddress = "01-0C-CD-01-0G-01"; }, "MAC Address is not in correct format "},
        {[](CEditGooseItem& e) { e.appId = ""; }, "App ID can not be empty!"},
        {[](CEditGooseItem& e) { e.appId = "99999999999"; }, "App ID is out of permissible range (0 - 65535)"},
        {[](CEditGooseItem& e) { e.vlanId = ""; }, "VLAN ID can not be empty!"},
        {[](CEditGooseItem& e) { e.vlanId = "4096"; }, "VLAN ID is out of permissible range (0 - 4095)"},
        {[](CEditGooseItem& e) { e.priority = ""; }, "Please select a VLAN Priority."},
    };
    for (const Case& c : cases) {
        ui->Clear();
        // A new editor is built directly with its title for each case, so no case sees another's
        // fields.
        CEditGooseItem editor(model, "GOOSE Form (New)", {});
        editor.OnInitDialog();
        editor.name = "Fresh";
        c.change(editor);
        // OK is refused, and only the first failing check is reported.
        EXPECT_FALSE(editor.OnBnClickedOk()) << c.message;
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{c.message});
    }
    // Markers follow typing.
    CEditGooseItem editor(model, "GOOSE Form (New)", {});
    editor.OnInitDialog();
    // Only the change handlers run here, without OK; the markers alone show the bad values.
    editor.appId = "99999999999";
    editor.OnEnChangeAppId();
    editor.maxTime = "5";
    // A maxTime of 5, below the minimum time, marks both the minimum time and the TAL field.
    editor.OnEnChangeMinTime();
    editor.OnEnChangeTal();
    EXPECT_TRUE(editor.appIdMarker && editor.minTimeMarker && editor.maxTimeMarker);
    editor.macAddress = "AB";
    editor.OnEnChangeMacAddress();
    // The MAC field keeps its fixed first part: typed text that drops it is reset to that prefix.
    EXPECT_EQ(editor.macAddress, "01-0C-CD-01-");
}

TEST_F(GoosePublishingTest, TheLastIedRowWinsAndUpdateLeavesOne)
{
    // Two rows in an IED table made by hand; there is no Open, only the summary's init.
    Sql("CREATE TABLE IED (IEDname VARCHAR(60)); INSERT INTO IED VALUES ('First'), ('Second');");
    CGooseSummary summary(model);
    summary.OnInitDialog();
    // The last row is the one shown.
    EXPECT_EQ(summary.iedName, "Second");
    summary.iedName = "_x";
    // A name starting with "_" is cleared as it is typed, which gives the first message below.
    summary.OnEnChangeIedName();
    EXPECT_EQ(summary.iedName, "");
    // Update with an empty name shows the blank message and brings back the stored name.
    summary.OnBnClickedUpdate();
    EXPECT_EQ(summary.iedName, "Second");
    summary.iedName = "Bay$1";
    summary.OnBnClickedUpdate();
    summary.iedName = "Bay_1";
    // Bay$1 is refused, Bay_1 is stored, and the table ends with that single row.
    summary.OnBnClickedUpdate();
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{"IED Name can only be start with an alphabet!",
                                                        "IED Name can not be blank!",
                                                        "The name 'Bay$1' may only hold letters, digits and '_'."}));
    EXPECT_EQ(Sql("SELECT * FROM IED;"), "Bay_1\n");
    EditDataset("Dataset_0", [](CEditDataSet& e) {
        ASSERT_TRUE(Group(e, "INT", "7", "2"));
        // New group paths start with the stored IED name; INT objects use IntIn with the plain
        // offset.
        EXPECT_EQ(e.rows.at(0).path, "Bay_1$GGIO$ST$IntIn7$stVal");
    });
}

TEST_F(GoosePublishingTest, AFailedWriteIsReportedRolledBackAndReloaded)
{
    Open();
    EditDataset("Dataset_0", [](CEditDataSet& e) { ASSERT_TRUE(Group(e, "BOOL", "1", "10")); });
    // From here on, every insert into Dataset aborts with the text x.
    Sql("CREATE TRIGGER f BEFORE INSERT ON Dataset BEGIN SELECT RAISE(ABORT,'x'); END;");
    // The dump now includes the trigger, so the failed edit must leave exactly this text.
    const std::string withTrigger = Sql(".dump");
    ui->Clear();
    EditDataset("Dataset_0", [](CEditDataSet& e) {
        e.nameField = "Renamed";
        ASSERT_TRUE(Group(e, "BOOL", "20", "5"));
    });
    // The message carries the database error after the step prefix.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"The GOOSE publishing settings could not be saved: step: x"});
    EXPECT_EQ(Sql(".dump"), withTrigger);
    // The model is reloaded after the failure, so the rename and the new group are gone from it
    // too.
    ASSERT_EQ(model.datasets.size(), 8u);
    EXPECT_EQ(model.datasets[0].name, "Dataset_0");
    EXPECT_EQ(model.datasets[0].byteCount, 10);
    EXPECT_EQ(model.fcdaObjects.size(), 1u);
}

TEST_F(GoosePublishingTest, AnotherProjectShowsOnlyItsOwnData)
{
    Open();
    EditDataset("Dataset_0", [](CEditDataSet& e) { ASSERT_TRUE(Group(e, "BOOL", "1", "10")); });
    NewObject("Go1");
    // Update writes the IED table into P's database before the switch.
    CGooseSummary(model).OnBnClickedUpdate();
    // The same model, now pointed at B.prj, whose database has no tables.
    doc.SetProjectPath(dir / "B.prj");
    Open();
    // None of P's data remains in the model after the new Open.
    EXPECT_EQ(model.publishIedName, "QORV_61850Z");
    EXPECT_TRUE(model.fcdaObjects.empty());
    EXPECT_TRUE(model.gooseObjects.empty());
    EXPECT_EQ(model.datasets.size(), 8u);
    EXPECT_EQ(model.datasets[0].fcdaObjectCount, 0);
}

// One summary case: the groups, plus one GOOSE object for each published entry; counts are
// objects, datasets, data objects and connections, in that order.
struct CountCase {
    const char* what;
    std::vector<_FCDA_OBJECT_ROW> groups;
    std::vector<std::string> published;  // one GOOSE object per entry
    std::vector<std::string> counts;
};

// Builds a group row; plain sets isKvx38d61850z to 1, which changes how many objects one
// connection takes in the cases below.
_FCDA_OBJECT_ROW G(const std::string& dataset, const std::string& type, int first, int count, bool plain)
{
    _FCDA_OBJECT_ROW g;
    g.datasetName = dataset;
    g.dataType = type;
    g.startOffset = first;
    g.dataCount = count;
    g.isKvx38d61850z = plain ? 1 : 0;
    return g;
}

TEST(GooseSummaryCounts, CountsAndBackplaneConnections)
{
    // Connections split at 123 BOOL or 61 DINT objects for groups that are not plain, and at 495
    // BOOL for plain ones, so 124 BOOL give 2. Two datasets on the same offsets count their
    // objects twice (248) but take 2 connections, as one range of 124 would. A published dataset
    // without groups still takes one connection.
    const CountCase cases[] = {
        {"no objects", {G("D", "BOOL", 1, 10, false)}, {}, {"0", "0", "0", "0"}},
        {"BOOL x 10 with q", {G("D", "BOOL", 1, 10, false)}, {"D"}, {"1", "1", "10", "1"}},
        {"123 PubWithQ_BOOL", {G("D", "BOOL", 1, 123, false)}, {"D"}, {"1", "1", "123", "1"}},
        {"124 PubWithQ_BOOL", {G("D", "BOOL", 1, 124, false)}, {"D"}, {"1", "1", "124", "2"}},
        {"61 PubWithQ_DINT", {G("D", "DINT", 1, 61, false)}, {"D"}, {"1", "1", "61", "1"}},
        {"62 PubWithQ_DINT", {G("D", "DINT", 1, 62, false)}, {"D"}, {"1", "1", "62", "2"}},
        {"495 BOOL", {G("D", "BOOL", 1, 495, true)}, {"D"}, {"1", "1", "495", "1"}},
        {"496 BOOL", {G("D", "BOOL", 1, 496, true)}, {"D"}, {"1", "1", "496", "2"}},
        {"one dataset twice", {G("D", "BOOL", 1, 10, false)}, {"D", "D"}, {"2", "1", "10", "1"}},
        {"shared offsets once", {G("D", "BOOL", 1, 124, false), G("E", "BOOL", 1, 124, false)}, {"D", "E"},
         {"2", "2", "248", "2"}},
        {"datasets without groups", {}, {"D"}, {"1", "1", "0", "1"}},
    };
    CMainDoc doc;
    for (const CountCase& c : cases) {
        // Each case gets a fresh model filled in memory; the document has no project path, so no
        // database is involved.
        GoosePublishingModel model(doc);
        model.fcdaObjects = c.groups;
        for (const auto& dataset : c.published) {
            _GOOSE_OBJECT_ROW object;
            object.datasetName = dataset;
            model.gooseObjects.push_back(object);
        }
        CGooseSummary summary(model);
        summary.UpdateCounts();
        EXPECT_EQ((std::vector<std::string>{summary.objectCount, summary.datasetCount, summary.dataObjectCount,
                                            summary.connectionCount}),
                  c.counts)
            << c.what;
    }
}

}  // namespace

// A value out of range in a publishing table: the dialog's load refuses the whole database with a
// message naming table, row and column, keeps no row and changes nothing in the file.
TEST_F(GoosePublishingTest, DamagedValuesAreRefusedWhenTheTablesAreRead)
{
    Open();
    EditDataset("Dataset_0", [](CEditDataSet& e) { ASSERT_TRUE(Group(e, "BOOL", "1", "10")); });
    NewObject("Go1");
    // The valid dump, holding one group and one GOOSE object, that each case starts from.
    const std::string valid = Sql(".dump");
    struct Case {
        const char* change;
        const char* refusal;  // "" accepted
    };
    // The first three changes sit on upper limits and are accepted; each of the rest pushes one
    // value out of range. With quality and time, 1260 / 11 leaves 114 BOOLs and 1260 / 12 leaves
    // 105 INTs, and a MinTime of 200 raises MaxTime's lower limit to 200.
    const Case cases[] = {
        {"UPDATE FCDAObject SET DataCount = 1260", ""},
        {"UPDATE FCDAObject SET StartOffset = 9999", ""},
        {"UPDATE GooseOjbects SET AppID = '65535', VlanPriority = '4095', VlanID = '7', MaxTime = '60000'", ""},
        {"UPDATE FCDAObject SET DataCount = 2147483647",
         "FCDAObject row 'B0001' has DataCount 2147483647 (allowed 1 to 1260)."},
        {"UPDATE FCDAObject SET DataCount = 1261", "FCDAObject row 'B0001' has DataCount 1261 (allowed 1 to 1260)."},
        {"UPDATE FCDAObject SET DataCount = -3", "FCDAObject row 'B0001' has DataCount -3 (allowed 1 to 1260)."},
        {"UPDATE FCDAObject SET DataCount = NULL", "FCDAObject row 'B0001' has an empty DataCount (allowed 1 to 1260)."},
        // With quality and time each BOOL takes 11 bytes, an INT 12.
        {"UPDATE FCDAObject SET Is_stVal = 0, DataCount = 115",
         "FCDAObject row 'B0001' has DataCount 115 (allowed 1 to 114)."},
        {"UPDATE FCDAObject SET Datatype = 'INT', Is_stVal = 0, DataCount = 106",
         "FCDAObject row 'B0001' has DataCount 106 (allowed 1 to 105)."},
        {"UPDATE FCDAObject SET StartOffset = 2147483647, DataCount = 2",
         "FCDAObject row 'B0001' has StartOffset 2147483647 (allowed 1 to 9999)."},
        {"UPDATE FCDAObject SET StartOffset = 0", "FCDAObject row 'B0001' has StartOffset 0 (allowed 1 to 9999)."},
        {"UPDATE FCDAObject SET ByteCount = 1261", "FCDAObject row 'B0001' has ByteCount 1261 (allowed 0 to 1260)."},
        {"UPDATE FCDAObject SET DataAttributeCount = -1",
         "FCDAObject row 'B0001' has DataAttributeCount -1 (allowed 0 to 3780)."},
        {"UPDATE Dataset SET ByteCount = -1 WHERE Name = 'Dataset_3'",
         "Dataset row 'Dataset_3' has ByteCount -1 (allowed 0 to 1260)."},
        {"UPDATE Dataset SET FCDAObjectCount = 2147483648 WHERE Name = 'Dataset_0'",
         "Dataset row 'Dataset_0' has FCDAObjectCount 2147483648 (allowed 0 to 1260)."},
        {"UPDATE GooseOjbects SET AppID = '1099511627776'",
         "GooseOjbects row 'Go1' has AppID 1099511627776 (allowed 0 to 65535)."},
        {"UPDATE GooseOjbects SET AppID = '12ab'", "GooseOjbects row 'Go1' has AppID 12ab (allowed 0 to 65535)."},
        {"UPDATE GooseOjbects SET VlanPriority = '70000'",
         "GooseOjbects row 'Go1' has VlanPriority 70000 (allowed 0 to 4095)."},
        {"UPDATE GooseOjbects SET VlanID = '8'", "GooseOjbects row 'Go1' has VlanID 8 (allowed 0 to 7)."},
        {"UPDATE GooseOjbects SET MinTime = '0'", "GooseOjbects row 'Go1' has MinTime 0 (allowed 1 to 1000)."},
        {"UPDATE GooseOjbects SET MaxTime = ''", "GooseOjbects row 'Go1' has an empty MaxTime (allowed 100 to 60000)."},
        {"UPDATE GooseOjbects SET MinTime = '200', MaxTime = '150'",
         "GooseOjbects row 'Go1' has MaxTime 150 (allowed 200 to 60000)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Dropping the four tables and replaying the valid dump restores the database before each
        // case, so changes never pile up.
        ASSERT_EQ(RunTool({"sqlite3", Db(), "DROP TABLE Dataset; DROP TABLE FCDAObject; DROP TABLE GooseOjbects; "
                                            "DROP TABLE IED;" + valid}),
                  0);
        Sql(c.change);
        const std::string damaged = Sql(".dump");
        ui->Clear();
        // Loads the tables straight into the model, without the dialogs.
        const bool read = model.LoadGooseTables();
        // An empty refusal string, whose first character is zero, means the load must succeed.
        EXPECT_EQ(read, !*c.refusal);
        if (*c.refusal) {
            EXPECT_EQ(ui->Messages(), std::vector<std::string>{"The project database is damaged: " +
                                                                std::string(c.refusal) +
                                                                " The GOOSE Publish Settings were not opened."});
            // A refused load keeps no row of any table.
            EXPECT_TRUE(model.datasets.empty() && model.fcdaObjects.empty() && model.gooseObjects.empty());
        } else {
            EXPECT_TRUE(ui->Messages().empty());
            EXPECT_EQ(model.gooseObjects.size(), 1u);
        }
        // Reading never writes: the file matches the damaged dump whether or not the load was
        // refused.
        EXPECT_EQ(Sql(".dump"), damaged);
    }
}
