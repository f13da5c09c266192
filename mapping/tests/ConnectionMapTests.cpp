/*
 * Tests CAOPPLCMapDlgCore against a fresh project document: tag classification, the status text
 * and IED limit, where Assign redirects tags of the wrong kind, refusal on a full connection, the
 * message tab's rows, undo and cancel confined to one dialog run, and paging through connections.
 * The fixture's scripted UI records every message shown and answers queued questions. Tags added
 * with AddSource become the dialog's source rows, while PlaceInput puts tags into INPUTs before a
 * dialog opens, which stands for an earlier run.
 */
#include "CAOPPLCMapDlgCore.h"
#include "CMainDoc.h"
#include "CTQVTagsList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Fills only name, IEC path, data type and access; every other _TAGS field keeps its default.
_TAGS Tag(const std::string& name, const std::string& path, const std::string& type, const std::string& access)
{
    _TAGS tag;
    tag.tagName = name;
    tag.iecPath = path;
    tag.dataType = type;
    tag.access = access;
    return tag;
}

class ConnectionMap : public testing::Test {
protected:
    // Declared before doc, so it is built first and destroyed last and exists for the document's
    // whole life.
    ScopedScriptedUi ui;
    CMainDoc doc;

    void SetUp() override { doc.NewProject(); }
    // Marks at most as many slots as NewProject created; the status-text test adds slots itself
    // when it needs more.
    void Ieds(int count)
    {
        for (int i = 0; i < count && i < static_cast<int>(doc.m_iedSlots.size()); ++i)
            doc.m_iedSlots[static_cast<size_t>(i)]->state = SlotState::Configured;
    }
    void AddSource(const _TAGS& tag) { doc.m_tags.push_back(std::make_unique<_TAGS>(tag)); }
    CTQVTagsList& Inputs() { return *doc.TagList(TagListId::Class1Inputs); }
    CTQVTagsList& Outputs() { return *doc.TagList(TagListId::Class1Outputs); }
    CTQVTagsList& Msgs() { return *doc.TagList(TagListId::Class3Msgs); }
    // A read tag placed into INPUTs connection c before the dialog opens.
    void PlaceInput(const std::string& name, int connection)
    {
        // The name is part of the path, so each placed tag has its own path; offset 0 and step 1
        // put it at the start of its connection.
        _TAGS tag = Tag(name, "IED1LD0/GGIO1$ST$Ind" + name, "BOOLEAN", "R");
        tag.connection = connection;
        tag.startOffset = 0;
        tag.step = 1;
        Inputs().AddTagCopy(tag);
        // Recalculated so the connection size includes the new tag before any dialog reads it.
        Inputs().RecalculateConnectionSizes();
    }
    static std::vector<std::string> Names(const CTQVTagsList& list)
    {
        // Encodes each tag as name@connection, so one comparison checks order, membership and
        // placement together.
        std::vector<std::string> names;
        for (const auto& tag : list.Tags())
            names.push_back(tag->tagName + "@" + std::to_string(tag->connection));
        return names;
    }
};

// FindNoCase gives the first case-free match position (3 for GoOse in abcGoOse) or -1. The cases
// show Classify's choices: a GSE path is Goose, a BR path is Report, a string type is String, W
// access is WriteData and Output, and lowercase r is still ReadData. A string under $DC$ goes out
// as StringMessage rather than Input.
TEST(ConnectionMapRules, ClassificationAndCaseFreeSearch)
{
    EXPECT_EQ(FindNoCase("abcGoOse", "GOOSE"), 3);
    EXPECT_EQ(FindNoCase("abc", "x"), -1);
    struct Case {
        _TAGS tag;
        TagCategory category;
        TagDirection direction;
    };
    const Case cases[] = {
        {Tag("a", "GSE/gcb:ied/goose$x", "BOOLEAN", "R"), TagCategory::Goose, TagDirection::Input},
        {Tag("b", "IEDLD0/LLN0$BR/brcb01$Ind", "BOOLEAN", "R"), TagCategory::Report, TagDirection::Input},
        {Tag("c", "IEDLD0/LLN0$ST$x", "VisString128", "R"), TagCategory::String, TagDirection::Input},
        {Tag("d", "IEDLD0/CSWI1$CO$Pos", "BOOLEAN", "W"), TagCategory::WriteData, TagDirection::Output},
        {Tag("e", "IEDLD0/GGIO1$ST$Ind", "FLOAT32", "r"), TagCategory::ReadData, TagDirection::Input},
        {Tag("f", "IEDLD0/LLN0$DC$NamPlt", "VisString255", "R"), TagCategory::String, TagDirection::StringMessage},
    };
    // Taken by value because Classify writes category and direction into the tag.
    for (Case c : cases) {
        CAOPPLCMapDlgCore::Classify(c.tag);
        EXPECT_EQ(c.tag.category, c.category) << c.tag.tagName;
        EXPECT_EQ(c.tag.direction, c.direction) << c.tag.tagName;
    }
}

