/*
 * Tests how the mapping dialog core closes and saves, how it rebuilds Korb map rows, and how it
 * refuses to load damaged database rows. CountingCore counts each SaveAll call but still runs the
 * real save, so the database and project files on disk show whether a save happened. The
 * MapDlgClose fixture builds a new project whose slot 0 is a configured IED1. Open then prepares
 * the grid, loads rows, adds the requested roots and records the row count at open, which is the
 * baseline for later drops. Answers are queued on the scripted UI before each Close or Save, and
 * the save question is counted from the recorded messages.
 */
#include "CIEDMapDlgCore.h"
#include "CMainDoc.h"
#include "FileHelpers.h"
#include "ProjectDatabase.h"
#include "RecordingViews.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Overrides SaveAll only to count the calls, then delegates, so every save still writes its files.
class CountingCore : public CIEDMapDlgCore {
public:
    using CIEDMapDlgCore::CIEDMapDlgCore;
    int saves = 0;

protected:
    bool SaveAll() override
    {
        ++saves;
        return CIEDMapDlgCore::SaveAll();
    }
};

// Builds a root tag row for the Pos stVal of one logical node, for example Root("XCBR1") gives
// mmsPath "IED1LD0/XCBR1$ST$Pos$stVal" and tagName "IED1$LD0$XCBR1$ST$Pos$stVal".
_TAG_ROW Root(const std::string& name)
{
    _TAG_ROW row;
    row.mmsPath = "IED1LD0/" + name + "$ST$Pos$stVal";
    row.tagName = "IED1$LD0$" + name + "$ST$Pos$stVal";
    return row;
}

class MapDlgClose : public testing::Test {
protected:
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;
    CMySuperGrid grid;
    // Declared after doc and grid because members are built in declaration order and the core is
    // constructed from both.
    CountingCore core{doc, grid};

    void SetUp() override
    {
        doc.NewProject();
        doc.SetProjectPath(dir / "P.prj");
        doc.SetProjectName("P");
        // The core is tied to slot 0 by copying that slot's controlId and using its device name.
        CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[0];
        slot.state = SlotState::Configured;
        slot.deviceName = slot.sclIedName = "IED1";
        core.controlId = slot.controlId;
        core.iedDeviceName = "IED1";
        grid.SetupColumns();
    }
    // Grouping is set before PrepareGrid and LoadRows run. Rows added here are counted into
    // rowCountAtOpen, so they are part of the opening state and not changes.
    void Open(bool grouped, int rows)
    {
        if (grouped) {
            doc.m_iedSlots[0]->group = "G";
            doc.m_iedSlots[0]->inGroup = true;
        }
        core.PrepareGrid();
        core.LoadRows();
        for (int i = 0; i < rows; ++i)
            grid.AddGridRow(Root("XCBR" + std::to_string(i + 1)), 3);
        core.rowCountAtOpen = core.RowCount();
    }
    // Counts how often the save question was shown, ignoring every other message.
    int Questions()
    {
        int count = 0;
        for (const std::string& text : ui->Messages())
            count += text == "Save changes to the tag mappings?";
        return count;
    }
};

