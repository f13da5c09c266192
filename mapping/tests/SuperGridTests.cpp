/*
 * Exercises CSuperGridCtrl, a grid over a forest of CTreeItem nodes in which only nodes with all
 * ancestors expanded occupy rows, in pre-order. The fixture builds a named tree, keeps the nodes
 * in a map and attaches a RecordingView whose log shows what each operation reports. The tests
 * cover expanding and collapsing with their returned rows, subtree and root walks, removal and
 * where the selection moves, the confirmed delete key with its member and subscription rules,
 * column and keypad keys, and the hooks a subclass uses to veto or follow actions.
 */
#include "CMainDoc.h"
#include "CSuperGridCtrl.h"
#include "SuperGridTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Node = CSuperGridCtrl::CTreeItem;

// A(A1, A2(A2a, A2b)), B(B1), C: all collapsed.
class SuperGrid : public testing::Test {
protected:
    ScopedScriptedUi ui;
    CMainDoc document;
    CSuperGridCtrl grid;
    RecordingView view;
    // Holds nodes by name, so cases can refer to hidden nodes as well as shown ones.
    std::map<std::string, Node*> nodes;

    void SetUp() override
    {
        grid.SetDocument(&document);
        Add("A");
        Add("A1", "A");
        Add("A2", "A");
        Add("A2a", "A2");
        Add("A2b", "A2");
        Add("B");
        Add("B1", "B");
        Add("C");
        grid.SetView(&view);
    }
    // Adds a root when parent is empty, or else a child of a node added earlier; nodes.at throws
    // for an unknown parent name.
    Node* Add(const std::string& name, const std::string& parent = "", const std::string& tagName = "",
              const std::string& mmsPath = "", const std::string& subscription = "")
    {
        CItemInfo* record = NamedRecord(name, tagName, mmsPath, subscription);
        Node* node = parent.empty() ? grid.AddRootNode(record) : grid.AddChildNode(nodes.at(parent), record);
        nodes[name] = node;
        return node;
    }
    // GetItemRow gives -1 for a node that is not shown.
    int Row(const std::string& name) { return grid.GetItemRow(nodes.at(name)); }
    // Expand needs the node's current row and returns the last row it shows.
    int Expand(const std::string& name) { return grid.Expand(nodes.at(name), Row(name)); }
    void Select(const std::vector<std::string>& names)
    {
        std::vector<int> rows;
        for (const std::string& name : names)
            rows.push_back(Row(name));
        grid.SetSelectedRows(rows);
    }
};

TEST_F(SuperGrid, ShowsExactlyTheNodesUnderExpandedAncestorsInPreOrder)
{
    EXPECT_EQ(ShownRows(grid), "A B C");
    // Children added with AddChildNode are hidden; their parents show a plus.
    EXPECT_TRUE(grid.IsCollapsed(nodes["A"]));
    EXPECT_TRUE(grid.IsCollapsed(nodes["A2"]));
    EXPECT_FALSE(grid.IsCollapsed(nodes["C"]));
    EXPECT_EQ(Row("A1"), -1);

    struct Step {
        const char* action;
        const char* node;
        const char* rows;
        int result; // Expand's last row
    };
    // Expanding A at row 0 shows A1 and A2 at rows 1 and 2 and returns 2. A2 then shows its
    // children at 3 and 4. B, now at row 5, shows B1 at 6. A repeated or childless expand returns
    // the node's own row. Collapsing A hides every shown descendant at once.
    const Step steps[] = {
        {"expand", "A", "A A1 A2 B C", 2},
        {"expand", "A2", "A A1 A2 A2a A2b B C", 4},
        {"expand", "B", "A A1 A2 A2a A2b B B1 C", 6},
        {"expand", "A2", "A A1 A2 A2a A2b B B1 C", 2},  // already expanded: nothing inserted
        {"expand", "C", "A A1 A2 A2a A2b B B1 C", 7},   // no children
        {"collapse", "A", "A B B1 C", 0},
        // Expanding again shows only the direct children; A2 kept no expansion.
        {"expand", "A", "A A1 A2 B B1 C", 2},
        {"collapse", "B", "A A1 A2 B C", 0},
        {"collapse", "A1", "A A1 A2 B C", 0},           // no children
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.action) + " " + step.node);
        if (std::string(step.action) == "expand")
            EXPECT_EQ(Expand(step.node), step.result);
        else
            grid.Collapse(nodes[step.node]);
        EXPECT_EQ(ShownRows(grid), step.rows);
    }
    EXPECT_TRUE(grid.IsCollapsed(nodes["A2"]));
    EXPECT_EQ(Row("A2a"), -1);
    EXPECT_EQ(Row("A2"), 2);
    // Only real changes reach the view. The repeated expand of A2 and the childless C and A1 send
    // nothing, and collapsing A sends one entry although A2 closed with it.
    EXPECT_EQ(view.log, (std::vector<std::string>{"expand A", "expand A2", "expand B", "collapse A", "expand A",
                                                  "collapse B"}));
}