TEST_F(ConnectionMap, StatusTextRpiLimitAndTheIedLimit)
{
    struct Case {
        int ieds;
        int model;
        std::string text;
        bool allowed;
    };
    // Model 1 reads ONE PORT and the others TWO PORTS. In these cases the RPI limit follows the
    // IED count: 5 gives 10, 6 gives 40, 15 gives 60 and 16 gives 100 mSec. Past 40 IEDs the text
    // asks to remove the excess, one for 41 and three for 43, and placement is refused. Zero IEDs
    // keeps the normal text but still refuses placement.
    const Case cases[] = {
        {5, 2, "Project is configured for a TWO PORTS gateway with 5 IEDs. RPI limit: 10 mSec.", true},
        {6, 1, "Project is configured for a ONE PORT gateway with 6 IEDs. RPI limit: 40 mSec.", true},
        {15, 2, "Project is configured for a TWO PORTS gateway with 15 IEDs. RPI limit: 60 mSec.", true},
        {16, 3, "Project is configured for a TWO PORTS gateway with 16 IEDs. RPI limit: 100 mSec.", true},
        {41, 1, "NOTE: A ONE PORT gateway has a limit of 40 IEDs. You must remove 1 IED from the project before "
                "proceeding.", false},
        {43, 2, "NOTE: A TWO PORT gateway has a limit of 40 IEDs. You must remove 3 IEDs from the project before "
                "proceeding.", false},
        {0, 2, "Project is configured for a TWO PORTS gateway with 0 IEDs. RPI limit: 10 mSec.", false},
    };
    AddSource(Tag("a", "p", "BOOLEAN", "R"));
    for (const Case& c : cases) {
        // Each case uses its own document so slot counts do not carry over from one case to the
        // next.
        CMainDoc fresh;
        fresh.NewProject();
        // NewProject may create fewer slots than a case needs, so empty ones are added until there
        // are c.ieds.
        while (static_cast<int>(fresh.m_iedSlots.size()) < c.ieds)
            fresh.m_iedSlots.push_back(std::make_unique<CMainDoc::_IED_DEVICE>());
        for (int i = 0; i < c.ieds; ++i)
            fresh.m_iedSlots[static_cast<size_t>(i)]->state = SlotState::Configured;
        fresh.m_project.gatewayModel = c.model;
        fresh.m_tags.push_back(std::make_unique<_TAGS>(Tag("a", "p", "BOOLEAN", "R")));
        CAOPPLCMapDlgCore core(fresh);
        EXPECT_EQ(core.StatusText(), c.text);
        EXPECT_EQ(core.PlacementAllowed(), c.allowed) << c.ieds;
    }
    // The fixture document with 7 IEDs gives the caption alone, without the status text's trailing
    // period.
    Ieds(7);
    EXPECT_EQ(CAOPPLCMapDlgCore(doc).RpiCaption(), "RPI limit: 40 mSec");
}