TEST_F(MapDlgClose, TheProtocolAsksAndSavesOnlyWhenItShould)
{
    // One close scenario. added rows and the deleted flag are the two kinds of change, answers are
    // consumed in order by the questions, and the last three fields are the expected results.
    struct Case {
        const char* what;
        bool grouped;
        bool save;
        int added;           // rows dropped after opening
        bool deleted;        // the grid reported a deletion
        std::vector<MsgAnswer> answers;
        bool closes;
        int questions;
        int saves;
    };
    // Without changes nothing is asked, and Save writes nothing outside a group but saves once
    // inside one. In a group, a drop answered Yes gives two saves. Cancel is the only answer that
    // keeps the tool open.
    const Case cases[] = {
        {"no change", false, false, 0, false, {}, true, 0, 0},
        {"Save, no group, no change", false, true, 0, false, {}, true, 0, 0},
        {"Save in a group, no change", true, true, 0, false, {}, true, 0, 1},
        {"Save in a group after a drop, Yes", true, true, 1, false, {MsgAnswer::Yes}, true, 1, 2},
        {"drop, Yes", false, false, 1, false, {MsgAnswer::Yes}, true, 1, 1},
        {"drop, No", false, false, 1, false, {MsgAnswer::No}, true, 1, 0},
        {"deletion, Yes", false, false, 0, true, {MsgAnswer::Yes}, true, 1, 1},
        {"drop, Cancel", false, false, 1, false, {MsgAnswer::Cancel}, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case builds its own UI, folder, document and grid, so queued answers, files and
        // rows never carry over between cases.
        ScopedScriptedUi local;
        TempDir folder;
        CMainDoc document;
        document.NewProject();
        document.SetProjectPath(folder / "P.prj");
        CMainDoc::_IED_DEVICE& slot = *document.m_iedSlots[0];
        slot.state = SlotState::Configured;
        slot.deviceName = slot.sclIedName = "IED1";
        slot.group = c.grouped ? "G" : "";
        slot.inGroup = c.grouped;
        CMySuperGrid table;
        table.SetupColumns();
        CountingCore tool(document, table);
        tool.controlId = slot.controlId;
        tool.iedDeviceName = "IED1";
        tool.PrepareGrid();
        table.AddGridRow(Root("XCBR1"), 3);
        // The baseline is one root, so each CSWI row added below counts as a drop. MappingChanged
        // is reset so that only c.deleted decides the deletion flag.
        tool.rowCountAtOpen = tool.RowCount();
        document.MappingChanged = false;
        for (int i = 0; i < c.added; ++i)
            table.AddGridRow(Root("CSWI" + std::to_string(i + 1)), 3);
        document.MappingChanged = c.deleted;
        for (MsgAnswer answer : c.answers)
            local->QueueAnswer(answer);
        // Save and Close both return whether the tool may close.
        const bool closes = c.save ? tool.Save() : tool.Close();
        EXPECT_EQ(closes, c.closes);
        int questions = 0;
        for (const std::string& text : local->Messages())
            questions += text == "Save changes to the tag mappings?";
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(tool.saves, c.saves);
        // Every case, Cancel included, expects the document's change flag to be cleared
        // afterwards.
        EXPECT_FALSE(document.MappingChanged);
        // The folder is new per case, so the database and project files exist exactly when at
        // least one save ran.
        EXPECT_EQ(FileExists(folder / "P.db"), c.saves > 0);
        EXPECT_EQ(FileExists(folder / "P.prj"), c.saves > 0) << "the project is saved with the mapping";
    }
}

// ClearAll on an empty grid still counts as a change. A Cancel keeps the tool open without
// clearing that state, so the next Close asks again, and the No answer closes it without saving.
// With no group, groupMembers stays empty and the device name is recorded at close.
TEST_F(MapDlgClose, CancelKeepsTheToolOpenAndTheNextCloseAsksAgain)
{
    Open(false, 0);
    core.ClearAll();  // an empty grid, but changed
    EXPECT_FALSE(core.CanClearAll());
    ui->QueueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(core.Close());
    EXPECT_TRUE(grid.GetRoots().empty());
    ui->QueueAnswer(MsgAnswer::No);
    EXPECT_TRUE(core.Close());
    EXPECT_EQ(Questions(), 2);
    EXPECT_EQ(core.saves, 0);
    EXPECT_EQ(core.groupMembers.size(), 0u);
    EXPECT_EQ(core.deviceNameAtClose, "IED1");
}

TEST_F(MapDlgClose, FailingSaveKeepsTheToolOpenWithItsRows)
{
    // A project path inside a folder that does not exist makes the save after Yes fail. Close then
    // returns false, all three rows stay, and the last message says the file could not be opened.
    doc.SetProjectPath(dir / "missing/folder/P.prj");
    Open(false, 2);
    grid.AddGridRow(Root("CSWI1"), 3);
    ui->QueueAnswer(MsgAnswer::Yes);
    EXPECT_FALSE(core.Close());
    EXPECT_EQ(grid.GetRoots().size(), 3u);
    EXPECT_NE(ui->LastMessage().find("could not be opened"), std::string::npos) << ui->LastMessage();
}

TEST_F(MapDlgClose, GroupMembersAreTheSlotsOfThisSlotsGroup)
{
    // Slots 1 and 2 use the group " G " with spaces and slot 3 uses "H". The expected members are
    // exactly the three "G" entries, so the group name is compared without the spaces. The pairs
    // use sclIedName, while the grid context keeps deviceName.
    for (int i = 1; i < 4; ++i) {
        CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[i];
        slot.state = SlotState::Configured;
        slot.deviceName = "Dev" + std::to_string(i);
        slot.sclIedName = "Scl" + std::to_string(i);
        slot.group = i < 3 ? " G " : "H";
        slot.inGroup = true;
    }
    Open(true, 0);
    EXPECT_TRUE(core.Close());
    EXPECT_EQ(core.groupMembers, (std::vector<std::pair<std::string, std::string>>{
                                     {"G", "IED1"}, {"G", "Scl1"}, {"G", "Scl2"}}));
    ASSERT_EQ(grid.GetContext().groupMembers.size(), 3u);
    EXPECT_EQ(grid.GetContext().groupMembers[1].deviceName, "Dev1");
}

// Of the five mapped tag rows, the Oper command row and the unknown type both fail to count as
// length rows. Four map rows remain, and NoSuchType gets length 0.
TEST(KorbMapRows, AddressesLengthsAndKeptValuesFollowTheTagMap)
{
    RecordingViews views;
    views.currentId = 1066;
    CMainDoc doc;
    doc.NewProject();
    doc.SetViews(&views);
    CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[0];
    slot.state = SlotState::Configured;
    slot.mappedRows = {{"IED1$LD0$MMXU1$MX$TotW$mag$f", "TotW", "FLOAT32"},
                       {"IED1$LD0$XCBR1$ST$Pos$stVal", "Pos", "BOOLEAN"},
                       {"IED1$LD0$XCBR1$CO$Pos$Oper", "Oper", "BOOLEAN"},
                       {"IED1$LD0$MMTR1$ST$Cnt$actVal", "Cnt", "INT32U"},
                       {"IED1$LD0$LLN0$ST$Name$stVal", "Name", "NoSuchType"}};
    CMainDoc::CPLC_Device& device = *doc.m_plcDevices[0];
    device.texts[11 - 6] = "2";
    // The first two previous rows share the name Pos and the third names a tag that is no longer
    // mapped. Only four rows come back, and the Pos row equals the second previous row apart from
    // its start.
    const std::vector<CMainDoc::Row> previous = {
        {"", "Pos", "Write", "9", "", "1", "", ""},
        {"Disable", "Pos", "Write", "9", "7", "1", "Swap Bytes", "x"},
        {"Disable", "Gone", "Write", "1", "7", "1", "Swap Bytes", "x"}};

    struct Case {
        int kind;
        std::vector<std::string> starts;  // TotW, Pos, Cnt, Name
    };
    // Kind 3 starts REAL and UDINT values at odd addresses; other kinds never adjust.
    for (const Case& c : {Case{3, {"3", "5", "7", "9"}}, Case{7, {"2", "4", "5", "7"}}}) {
        SCOPED_TRACE(c.kind);
        device.kind = static_cast<DeviceKind>(c.kind);
        device.mapRows = previous;
        CIEDMapDlgCore::RebuildKorbMapRows(doc);
        ASSERT_EQ(device.mapRows.size(), 4u);
        const std::vector<std::string> names = {"TotW", "Pos", "Cnt", "Name"};
        const std::vector<std::string> lengths = {"2", "1", "2", "0"};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(device.mapRows[i][1], names[i]);
            EXPECT_EQ(device.mapRows[i][2], "Write");
            EXPECT_EQ(device.mapRows[i][3], c.starts[i]) << names[i];
            EXPECT_EQ(device.mapRows[i][5], lengths[i]) << names[i];
        }
        EXPECT_EQ(device.mapRows[1], (CMainDoc::Row{"Disable", "Pos", "Write", c.starts[1], "7", "1", "Swap Bytes", "x"}));
        // TotW has no previous row, so it gets the default values: Enable - On Data Change, 0, No
        // Swap and an empty last field.
        EXPECT_EQ(device.mapRows[0],
                  (CMainDoc::Row{"Enable - On Data Change", "TotW", "Write", c.starts[0], "0", "2", "No Swap", ""}));
    }
    doc.SetViews(nullptr);
}

} // namespace