TEST_F(SuperGrid, ExpandsOnlyANodeOnItsOwnRow)
{
    // A2 is hidden: expanding it must not insert its children anywhere.
    EXPECT_EQ(grid.Expand(nodes["A2"], 1), 1);
    EXPECT_EQ(ShownRows(grid), "A B C");
    EXPECT_TRUE(grid.IsCollapsed(nodes["A2"]));
}

TEST_F(SuperGrid, AChildAddedBelowAnExpandedParentStaysHidden)
{
    Expand("A");
    Expand("A2");
    Add("A3", "A");
    // Adding a child to A collapses A and hides its shown subtree. Re-expanding A then shows only
    // its direct children.
    EXPECT_EQ(ShownRows(grid), "A B C");
    EXPECT_TRUE(grid.IsCollapsed(nodes["A"]));
    Expand("A");
    EXPECT_EQ(ShownRows(grid), "A A1 A2 A3 B C");
}

TEST_F(SuperGrid, ExpandAllOpensTheSubtreeAndTellsTheViewOnce)
{
    int last = 0;
    grid.ExpandAll(nodes["A"], last);
    EXPECT_EQ(ShownRows(grid), "A A1 A2 A2a A2b B C");
    // 4 is the row of A2b, the last row of A's opened subtree. The view gets a single reset
    // instead of one expand per node.
    EXPECT_EQ(last, 4);
    EXPECT_EQ(view.log, std::vector<std::string>{"reset"});
}

TEST_F(SuperGrid, NextNodeWalksASubtreeInPreOrderWithHiddenNodes)
{
    struct Case {
        const char* start;
        const char* current;
        const char* next;
    };
    // The walk covers hidden nodes in pre-order and stays inside start's subtree. At the end of
    // the walk, or when current lies outside the subtree, current itself is returned.
    const Case cases[] = {
        {"A", "A", "A1"},    {"A", "A1", "A2"},  {"A", "A2", "A2a"}, {"A", "A2a", "A2b"},
        {"A", "A2b", "A2b"}, // end of the walk: current itself
        {"A2", "A2b", "A2b"}, {"A2", "A2a", "A2b"},
        {"A2", "A1", "A1"},  // outside the subtree
        {"B", "B1", "B1"},   {"C", "C", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.current);
        EXPECT_EQ(grid.GetNextNode(nodes[c.start], nodes[c.current])->record->GetItemText(), c.next);
    }
}

TEST_F(SuperGrid, RootWalkAndCounts)
{
    std::string names;
    for (int position = grid.GetFirstRootPosition(); position != -1;)
        names += grid.GetNextRootNode(position)->record->GetItemText();
    EXPECT_EQ(names, "ABC");
    EXPECT_EQ(grid.GetChildCount(nodes["A"]), 2);
    EXPECT_TRUE(grid.NodeHasChildren(nodes["A2"]));
    EXPECT_FALSE(grid.NodeHasChildren(nodes["C"]));
    // A2a lies two levels below root A and has indent 3.
    EXPECT_EQ(nodes["A2a"]->indent, 3);
}