TEST_F(ConnectionMap, AssignRedirectsWriteAndReadTagsWithTheirMessages)
{
    Ieds(1);
    AddSource(Tag("Cmd", "IEDLD0/CSWI1$CO$Pos$Oper", "BOOLEAN", "W"));
    AddSource(Tag("Name", "IEDLD0/LLN0$DC$NamPlt$vendor", "VisString255", "R"));
    AddSource(Tag("Ind", "IEDLD0/GGIO1$ST$Ind1$stVal", "BOOLEAN", "R"));
    CAOPPLCMapDlgCore core(doc);
    ASSERT_EQ(core.SourceRows().size(), 3u);
    // Cell 4 on page 0 is connection 4, where the redirected write and read values land.
    core.selectedCell = 4;
    core.AssignSelected({0});  // a write tag on the INPUTs tab
    // A write tag picked on INPUTs goes to OUTPUTs at the same connection, and a message reports
    // it.
    EXPECT_EQ(Names(Outputs()), std::vector<std::string>{"Cmd@4"});
    EXPECT_EQ(ui->LastMessage(), "Some tags could not be assigned to INPUTs as they\nare of type 'write' and were "
                                 "assigned as OUTPUTs.");
    core.currentTab = CAOPPLCMapDlgCore::Outputs;
    // Cmd is assigned now, so only the two read tags remain as source rows.
    ASSERT_EQ(core.SourceRows().size(), 2u);
    core.AssignSelected({0, 1});  // a read string and a read value on OUTPUTs
    // The string goes to MSGs at connection 0 whatever the selected cell, while the read value
    // keeps connection 4 on INPUTs.
    EXPECT_EQ(Names(Msgs()), std::vector<std::string>{"Name@0"});
    EXPECT_EQ(Names(Inputs()), std::vector<std::string>{"Ind@4"});
    const std::vector<std::string> messages = ui->Messages();
    // Messages accumulate over the test; the INPUTs redirect is reported before the MSGs one.
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages[messages.size() - 2],
              "Some tags could not be assigned to OUTPUTs as they\nare of type 'read' and were assigned as INPUTs.");
    EXPECT_EQ(messages.back(),
              "Some tags could not be assigned to OUTPUTs as they\nare of type 'read' and were assigned as MSGs.");
    // Every source is now assigned, so none is left.
    EXPECT_TRUE(core.SourceRows().empty());
}

TEST_F(ConnectionMap, RefusedTagStaysInTheSourceList)
{
    Ieds(1);
    for (int i = 0; i < 5; ++i)
        AddSource(Tag("Big" + std::to_string(i), "IEDLD0/LLN0$ST$x" + std::to_string(i), "VisString255", "R"));
    CAOPPLCMapDlgCore core(doc);
    core.AssignSelected({0, 1, 2, 3, 4});  // 102 bytes each: the fifth does not fit a connection of 500
    // Four strings fill the connection; the fifth is refused with an error and remains the only
    // source row.
    EXPECT_EQ(Inputs().Tags().size(), 4u);
    EXPECT_EQ(ui->LastMessage(), "Error: No more space this connection!");
    ASSERT_EQ(core.SourceRows().size(), 1u);
    EXPECT_EQ(core.SourceRows()[0]->tagName, "Big4");
    // Each document tag's assigned flag must match whether INPUTs holds it, so the refused Big4
    // stays unassigned.
    for (const auto& tag : doc.m_tags)
        EXPECT_EQ(tag->assigned, Inputs().ContainsTag(tag->tagName)) << tag->tagName;
}

TEST_F(ConnectionMap, MessageTabRowsFollowTheConnectionsInUseAndTheIeds)
{
    // With no IEDs and no connections in use, only five module status rows appear; sub-rows are
    // indented by five spaces.
    CAOPPLCMapDlgCore empty(doc);
    empty.currentTab = CAOPPLCMapDlgCore::Msgs;
    std::vector<std::string> names;
    for (const auto& row : empty.TabRows())
        names.push_back(row.texts[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"Module_Driver_Status", "     SNTP_Status", "     EIPS_Status",
                                               "     IEC61850z_Status", "Reboot_Module"}));

    Ieds(2);
    doc.m_project.portsInUse = 2;
    PlaceInput("A", 0);
    PlaceInput("B", 1);
    PlaceInput("C", 2);
    // Connections 0 to 2 in use, with 2 ports and 2 IEDs, add connection and node status rows
    // ahead of the module rows.
    CAOPPLCMapDlgCore core(doc);
    core.currentTab = CAOPPLCMapDlgCore::Msgs;
    const auto rows = core.TabRows();
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0].texts, (std::vector<std::string>{"EIPS_Connection_Status", "R", "0xfde8", "", "6"}));
    EXPECT_EQ(rows[3].texts, (std::vector<std::string>{"     StatusEIPS_ReconnectionCount_02", "", "", "4", "2"}));
    EXPECT_EQ(rows[4].texts, (std::vector<std::string>{"IED_Node_Status", "R", "0xfe4c", "", "8"}));
    EXPECT_EQ(rows[6].texts[0], "     StatusIEC61850ZNode_eth1_01");
    EXPECT_EQ(rows[6].texts[3], "4");

    // The core was built before this removal, yet TabRows reflects it, so the rows are computed
    // from the document at each call; the first row's last column drops from 6 to 2.
    Inputs().RemoveTag("B");  // a gap at connection 1
    EXPECT_EQ(core.TabRows()[0].texts[4], "2");
}

