/*
 * Tests the mapping grid's drop rules: items are dragged from an IED tree loaded from a fixture
 * SCL and released over the grid. Each DropCase gives a tree path to drag and an optional prepare
 * step that edits the payload or the grid's subscription lists between BeginDrag and the release.
 * It also gives the warnings, grid rows and report and GOOSE subscription lists expected
 * afterwards. The fixture points the tree at the grid's dragState, so BeginDrag on the tree and
 * OnGridLButtonUp on the grid share that state. Further tests cover marks written back to tree
 * records, freeing a report slot by deletion, the drag flag's lifetime and SetItemFc.
 */
#include "CIEDTreeModel.h"
#include "CMainDoc.h"
#include "CMySuperGrid.h"
#include "ControlTypeMap.h"
#include "PayloadFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Payload = std::vector<MappedItem*>;

// Roots as "MMS path | tag name | level", members indented below them.
std::vector<std::string> GridRows(const CMySuperGrid& grid)
{
    std::vector<std::string> rows;
    for (const CSuperGridCtrl::CTreeItem* root : grid.GetRoots()) {
        const _TAG_ROW& tag = root->record->tagRow;
        // Roots show their isParent level, while members show only their MMS path and tag name,
        // indented by two spaces.
        rows.push_back(tag.mmsPath + " | " + tag.tagName + " | " + std::to_string(tag.isParent));
        for (const auto* member : root->children)
            rows.push_back("  " + member->record->tagRow.mmsPath + " | " + member->record->tagRow.tagName);
    }
    return rows;
}

// Applies SetItemFc to each payload item the predicate accepts and leaves the others untouched.
void SetFcWhere(const Payload& payload, const std::string& fc, const std::function<bool(const MappedItem&)>& which)
{
    for (MappedItem* item : payload) {
        if (which(*item))
            CMySuperGrid::SetItemFc(*item, fc);
    }
}

// Ten distinct report names fill the report list to its limit, so an eleventh report is refused.
std::vector<std::string> TenNames()
{
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i)
        names.push_back("LD0_LLN0_other" + std::to_string(i));
    return names;
}

// drag holds tree labels from the logical device down. prepare may be null, and every expected
// list must match exactly and in order.
struct DropCase {
    const char* name;
    std::vector<std::string> drag;
    std::function<void(CMySuperGrid&, const Payload&)> prepare;
    std::vector<std::string> messages;
    std::vector<std::string> rows;
    std::vector<std::string> reports; // the report subscription list afterwards
    std::vector<std::string> goose;
};

// kUnsupported follows a tag name. kOnlyOper is shown once when a control payload holds commands
// other than Oper.
const std::string kUnsupported = " can not be mapped as it contains data from unsupported CDC";
const std::string kOnlyOper = "Control Tags except $Oper are not supported";
const std::string kStatusOnly = "Control Tag IED1$LD0$XCBR1$CO$Pos$Oper can not be mapped as it has control model - \"status only\"";

// Expected ST rows for Pos: a level 1 root whose members' tag names join the attribute with '.'.
const std::vector<std::string> kPosStRows = {
    "IED1LD0/XCBR1$ST$Pos | IED1$LD0$XCBR1$ST$Pos | 1",
    "  stVal | IED1$LD0$XCBR1$ST$Pos.stVal",
    "  q | IED1$LD0$XCBR1$ST$Pos.q",
};
const std::vector<std::string> kPosOperRows = {
    "IED1LD0/XCBR1$CO$Pos$Oper | IED1$LD0$XCBR1$CO$Pos$Oper | 1",
    "  IED1LD0/XCBR1$CO$Pos$Oper$ctlVal | IED1$LD0$XCBR1$CO$Pos$Oper$ctlVal",
};
const std::vector<std::string> kPosCfRows = {
    "IED1LD0/XCBR1$CF$Pos | IED1$LD0$XCBR1$CF$Pos | 1",
    "  ctlModel | IED1$LD0$XCBR1$CF$Pos.ctlModel",
};
// Report rows carry the "RPT/rpt1:" prefix. The stVal item becomes a root without members, while
// TotW keeps its mag$f and q members.
const std::vector<std::string> kRpt1Rows = {
    "RPT/rpt1:IED1LD0/XCBR1$ST$Pos$stVal | IED1$LD0$XCBR1$ST$Pos$stVal | 1",
    "RPT/rpt1:IED1LD0/MMXU1$MX$TotW | IED1$LD0$MMXU1$MX$TotW | 1",
    "  mag$f | IED1$LD0$MMXU1$MX$TotW.mag$f",
    "  q | IED1$LD0$MMXU1$MX$TotW.q",
};