TEST_F(SuperGrid, RemovingARowSelectsTheRowThatTakesItsPlace)
{
    struct Case {
        const char* removed;
        std::vector<std::string> selectedBefore;
        const char* rows;
        const char* selectedAfter;
    };
    // Before each removal the rows are A A1 A2 B C. Removing row 0 takes A's subtree and keeps B
    // selected. Removing A2 at row 2 with nothing selected selects B, which moves into row 2.
    // Removing the last row C adds the new last row B to A1. Removing the selected A1 passes the
    // selection to A2.
    const std::vector<Case> cases = {
        {"A", {"B"}, "B C", "B"},                    // row 0: selection unchanged
        {"A2", {}, "A A1 B C", "B"},                 // middle: the row moving into its place
        {"C", {"A1"}, "A A1 A2 B", "A1 B"},          // last: the new last row, others kept
        {"A1", {"A1"}, "A A2 B C", "A2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        // Each case rebuilds the tree, because the previous removal changed it.
        grid.DeleteAll();
        nodes.clear();
        for (auto [name, parent] : std::vector<std::pair<std::string, std::string>>{
                 {"A", ""}, {"A1", "A"}, {"A2", "A"}, {"A2a", "A2"}, {"B", ""}, {"C", ""}})
            Add(name, parent);
        Expand("A");   // A A1 A2 B C
        Select(c.selectedBefore);
        grid.RemoveNode(nodes[c.removed], Row(c.removed));
        EXPECT_EQ(ShownRows(grid), c.rows);
        EXPECT_EQ(SelectedRows(grid), c.selectedAfter);
    }
}

TEST_F(SuperGrid, DeleteAllEmptiesTheGridWithOneReset)
{
    Expand("A");
    grid.DeleteAll();
    EXPECT_EQ(grid.GetItemCount(), 0);
    EXPECT_EQ(grid.GetFirstRootPosition(), -1);
    EXPECT_EQ(view.log.back(), "reset");
}

TEST_F(SuperGrid, DeleteAsksEvenWithoutSelectionAndNoChangesNothing)
{
    // The queued No answers the first delete question, so A stays and the document is not marked
    // changed.
    ui->QueueAnswer(MsgAnswer::No);
    Select({"A"});
    EXPECT_TRUE(grid.OnKey(CSuperGridCtrl::Key::Delete));
    EXPECT_EQ(ShownRows(grid), "A B C");
    EXPECT_FALSE(document.MappingChanged);

    Select({});
    grid.OnKey(CSuperGridCtrl::Key::Delete);
    // The second delete, with nothing selected, still asks. With no answer queued, the document is
    // marked changed although no row goes.
    ASSERT_EQ(ui->Records().size(), 2u);
    const auto& question = ui->Records().back();
    EXPECT_EQ(question.text, "This action will delete the selected data. The data mapping will be updated. Continue?");
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_EQ(question.icon, MsgIcon::Question);
    EXPECT_TRUE(document.MappingChanged);
    EXPECT_EQ(ShownRows(grid), "A B C");
}

TEST_F(SuperGrid, MemberRowsSurviveDeleteUnlessTheirRootGoes)
{
    grid.DeleteAll();
    Add("R", "", "IED$LD$LN$ST$Pos");
    Add("M1", "R", "IED$LD$LN$ST$Pos.stVal");
    Add("M2", "R", ".leading");   // a leading dot protects nothing
    Add("S", "", "IED$LD$LN$MX$A");
    Add("S1", "S", "IED$LD$LN$MX$A.mag");
    Expand("R");
    Expand("S");
    // R M1 M2 S S1
    Select({"M1", "M2", "S1"});
    grid.OnKey(CSuperGridCtrl::Key::Delete);
    EXPECT_EQ(ShownRows(grid), "R M1 S S1");

    // Deleting root S takes its member S1 along. M1 stays because its root R is not selected.
    Select({"M1", "S"});
    grid.OnKey(CSuperGridCtrl::Key::Delete);
    EXPECT_EQ(ShownRows(grid), "R M1");
}

TEST_F(SuperGrid, SubscriptionNamesLeaveOnlyWithTheirLastRow)
{
    grid.DeleteAll();
    Add("R1", "", "", "RPT/a", "rep");
    Add("R1m", "R1", "x.y", "RPT/a", "rep");
    Add("R2", "", "", "RPT/b", "rep");
    Add("G1", "", "", "GSE/g", "goose");
    Add("L1", "", "", "rpt/c", "lower");   // prefixes are case-sensitive
    grid.SubscribedReports = {"rep", "lower", "rep"};
    grid.SubscribedGoose = {"goose"};

    // R2 carries the same name rep under RPT/b, so removing R1 and its member leaves the list
    // unchanged.
    Select({"R1"});   // R2 still carries "rep"
    grid.OnKey(CSuperGridCtrl::Key::Delete);
    EXPECT_EQ(ShownRows(grid), "R2 G1 L1");
    EXPECT_EQ(grid.SubscribedReports, (std::vector<std::string>{"rep", "lower", "rep"}));

    Select({"R2", "G1", "L1"});
    grid.OnKey(CSuperGridCtrl::Key::Delete);
    EXPECT_EQ(grid.GetItemCount(), 0);
    // The first equal entry goes; "lower" was never a report row's name.
    EXPECT_EQ(grid.SubscribedReports, (std::vector<std::string>{"lower", "rep"}));
    // goose leaves with G1, the only GSE row that carried it.
    EXPECT_TRUE(grid.SubscribedGoose.empty());
}

TEST_F(SuperGrid, LeftAndRightMoveTheCurrentColumnWithinTheColumns)
{
    for (const char* header : {"a", "b", "c"})
        grid.InsertColumn(header, 50);
    using K = CSuperGridCtrl::Key;
    struct Step {
        K key;
        int column;
        bool scrolled;
    };
    // Three columns give indexes 0 to 2. A move past either end keeps the column and sends
    // nothing, and each real move sends one column entry.
    const Step steps[] = {
        {K::Left, 0, false}, {K::Right, 1, true}, {K::Right, 2, true},
        {K::Right, 2, false}, {K::Left, 1, true}, {K::Left, 0, true}, {K::Left, 0, false},
    };
    for (const Step& step : steps) {
        view.log.clear();
        EXPECT_TRUE(grid.OnKey(step.key));
        EXPECT_EQ(grid.GetCurrentColumn(), step.column);
        EXPECT_EQ(view.log.size(), step.scrolled ? 1u : 0u);
    }
}

TEST_F(SuperGrid, KeypadKeysWorkOnTheFirstSelectedRow)
{
    using K = CSuperGridCtrl::Key;
    grid.OnKey(K::ExpandAll);   // no selection: nothing
    EXPECT_EQ(ShownRows(grid), "A B C");
    Select({"A", "B"});
    // Keypad keys act on the first selected row only: A expands and B stays closed.
    grid.OnKey(K::Expand);
    EXPECT_EQ(ShownRows(grid), "A A1 A2 B C");
    grid.OnKey(K::Collapse);
    EXPECT_EQ(ShownRows(grid), "A B C");
    grid.OnKey(K::ExpandAll);
    EXPECT_EQ(ShownRows(grid), "A A1 A2 A2a A2b B C");
    // ExpandAll ends by making row 4, A2b, visible.
    EXPECT_EQ(view.log.back(), "visible 4");
    // Three waits match the three keys pressed with a selection. Depth 0 means each wait cursor
    // was released.
    EXPECT_EQ(ui->WaitCursorCount(), 3);
    EXPECT_EQ(ui->WaitCursorDepth(), 0);
}

// Refuses what its flags say.
class RefusingGrid : public CSuperGridCtrl {
public:
    // Every flag starts true, so each hook agrees until a case turns one off. calls records only
    // the companion calls that run after an agreed action.
    bool expanding = true, collapsing = true, deleting = true, keyAll = true, keyExpand = true,
         keyCollapse = true, itemClick = true;
    std::vector<std::string> calls;
    bool OnExpanding(CTreeItem*, int) override { return expanding; }
    void OnExpanded(CTreeItem*, int) override { calls.push_back("expanded"); }
    bool OnCollapsing(CTreeItem*) override { return collapsing; }
    void OnCollapsed(CTreeItem*) override { calls.push_back("collapsed"); }
    bool OnDeletingItem(CTreeItem*, int) override { return deleting; }
    bool OnKeyExpandAll(CTreeItem*, int) override { return keyAll; }
    bool OnKeyExpand(CTreeItem*, int) override { return keyExpand; }
    bool OnKeyCollapse(CTreeItem*, int) override { return keyCollapse; }
    bool OnItemClick(int, int) override { return itemClick; }
    void OnCellClick(int row, int) override { calls.push_back("cell " + std::to_string(row)); }
};

TEST(SuperGridHooks, ARefusingHookKeepsTheNodeAsItWas)
{
    ScopedScriptedUi ui;
    CMainDoc document;
    struct Case {
        const char* name;
        void (*refuse)(RefusingGrid&);
        void (*act)(RefusingGrid&);
        bool startExpanded;
    };
    using K = CSuperGridCtrl::Key;
    // Each case vetoes one hook and drives the action it guards. ToggleNode and the double-click
    // go through OnExpanding or OnCollapsing, the delete key through OnDeletingItem, and the
    // keypad keys through their own hooks.
    const Case cases[] = {
        {"expanding", [](RefusingGrid& g) { g.expanding = false; },
         [](RefusingGrid& g) { int last; EXPECT_FALSE(g.ToggleNode(g.GetRowNode(0), 0, last)); }, false},
        {"collapsing", [](RefusingGrid& g) { g.collapsing = false; },
         [](RefusingGrid& g) { int last; EXPECT_FALSE(g.ToggleNode(g.GetRowNode(0), 0, last)); }, true},
        {"double-click", [](RefusingGrid& g) { g.expanding = false; },
         [](RefusingGrid& g) { EXPECT_FALSE(g.OnDoubleClick()); }, false},
        {"deleting", [](RefusingGrid& g) { g.deleting = false; },
         [](RefusingGrid& g) { g.OnKey(K::Delete); }, true},
        {"key *", [](RefusingGrid& g) { g.keyAll = false; }, [](RefusingGrid& g) { g.OnKey(K::ExpandAll); }, false},
        {"key +", [](RefusingGrid& g) { g.keyExpand = false; }, [](RefusingGrid& g) { g.OnKey(K::Expand); }, false},
        {"key -", [](RefusingGrid& g) { g.keyCollapse = false; }, [](RefusingGrid& g) { g.OnKey(K::Collapse); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefusingGrid grid;
        grid.SetDocument(&document);
        Node* root = grid.AddRootNode(NamedRecord("R"));
        grid.AddChildNode(root, NamedRecord("R1"));
        grid.AddRootNode(NamedRecord("S"));
        // Cases that test collapsing need R expanded first, at row 0.
        if (c.startExpanded)
            grid.Expand(root, 0);
        const std::string before = ShownRows(grid);
        grid.SetSelectedRows({0});
        c.refuse(grid);
        c.act(grid);
        EXPECT_EQ(ShownRows(grid), before);
        EXPECT_EQ(grid.IsCollapsed(root), c.startExpanded ? 0 : 1);
        EXPECT_TRUE(grid.calls.empty());
    }
}

TEST(SuperGridHooks, AgreeingHooksAreFollowedByTheirCompanions)
{
    RefusingGrid grid;
    Node* root = grid.AddRootNode(NamedRecord("R"));
    grid.AddChildNode(root, NamedRecord("R1"));
    int last = -1;
    // Expanding R at row 0 shows R1 and sets last to 1, R1's row. The second toggle collapses R.
    EXPECT_TRUE(grid.ToggleNode(root, 0, last));
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(grid.ToggleNode(root, 0, last));
    EXPECT_EQ(ShownRows(grid), "R");
    // A click on an existing row sets the current column, here 2.
    EXPECT_TRUE(grid.OnLeftClick(0, 2));
    EXPECT_EQ(grid.GetCurrentColumn(), 2);
    EXPECT_FALSE(grid.OnLeftClick(5, 1));   // below the last row: nothing
    EXPECT_EQ(grid.GetCurrentColumn(), 2);
    grid.itemClick = false;
    EXPECT_FALSE(grid.OnLeftClick(0, 0));
    // Only the first click reaches OnCellClick, because the refused item click stops before it.
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"expanded", "collapsed", "cell 0"}));
}

} // namespace
