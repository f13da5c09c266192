/*
 * Exercises CMySuperGrid, a CSuperGridCtrl subclass that shows tag rows. The tests cover its five
 * columns, the rules by which AddGridRow and AddMappedItem turn a tag row into column texts and an
 * image, and how level-0 rows attach to the most recently added root. A second fixture builds
 * three roots with members and attaches a RecordingView. It checks the right-click menu, the rows
 * removed by the delete command and the order of notifications, and the drag and selection-look
 * queries.
 */
#include "CMainDoc.h"
#include "CMySuperGrid.h"
#include "MappedItem.h"
#include "SuperGridTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Every row made here is IED1's four-byte BOOLEAN command tag, so the case loop can check that
// AddGridRow keeps those fields. The last parameter fills nonIndexReportName.
_TAG_ROW TagRow(const std::string& mmsPath, const std::string& tagName, const std::string& doType = "DPC",
                const std::string& ctrlModel = "1", const std::string& subscription = "")
{
    _TAG_ROW row;
    row.mmsPath = mmsPath;
    row.tagName = tagName;
    row.iedName = "IED1";
    row.dataType = "BOOLEAN";
    row.doType = doType;
    row.ctrlModel = ctrlModel;
    row.nonIndexReportName = subscription;
    row.sizeInBytes = 4;
    row.isCmdTag = 1;
    return row;
}

std::vector<std::string> SubItems(const CItemInfo& record)
{
    std::vector<std::string> texts;
    for (int i = 0; i < record.GetSubItemCount(); ++i)
        texts.push_back(record.GetSubItemText(i));
    return texts;
}

TEST(MySuperGrid, SetsUpItsFiveColumnsWithGridLines)
{
    CMySuperGrid grid;
    grid.SetupColumns();
    std::vector<std::pair<std::string, int>> columns;
    for (const auto& column : grid.GetColumns())
        columns.emplace_back(column.header, column.width);
    EXPECT_EQ(columns, (std::vector<std::pair<std::string, int>>{
                           {"61850 Path", 300}, {"Tag Name", 300}, {"Type", 60}, {"Access", 50}, {"CtlModel", 60}}));
    EXPECT_TRUE(grid.HasGridLines());
}