// Concatenates expected row groups in the order given, which the cases use for the ST, CO and CF
// roots.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A single attribute becomes a level 3 root. Dragging Pos gives one root per constraint, but SBOw
// only produces kOnlyOper. A "0" control model drops the CO rows with kStatusOnly. An unsupported
// member is left out of a report but refuses a whole GOOSE. The limits are ten reports and four
// GOOSE.
const DropCase kDropCases[] = {
    {"single attribute stands alone", {"LD0", "XCBR1", "Pos", "stVal"}, nullptr, {},
     {"IED1LD0/XCBR1$ST$Pos$stVal | IED1$LD0$XCBR1$ST$Pos$stVal | 3"}, {}, {}},
    {"single attribute of an unsupported class", {"LD0", "MHAI1", "HA", "q"}, nullptr,
     {"IED1$LD0$MHAI1$ST$HA$q" + kUnsupported}, {}, {}, {}},
    {"one root per constraint, control with SBOw", {"LD0", "XCBR1", "Pos"}, nullptr, {kOnlyOper},
     Join({kPosStRows, kPosOperRows, kPosCfRows}), {}, {}},
    {"first constraint without mappable member", {"LD0", "XCBR1", "Pos"},
     [](CMySuperGrid&, const Payload& payload) {
         // Every ST item is made unsupported, and the ST root vanishes without a kUnsupported
         // message.
         for (MappedItem* item : payload)
             if (item->functionalConstraint == "ST")
                 item->cdcSupported = false;
     },
     {kOnlyOper}, Join({kPosOperRows, kPosCfRows}), {}, {}},
    {"control model status only", {"LD0", "XCBR1", "Pos"},
     [](CMySuperGrid&, const Payload& payload) {
         for (MappedItem* item : payload)
             if (item->functionalConstraint == "CO")
                 item->ControlModel() = "0";
     },
     {kOnlyOper, kStatusOnly}, Join({kPosStRows, kPosCfRows}), {}, {}},
    {"Oper dropped with control model status only", {"LD0", "XCBR1", "Pos", "Oper"},
     [](CMySuperGrid&, const Payload& payload) { payload[0]->ControlModel() = "0"; }, {kStatusOnly}, {}, {}, {}},
    {"Oper dropped", {"LD0", "XCBR1", "Pos", "Oper"}, nullptr, {}, kPosOperRows, {}, {}},
    {"SBOw dropped", {"LD0", "XCBR1", "Pos", "SBOw"}, nullptr, {kOnlyOper}, {}, {}, {}},
    {"Cancel in the payload", {"LD0", "XCBR1", "Pos"},
     [](CMySuperGrid&, const Payload& payload) {
         for (MappedItem* item : payload) {
             // Renaming SBOw to Cancel gives the same message and rows as the plain Pos drag.
             size_t at = item->dataPath.find("$SBOw");
             if (at != std::string::npos)
                 item->dataPath.replace(at, 5, "$Cancel");
         }
     },
     {kOnlyOper}, Join({kPosStRows, kPosOperRows, kPosCfRows}), {}, {}},
    {"all items without constraint", {"LD0", "XCBR1", "Pos"},
     [](CMySuperGrid&, const Payload& payload) {
         // When every item gets the constraint "XX", nothing is mapped and no message is shown.
         SetFcWhere(payload, "XX", [](const MappedItem&) { return true; });
     },
     {}, {}, {}, {}},
    {"report", {"LD0", "LLN0", "Reports", "rpt1"}, nullptr, {}, kRpt1Rows, {"LD0_LLN0_rpt1"}, {}},
    {"same report twice", {"LD0", "LLN0", "Reports", "rpt1"},
     [](CMySuperGrid& grid, const Payload&) { grid.SubscribedReports = {"LD0_LLN0_rpt1"}; },
     {"Report rpt1 is already subscribed."}, {}, {"LD0_LLN0_rpt1"}, {}},
    {"indexed report with an instance subscribed", {"LD0", "LLN0", "Reports", "rpt1"},
     [](CMySuperGrid& grid, const Payload& payload) {
         // The payload is marked as indexed with the instance name that is already subscribed, so
         // the drop is refused and the list is unchanged.
         grid.SubscribedReports = {"LD0_LLN0_rpt1_02"};
         for (MappedItem* item : payload) {
             item->Indexed() = true;
             item->SubscriptionName() = "LD0_LLN0_rpt1_02";
         }
     },
     {"Only one instance of report rpt1_02 is allowed to be subscribed."}, {}, {"LD0_LLN0_rpt1_02"}, {}},
    {"eleventh report", {"LD0", "LLN0", "Reports", "rpt1"},
     [](CMySuperGrid& grid, const Payload&) { grid.SubscribedReports = TenNames(); },
     {"Maximum report subscription limit is reached."}, {}, TenNames(), {}},
    {"report with an unsupported member", {"LD0", "LLN0", "Reports", "rpt1"},
     [](CMySuperGrid&, const Payload& payload) { payload[0]->cdcSupported = false; },
     {"IED1$LD0$XCBR1$ST$Pos$stVal" + kUnsupported},
     {kRpt1Rows.begin() + 1, kRpt1Rows.end()}, {"LD0_LLN0_rpt1"}, {}},
    {"GOOSE", {"LD0", "LLN0", "Goose", "gcb2"}, nullptr, {},
     {"GSE/gcb2:IED1LD0/XCBR1$ST$Pos$stVal | IED1$LD0$XCBR1$ST$Pos$stVal | 1"}, {}, {"LD0_LLN0_gcb2"}},
    {"GOOSE with an unsupported member", {"LD0", "LLN0", "Goose", "gcb1"}, nullptr,
     {"gcb1 can not be subscribed as it contains data from unsupported CDC"}, {}, {}, {}},
    {"same GOOSE twice", {"LD0", "LLN0", "Goose", "gcb2"},
     [](CMySuperGrid& grid, const Payload&) { grid.SubscribedGoose = {"LD0_LLN0_gcb2"}; },
     {"GOOSE gcb2 is already subscribed."}, {}, {}, {"LD0_LLN0_gcb2"}},
    {"fifth GOOSE", {"LD0", "LLN0", "Goose", "gcb2"},
     [](CMySuperGrid& grid, const Payload&) { grid.SubscribedGoose = {"a", "b", "c", "d"}; },
     {"Maximum GOOSE subscription limit is reached."}, {}, {}, {"a", "b", "c", "d"}},
};