TEST_F(ConnectionMap, UndoAndCancelReachOnlyThisRunsSteps)
{
    Ieds(1);
    for (const char* name : {"T1", "T2", "T3", "T4"})
        AddSource(Tag(name, std::string("IEDLD0/GGIO1$ST$") + name, "BOOLEAN", "R"));
    {
        CAOPPLCMapDlgCore first(doc);
        // With no step taken yet, Undo only says so.
        first.Undo({});
        EXPECT_EQ(ui->LastMessage(), "Nothing to 'Undo'");
        first.AssignSelected({0});
        first.Ok();
    }
    const std::vector<std::string> before = Names(Inputs());
    ASSERT_EQ(before, std::vector<std::string>{"T1@0"});

    CAOPPLCMapDlgCore second(doc);
    // T1 is no longer a source, so row 0 is the next unassigned tag.
    second.AssignSelected({0});
    EXPECT_EQ(Inputs().Tags().size(), 2u);
    second.Undo({});
    EXPECT_EQ(Names(Inputs()), before) << "only this run's Assign is taken back";

    second.AssignSelected({0});
    second.selectedCell = 1;
    second.AssignSelected({0});
    second.AutoAssign();
    // ResetAll asks first; the queued Yes confirms it, and it empties INPUTs, including T1 from
    // the earlier run.
    ui->QueueAnswer(MsgAnswer::Yes);
    second.ResetAll();
    EXPECT_TRUE(Inputs().Tags().empty());
    // Cancel takes back every step of this run, ResetAll too, leaving T1 alone and only T1 marked
    // assigned.
    second.Cancel();
    EXPECT_EQ(Names(Inputs()), before);
    for (const auto& tag : doc.m_tags)
        EXPECT_EQ(tag->assigned, tag->tagName == "T1") << tag->tagName;
}

TEST_F(ConnectionMap, PagesCellsAndBars)
{
    Ieds(1);
    // Model 2 pages through all connections; the model 1 core below has a single page.
    doc.m_project.gatewayModel = 2;
    CAOPPLCMapDlgCore core(doc);
    EXPECT_FALSE(core.PageUp());
    EXPECT_TRUE(core.PageDown());
    // Ten cells per page: cell 5 on page 1 is connection 15.
    core.selectedCell = 5;
    EXPECT_EQ(core.SelectedConnection(), 15);
    EXPECT_EQ(core.ViewingText(), "Viewing Connections 10 thru 19");
    while (core.PageDown()) {
    }
    // The last page, 22, holds connections 220 to 224, so its cell 5 has no number.
    EXPECT_EQ(core.page, 22);
    EXPECT_EQ(core.CellNumber(4), "224");
    EXPECT_EQ(core.CellNumber(5), "");
    // Step(true) advances the selected cell by one, from 5 to 6 here.
    core.Step(true);
    EXPECT_EQ(core.selectedCell, 6);

    doc.m_project.gatewayModel = 1;
    CAOPPLCMapDlgCore onePort(doc);
    EXPECT_FALSE(onePort.PageDown());

    // BarBottom takes a cell and a fill amount. CellAt maps a pixel offset to a cell, with 43 and
    // 44 lying on either side of the first boundary.
    EXPECT_EQ(CAOPPLCMapDlgCore::BarBottom(0, 245), 22);  // from 3 to 22 px
    EXPECT_LE(CAOPPLCMapDlgCore::BarBottom(0, 43), 3);    // none
    EXPECT_EQ(CAOPPLCMapDlgCore::BarBottom(0, 500), 46);
    EXPECT_EQ(CAOPPLCMapDlgCore::BarBottom(2, 495), 86 + 44);
    EXPECT_EQ(CAOPPLCMapDlgCore::CellAt(43), 0);
    EXPECT_EQ(CAOPPLCMapDlgCore::CellAt(44), 1);
    EXPECT_EQ(CAOPPLCMapDlgCore::CellAt(430), 9);
}

} // namespace