// A damaged row of the IED's mapping: the tool does not open, so closing it cannot save an empty
// mapping over the stored one.
TEST_F(MapDlgClose, ADamagedRowKeepsTheToolClosed)
{
    // Writes two TAGs rows for IED1 straight into the project database, and the second has
    // isParent 9. LoadRows then returns false, shows one error and loads no row at all, not even
    // the valid first one.
    ProjectDatabase db(dir / "P.db", ProjectDatabase::OpenMode::Create);
    ASSERT_TRUE(db.CreateMappingTables().empty());
    ASSERT_TRUE(db.Execute("INSERT INTO TAGs (IEDName, tagName, MMSPath, isParent, isCmdTag) VALUES "
                           "('IED1', 'IED1$LD0$XCBR1$ST$Pos', 'IED1LD0/XCBR1$ST$Pos', 1, 0), "
                           "('IED1', 'IED1$LD0$XCBR2$ST$Pos', 'IED1LD0/XCBR2$ST$Pos', 9, 0)"));
    core.PrepareGrid();
    EXPECT_FALSE(core.LoadRows());
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"The project database is damaged: TAGs row "
                                                       "'IED1$LD0$XCBR2$ST$Pos' has isParent 9 (allowed 0, 1 or 3). "
                                                       "The IEC 61850 Mapping Tool was not opened."});
    EXPECT_EQ(core.RowCount(), 0);

    // After every row is set to isParent 3, both rows load and no message is shown, so 3 is an
    // accepted value.
    ASSERT_TRUE(db.Execute("UPDATE TAGs SET isParent = 3"));
    ui->Clear();
    EXPECT_TRUE(core.LoadRows());
    EXPECT_EQ(core.RowCount(), 2);
    EXPECT_TRUE(ui->Messages().empty());
}