class MappingRules : public testing::Test {
protected:
    ScopedScriptedUi ui;
    TempDir dir;
    ControlTypeMap controlTypes;
    // controlTypes is declared before tree because the tree is built from it.
    CIEDTreeModel tree{controlTypes};
    CMySuperGrid grid;

    void SetUp() override
    {
        std::string manufacturer = "Maker";
        ASSERT_TRUE(tree.LoadSclFile(dir.Write("ied.scd", PayloadFixtureScl("IED1")), "IED1", manufacturer));
        tree.SetSelectedIedName("IED1");
        // The tree records its drags in this grid's dragState.
        tree.SetDragState(&grid.dragState);
        CMySuperGrid::MappingContext context;
        context.iedName = "IED1";
        grid.SetContext(context);
    }
    // Returns false when the label path is not found or the tree refuses to start the drag.
    bool Drag(const std::vector<std::string>& labels)
    {
        TreeItem* item = FindTreePath(tree, labels);
        return item && tree.BeginDrag(item);
    }
};

TEST_F(MappingRules, DropsGiveRowsMessagesAndSubscriptions)
{
    for (const DropCase& drop : kDropCases) {
        SCOPED_TRACE(drop.name);
        // A fresh grid per case keeps rows and subscriptions from carrying over. The tree's drag
        // state is rebound to it and the shared context is copied in.
        CMySuperGrid fresh;
        tree.SetDragState(&fresh.dragState);
        fresh.SetContext(grid.GetContext());
        ui->Clear();
        ASSERT_TRUE(Drag(drop.drag));
        if (drop.prepare)
            drop.prepare(fresh, tree.GetPayload());
        fresh.OnGridLButtonUp();
        EXPECT_EQ(ui->Messages(), drop.messages);
        for (const auto& record : ui->Records())
            EXPECT_EQ(record.icon, MsgIcon::Warning);
        EXPECT_EQ(GridRows(fresh), drop.rows);
        EXPECT_EQ(fresh.SubscribedReports, drop.reports);
        EXPECT_EQ(fresh.SubscribedGoose, drop.goose);
        // Every release ends the drag, whether or not it mapped anything.
        EXPECT_FALSE(fresh.dragState.dragging);
    }
}