TEST(MySuperGrid, AddGridRowFillsTheColumnsByItsRules)
{
    struct Case {
        const char* name;
        _TAG_ROW row;
        int level;
        std::vector<std::string> subItems;
        int image;
        bool root;
    };
    // subItems lists the texts after the first column. At level 1 they are tag name, data type and
    // DOType, plus the control model only when the path holds Oper. Level 3 drops DOType. A
    // level-0 row or a dotted tag name shows only tag name and type. The report's third text is
    // simply its empty DOType.
    const std::vector<Case> cases = {
        {"a member in an empty grid becomes a root",
         TagRow("IED1LD0/XCBR1$ST$Pos$stVal", "IED1$LD0$XCBR1$ST$Pos.stVal"), 0,
         {"IED1$LD0$XCBR1$ST$Pos.stVal", "BOOLEAN"}, 27, true},
        {"level 3 with Oper shows the control model under Access",
         TagRow("IED1LD0/CSWI1$CO$Pos$Oper", "IED1$LD0$CSWI1$CO$Pos", "DPC", "4"), 3,
         {"IED1$LD0$CSWI1$CO$Pos", "BOOLEAN", "4"}, 7, true},
        {"a level 3 row loaded back as level 1 shows its type",
         TagRow("IED1LD0/CSWI1$CO$Pos$Oper", "IED1$LD0$CSWI1$CO$Pos", "DPC", "4"), 1,
         {"IED1$LD0$CSWI1$CO$Pos", "BOOLEAN", "DPC", "4"}, 7, true},
        {"a dotted tag name skips the type", TagRow("IED1LD0/MMXU1$MX$A", "IED1$LD0$MMXU1$MX$A.phsA"), 1,
         {"IED1$LD0$MMXU1$MX$A.phsA", "BOOLEAN"}, 6, true},
        {"report", TagRow("RPT/IED1LD0/LLN0$BR$brcb", "IED1$LD0$LLN0$RPT$brcb", "", "0", "LD0_LLN0_brcb"), 1,
         {"IED1$LD0$LLN0$RPT$brcb", "BOOLEAN", ""}, 24, true},
        {"GOOSE", TagRow("GSE/x", "IED1$LD0$LLN0$GSE$gcb"), 1, {"IED1$LD0$LLN0$GSE$gcb", "BOOLEAN", "DPC"}, 25, true},
        {"BL", TagRow("x", "IED1$LD0$XCBR1$BL$BlkOpn"), 1, {"IED1$LD0$XCBR1$BL$BlkOpn", "BOOLEAN", "DPC"}, 30, true},
        {"SDO", TagRow("x", "a$b$c$SDO"), 1, {"a$b$c$SDO", "BOOLEAN", "DPC"}, 23, true},
        {"an unknown text sets no image", TagRow("x", "a$b$c$ZZ$d"), 1, {"a$b$c$ZZ$d", "BOOLEAN", "DPC"}, -1, true},
        {"too few fields set no image", TagRow("x", "a$b$c"), 1, {"a$b$c", "BOOLEAN", "DPC"}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMySuperGrid grid;
        grid.SetupColumns();
        grid.AddGridRow(c.row, c.level);
        ASSERT_EQ(grid.GetItemCount(), 1);
        CSuperGridCtrl::CTreeItem* node = grid.GetRowNode(0);
        EXPECT_EQ(node->parent, nullptr);
        EXPECT_EQ(grid.GetCurrentRoot(), node);
        const CItemInfo& record = *node->record;
        EXPECT_EQ(record.GetItemText(), c.row.mmsPath);
        EXPECT_EQ(SubItems(record), c.subItems);
        // The image follows the fourth $-separated field of the tag name: ST gives 27, MX 6, CO 7,
        // RPT 24, GSE 25, BL 30 and SDO 23. An unknown field, or fewer than four fields, leaves
        // -1.
        EXPECT_EQ(record.GetImage(), c.image);
        // isParent records the level passed in, even for the level-0 row that had to become a
        // root.
        EXPECT_EQ(record.tagRow.isParent, c.level);
        EXPECT_EQ(record.tagRow.iedName, "IED1");
        EXPECT_EQ(record.tagRow.sizeInBytes, 4);
        EXPECT_EQ(record.tagRow.isCmdTag, 1);
    }
}

TEST(MySuperGrid, MembersJoinTheLastRootAddedWhileItExists)
{
    ScopedScriptedUi ui;
    CMainDoc document;
    CMySuperGrid grid;
    grid.SetDocument(&document);
    grid.AddGridRow(TagRow("a", "I$L$N$ST$A"), 1);
    grid.AddGridRow(TagRow("b", "I$L$N$ST$B"), 1);
    grid.AddGridRow(TagRow("b1", "I$L$N$ST$B.x"), 0);
    grid.AddGridRow(TagRow("b2", "I$L$N$ST$B.y"), 0);
    // b1 and b2 joined b, the last root added, not a. Members start hidden, so only the two roots
    // are shown.
    EXPECT_EQ(ShownRows(grid), "a b");
    CSuperGridCtrl::CTreeItem* b = grid.GetRowNode(1);
    EXPECT_EQ(grid.GetChildCount(b), 2);
    EXPECT_EQ(grid.GetItemIcon(b->children[0]), 27);
    grid.Expand(b, 1);
    EXPECT_EQ(ShownRows(grid), "a b b1 b2");

    // With the current root deleted, a member has no root to join and becomes one.
    grid.SetSelectedRows({1});
    // The command acts on the selected row 1, root b, and removes b1 and b2 with it.
    grid.OnCommand(CMySuperGrid::kDeleteCommand);
    EXPECT_EQ(grid.GetCurrentRoot(), nullptr);
    grid.AddGridRow(TagRow("c1", "I$L$N$ST$C.x"), 0);
    EXPECT_EQ(ShownRows(grid), "a c1");
    grid.DeleteAll();
    EXPECT_EQ(grid.GetCurrentRoot(), nullptr);
}

TEST(MySuperGrid, IconsComeFromTheImageOrTheExpansionState)
{
    CMySuperGrid grid;
    EXPECT_EQ(grid.GetItemIcon(nullptr), 0);
    grid.AddGridRow(TagRow("a", "no$image"), 1);
    CSuperGridCtrl::CTreeItem* root = grid.GetRowNode(0);
    // Without an image (a two-field tag name gives -1), the icon follows the node's state: 2 with
    // no children, 1 collapsed with children, 0 expanded. A null node also gives 0.
    EXPECT_EQ(grid.GetItemIcon(root), 2);
    grid.AddChildNode(root, NamedRecord("child"));
    EXPECT_EQ(grid.GetItemIcon(root), 1);
    grid.Expand(root, 0);
    EXPECT_EQ(grid.GetItemIcon(root), 0);
}

TEST(MySuperGrid, AddMappedItemConvertsByRole)
{
    MappedItem item;
    item.MmsPath() = "IED1LD0/CSWI1$CO$Pos$Oper";
    item.dataPath = "IED1$LD0$CSWI1$CO$Pos";
    item.IedName() = "IED1";
    item.DataType() = "";
    item.TypeIdentifier() = "DPC_1";
    item.ControlModel() = "4";
    item.SubscriptionName() = "sub";
    item.SizeInBytes() = 12;
    item.ParentCode() = 2;
    item.CommandFlag() = true;
    CMySuperGrid grid;
    grid.AddMappedItem(item, 1);
    const _TAG_ROW& tag = grid.GetRowNode(0)->record->tagRow;
    EXPECT_EQ(tag.mmsPath, "IED1LD0/CSWI1$CO$Pos$Oper");
    EXPECT_EQ(tag.tagName, "IED1$LD0$CSWI1$CO$Pos");
    EXPECT_EQ(tag.iedName, "IED1");
    EXPECT_EQ(tag.doType, "DPC_1");
    EXPECT_EQ(tag.ctrlModel, "4");
    EXPECT_EQ(tag.nonIndexReportName, "sub");
    EXPECT_EQ(tag.sizeInBytes, 12);
    EXPECT_EQ(tag.isParent, 1);   // the level
    EXPECT_EQ(tag.isCmdTag, 1);
    // ParentCode 2 is overridden by the level argument 1. The texts follow the level-1 rule with
    // the Oper control model, and the empty data type shows as blank.
    EXPECT_EQ(SubItems(*grid.GetRowNode(0)->record),
              (std::vector<std::string>{"IED1$LD0$CSWI1$CO$Pos", "", "DPC_1", "4"}));
}

class MySuperGridRows : public testing::Test {
protected:
    ScopedScriptedUi ui;
    CMainDoc document;
    CMySuperGrid grid;
    RecordingView view;

    // A (A.x, A.y), B (B.x), C: A and B expanded.
    void SetUp() override
    {
        grid.SetDocument(&document);
        grid.AddGridRow(TagRow("A", "I$L$N$ST$A", "", "", "rA"), 1);
        grid.AddGridRow(TagRow("A.x", "I$L$N$ST$A.x"), 0);
        grid.AddGridRow(TagRow("A.y", "I$L$N$ST$A.y"), 0);
        grid.AddGridRow(TagRow("B", "I$L$N$ST$B"), 1);
        grid.AddGridRow(TagRow("B.x", "I$L$N$ST$B.x"), 0);
        grid.AddGridRow(TagRow("C", "I$L$N$ST$C"), 1);
        // Expand takes the node's current row; B is at row 3 only once A's two members are shown.
        grid.Expand(grid.GetRowNode(0), 0);
        grid.Expand(grid.GetRowNode(3), 3);
        // The view is attached last, so its log holds only what the tests do.
        grid.SetView(&view);
    }
};

TEST_F(MySuperGridRows, RightClickOffersDeleteUnlessAMemberRowIsSelected)
{
    // A A.x A.y B B.x C
    struct Case {
        std::vector<int> selected;
        int clicked;
        bool menu;
    };
    // Row 1 is A.x, row 4 B.x and row 5 C. The menu depends on the selection, not on the clicked
    // row. Any selected member row suppresses it, even when a root is clicked, and the order of
    // {4, 5} makes no difference. A selected root B still allows it when its member B.x is
    // clicked. Clicking no row (-1) offers nothing.
    const Case cases[] = {
        {{}, 0, true}, {{0}, 1, true}, {{1}, 1, false}, {{1}, 0, false}, {{4, 5}, 2, false},
        {{5, 4}, 2, false}, {{3}, 4, true}, {{}, -1, false},
    };
    for (const Case& c : cases) {
        view.log.clear();
        grid.SetSelectedRows(c.selected);
        view.log.clear();
        grid.OnGridRButtonDown(c.clicked);
        EXPECT_EQ(view.log, c.menu ? std::vector<std::string>{"menu 1001 D&elete"} : std::vector<std::string>{})
            << "clicked " << c.clicked;
        // The click never changes the selection.
        EXPECT_EQ(grid.GetSelectedRows().size(), c.selected.size());
    }
    EXPECT_TRUE(ui->Records().empty());
}

TEST_F(MySuperGridRows, DeleteCommandRemovesExactlyTheSelectedRootsWithTheirMembers)
{
    grid.SubscribedReports = {"rA"};
    grid.SetSelectedRows({0, 3});   // A (expanded) and B
    view.log.clear();
    grid.OnCommand(CMySuperGrid::kDeleteCommand);
    EXPECT_EQ(ShownRows(grid), "C");
    EXPECT_TRUE(document.MappingChanged);
    // "rA" is only freed for rows whose path starts with RPT.
    EXPECT_EQ(grid.SubscribedReports, std::vector<std::string>{"rA"});
    // B is removed before A, from the bottom row up, so row 0 still holds A when its turn comes.
    // One selection change falls between the two removals.
    EXPECT_EQ(view.log, (std::vector<std::string>{"remove B", "selection", "remove A"}));
}

TEST_F(MySuperGridRows, OwnRowsCannotBeDraggedNorEdited)
{
    // A drag image is made only while dragState.dragging is set, and only for an existing row; 99
    // lies past the six rows.
    EXPECT_FALSE(grid.MakeRowDragImage(0));
    grid.dragState.dragging = true;
    EXPECT_TRUE(grid.MakeRowDragImage(0));
    EXPECT_FALSE(grid.MakeRowDragImage(99));
    // Member A.x at row 1 is drawn as unselected, while root A at row 0 is not.
    EXPECT_TRUE(grid.LooksUnselected(1));
    EXPECT_FALSE(grid.LooksUnselected(0));
}

} // namespace