TEST_F(MappingRules, SubscriptionTypesAndMarksReachTheTreeRecords)
{
    // A report drop writes its type identifier and subscription name back to the root's tree
    // record, and marks the stVal leaf as a root.
    ASSERT_TRUE(Drag({"LD0", "LLN0", "Reports", "rpt1"}));
    grid.OnGridLButtonUp();
    const MappedItem* root = FindTreePath(tree, {"LD0", "MMXU1", "TotW"})->data.get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->TypeIdentifier(), "IED1$MX$MV_1");
    EXPECT_TRUE(root->Subscribed());
    EXPECT_EQ(root->SubscriptionName(), "LD0_LLN0_rpt1");
    const MappedItem* leaf = FindTreePath(tree, {"LD0", "XCBR1", "Pos", "stVal"})->data.get();
    EXPECT_EQ(leaf->TypeIdentifier(), "IED1$da$DPC_1");
    EXPECT_TRUE(leaf->RootMark());
}

TEST_F(MappingRules, DeletingTheRowsOfAReportFreesItsSubscription)
{
    // Nine names plus rpt1 fill the list to ten, so rpt2 is then refused.
    grid.SubscribedReports = TenNames();
    grid.SubscribedReports.pop_back();
    ASSERT_TRUE(Drag({"LD0", "LLN0", "Reports", "rpt1"}));
    grid.OnGridLButtonUp();
    ASSERT_EQ(grid.SubscribedReports.size(), 10u);
    ASSERT_TRUE(Drag({"LD0", "LLN0", "Reports", "rpt2"}));
    grid.OnGridLButtonUp();
    EXPECT_EQ(ui->Messages().back(), "Maximum report subscription limit is reached.");
    // Deleting one of the report's two roots frees nothing; deleting both frees its slot.
    ui->QueueAnswer(MsgAnswer::Yes);
    // Each Yes answers the delete confirmation for the selected top row.
    grid.SetSelectedRows({0});
    grid.OnCommand(CMySuperGrid::kDeleteCommand);
    EXPECT_EQ(grid.SubscribedReports.size(), 10u);
    ui->QueueAnswer(MsgAnswer::Yes);
    grid.SetSelectedRows({0});
    grid.OnCommand(CMySuperGrid::kDeleteCommand);
    // Only the second deletion frees the slot, so rpt2 then fits and is appended at the end.
    EXPECT_EQ(grid.SubscribedReports.size(), 9u);
    ASSERT_TRUE(Drag({"LD0", "LLN0", "Reports", "rpt2"}));
    grid.OnGridLButtonUp();
    EXPECT_EQ(grid.SubscribedReports.back(), "LD0_LLN0_rpt2");
    EXPECT_FALSE(grid.GetRoots().empty());
}

TEST_F(MappingRules, DragFlagEndsWithEveryDrag)
{
    CMainDoc document;
    // The document is attached so that MappingChanged shows when a drop actually adds a row.
    grid.SetDocument(&document);
    // A refused drag leaves no payload; its end over the grid adds nothing and clears the flag.
    EXPECT_FALSE(Drag({"LD0"}));
    // Even a refused drag sets the dragging flag, which only the release over the grid clears.
    EXPECT_TRUE(grid.dragState.dragging);
    grid.OnGridLButtonUp();
    EXPECT_FALSE(grid.dragState.dragging);
    // A drag that ends elsewhere: a later release over the grid maps nothing.
    ASSERT_TRUE(Drag({"LD0", "XCBR1", "Pos", "stVal"}));
    tree.EndDrag();
    grid.OnGridLButtonUp();
    EXPECT_TRUE(grid.GetRoots().empty());
    ASSERT_TRUE(Drag({"LD0", "XCBR1", "Pos", "stVal"}));
    // The flag stays false until a drop adds a row, and that drop sets it.
    EXPECT_FALSE(document.MappingChanged);
    grid.OnGridLButtonUp();
    EXPECT_EQ(grid.GetRoots().size(), 1u);
    EXPECT_TRUE(document.MappingChanged);
}

// The leading "XX" in the data path and MMS path is kept, and only the later field equal to the
// old constraint is replaced. In "IED1$XX$DPC" the field after IED1 is replaced.
TEST(MappingRulesHelpers, SetItemFcReplacesOnlyAFieldAfterTheStart)
{
    MappedItem item;
    item.functionalConstraint = "XX";
    item.dataPath = "XX$LD0$LN$XX$Pos";
    item.MmsPath() = "XXLD0/LN$XX$Pos";
    item.TypeIdentifier() = "IED1$XX$DPC";
    CMySuperGrid::SetItemFc(item, "ST");
    EXPECT_EQ(item.dataPath, "XX$LD0$LN$ST$Pos");
    EXPECT_EQ(item.MmsPath(), "XXLD0/LN$ST$Pos");
    EXPECT_EQ(item.TypeIdentifier(), "IED1$ST$DPC");
    EXPECT_EQ(item.functionalConstraint, "ST");
}

} // namespace
