/*
 * Tests the window that shows a CMySuperGrid as a data view. It checks that rows, columns,
 * expansion, selection, deletion and context menus agree between the grid and the view, and times
 * a large mapping. The fixture puts the window in a frame over a grid whose expansion hook the
 * test can turn off. It replaces the context menu with a chooser that only records the menu's
 * items. AddSample fills the grid with roots of several kinds, one of them with three members. The
 * row numbers used in the tests follow from that order.
 */
#include "CMainDoc.h"
#include "CMySuperGridWindow.h"
#include "TestSupport.h"
#include "WxTestSupport.h"

#include <wx/app.h>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <chrono>
#include <cstdio>

namespace {

// Every row is for the same IED; doType and ctrlModel are left empty unless given.
_TAG_ROW Row(const std::string& mmsPath, const std::string& tagName, const std::string& dataType,
             const std::string& doType = "", const std::string& ctrlModel = "")
{
    _TAG_ROW row;
    row.mmsPath = mmsPath;
    row.tagName = tagName;
    row.iedName = "E1Q1SB1";
    row.dataType = dataType;
    row.doType = doType;
    row.ctrlModel = ctrlModel;
    return row;
}

// A grid that can refuse expansion.
class TestGrid : public CMySuperGrid {
public:
    bool allowExpanding = true;
    // Returning false vetoes an expansion, whether it was asked for by the grid or by the view.
    bool OnExpanding(CTreeItem*, int) override { return allowExpanding; }
};

class SuperGridWindow : public testing::Test {
protected:
    ScopedScriptedUi ui;
    CMainDoc document;
    TestGrid grid;
    wxFrame* frame = nullptr;
    CMySuperGridWindow* window = nullptr;
    std::vector<wxString> menus;

    void SetUp() override
    {
        grid.SetDocument(&document);
        frame = new wxFrame(nullptr, wxID_ANY, "Mapped tags", wxDefaultPosition, wxSize(820, 420));
        window = new CMySuperGridWindow(frame, grid);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(window, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        // Records each menu as one string of "id label" per item, for example "1001 D&elete".
        // Returning wxID_NONE means no command is run.
        window->SetMenuChooser([this](wxMenu& menu) {
            wxString texts;
            for (wxMenuItem* item : menu.GetMenuItems())
                texts += wxString::Format("%d %s", item->GetId(), item->GetItemLabel());
            menus.push_back(texts);
            return wxID_NONE;
        });
    }
    void TearDown() override { delete frame; }

    // Adds seven roots: control (level 3), breaker, measurement, block, report, GOOSE and
    // ctlModel. The three level-0 rows added after the breaker become its members, so expanding
    // the breaker gives 10 rows with the members at rows 2 to 4.
    void AddSample()
    {
        const std::string ied = "E1Q1SB1";
        grid.AddGridRow(Row(ied + "C1/Q0CSWI1$CO$Pos$Oper", ied + "$C1$Q0CSWI1$CO$Pos", "", "DPC", "4"), 3);
        grid.AddGridRow(Row(ied + "C1/Q0XCBR1$ST$Pos", ied + "$C1$Q0XCBR1$ST$Pos", "", "DPC"), 1);
        // The type follows the member's first letter: s gives DBPOS, q gives QUALITY and t gives
        // TIMESTAMP.
        for (const char* member : {"stVal", "q", "t"})
            grid.AddGridRow(Row(ied + "C1/Q0XCBR1$ST$Pos$" + member, ied + "$C1$Q0XCBR1$ST$Pos." + member,
                                member[0] == 's' ? "DBPOS" : member[0] == 'q' ? "QUALITY" : "TIMESTAMP"), 0);
        grid.AddGridRow(Row(ied + "C1/MMXU1$MX$TotW$mag$f", ied + "$C1$MMXU1$MX$TotW$mag$f", "FLOAT32", "MV"), 1);
        grid.AddGridRow(Row(ied + "C1/LPHD1$BL$BlkOpn$stVal", ied + "$C1$LPHD1$BL$BlkOpn", "BOOLEAN", "SPC"), 1);
        grid.AddGridRow(Row("RPT/" + ied + "C1/LLN0$BR$brcbMeasurementsAndStatusOfTheWholeBayIncludingProtection01",
                            ied + "$C1$LLN0$RPT$brcbMeasurementsAndStatusOfTheWholeBayIncludingProtection01",
                            "", "RPT"), 1);
        grid.AddGridRow(Row("GSE/" + ied + "C1/LLN0$GO$gcbTrip", ied + "$C1$LLN0$GSE$gcbTrip", "", "GSE"), 1);
        grid.AddGridRow(Row(ied + "C1/GGIO1$SP$SPCSO1$ctlModel", ied + "$C1$GGIO1$SP$SPCSO1$ctlModel",
                            "ENUM", "SPC"), 1);
    }
    // Maps a grid row index, counted over visible rows, to the view's item.
    wxDataViewItem Item(int row) { return window->RowItem(row); }
    int ViewChildCount(const wxDataViewItem& item)
    {
        wxDataViewItemArray children;
        // GetChildren returns how many children it filled in.
        return static_cast<int>(window->GetModel()->GetChildren(item, children));
    }
};

TEST_F(SuperGridWindow, ShowsTheGridsColumnsAndRows)
{
    AddSample();
    ASSERT_EQ(window->GetColumnCount(), 5u);
    EXPECT_EQ(window->GetColumn(0)->GetTitle(), "61850 Path");
    EXPECT_EQ(window->GetColumn(3)->GetTitle(), "Access");
    // The seven roots are counted, and the breaker reports its three members even while it is
    // collapsed.
    EXPECT_EQ(ViewChildCount(wxDataViewItem()), 7);
    EXPECT_EQ(ViewChildCount(Item(1)), 3);

    // The level-3 control root shows its control model under "Access".
    wxVariant value;
    window->GetModel()->GetValue(value, Item(0), 3);
    EXPECT_EQ(value.GetString(), "4");
    // Column 0 holds an icon and a text, unpacked below through wxDataViewIconText.
    window->GetModel()->GetValue(value, Item(1), 0);
    wxDataViewIconText text;
    text << value;
    EXPECT_EQ(text.GetText(), "E1Q1SB1C1/Q0XCBR1$ST$Pos");
    EXPECT_TRUE(text.GetBitmapBundle().IsOk());
}

TEST_F(SuperGridWindow, ExpansionAgreesBetweenGridAndView)
{
    AddSample();
    CSuperGridCtrl::CTreeItem* breaker = grid.GetRowNode(1);
    const wxDataViewItem item = Item(1);

    // Expanding in the grid shows the item as expanded in the view, and collapsing hides it again.
    grid.Expand(breaker, 1);
    EXPECT_TRUE(window->IsExpanded(item));
    grid.Collapse(breaker);
    EXPECT_FALSE(window->IsExpanded(item));

    // From the view: the grid follows.
    window->Expand(item);
    EXPECT_FALSE(grid.IsCollapsed(breaker));
    // 7 roots plus the breaker's 3 members give 10 rows; collapsing brings it back to 7.
    EXPECT_EQ(grid.GetItemCount(), 10);
    window->Collapse(item);
    EXPECT_TRUE(grid.IsCollapsed(breaker));
    EXPECT_EQ(grid.GetItemCount(), 7);

    // A refusing hook vetoes the view's expansion.
    grid.allowExpanding = false;
    // With the hook refusing, neither the view nor the grid expands.
    window->Expand(item);
    EXPECT_FALSE(window->IsExpanded(item));
    EXPECT_TRUE(grid.IsCollapsed(breaker));

    // Keypad * goes through the grid.
    grid.allowExpanding = true;
    // Keypad * with the breaker selected expands it through the grid, again giving 10 rows.
    grid.SetSelectedRows({1});
    EXPECT_TRUE(window->HandleKey(WXK_NUMPAD_MULTIPLY));
    EXPECT_TRUE(window->IsExpanded(Item(1)));
    EXPECT_EQ(grid.GetItemCount(), 10);
}

TEST_F(SuperGridWindow, AMemberRowStaysSelectedInTheGridButDoesNotLookSelected)
{
    AddSample();
    grid.Expand(grid.GetRowNode(1), 1);
    // Row 2 is a member of the breaker. The view shows only root row 0 as selected, while the grid
    // keeps both rows.
    grid.SetSelectedRows({0, 2});
    wxDataViewItemArray shown;
    window->GetSelections(shown);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], Item(0));
    EXPECT_EQ(grid.GetSelectedRows(), (std::vector<int>{0, 2}));

    // Right click with a member row first selected: no menu.
    grid.SetSelectedRows({2});
    // Item(5) is the measurement root once the breaker is expanded. With a member first in the
    // selection, no menu is built and the chooser is never called.
    wxDataViewEvent click(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, window, Item(5));
    window->ProcessWindowEvent(click);
    EXPECT_TRUE(menus.empty());

    // A selection made in the view replaces the grid's.
    window->Select(Item(5));
    // The change event is what passes the view's selection to the grid; Select alone does not
    // raise it.
    wxDataViewEvent changed(wxEVT_DATAVIEW_SELECTION_CHANGED, window, Item(5));
    window->ProcessWindowEvent(changed);
    EXPECT_EQ(grid.GetSelectedRows(), std::vector<int>{5});
    window->ProcessWindowEvent(click);
    // With a root selected, the menu offers only Delete.
    EXPECT_EQ(menus, std::vector<wxString>{"1001 D&elete"});
}

TEST_F(SuperGridWindow, DeletingTwoSelectedRootsRemovesThemWithTheirMembers)
{
    AddSample();
    grid.Expand(grid.GetRowNode(1), 1);
    // 0 control, 1 breaker (expanded) + 3 members, 5 measurement, 6 block, ...
    grid.SetSelectedRows({1, 5});
    EXPECT_TRUE(window->HandleKey(WXK_DELETE));
    EXPECT_TRUE(document.MappingChanged);
    EXPECT_EQ(grid.GetItemCount(), 5);
    EXPECT_EQ(ViewChildCount(wxDataViewItem()), 5);
    EXPECT_EQ(grid.GetRowNode(1)->record->tagRow.tagName, "E1Q1SB1$C1$LPHD1$BL$BlkOpn");
    // The row that moved into the last deleted place is selected, in both.
    EXPECT_EQ(grid.GetSelectedRows(), std::vector<int>{1});
    EXPECT_EQ(window->GetSelection(), Item(1));
}

TEST_F(SuperGridWindow, ScreenshotOfMappedTags)
{
    AddSample();
    grid.Expand(grid.GetRowNode(1), 1);
    // Row 6 is the block root when the breaker is expanded.
    grid.SetSelectedRows({6});
    frame->Show();
    ShowForAWhile();
    EXPECT_EQ(window->GetSelection(), Item(6));
}

// Times of the grid and its window for a mapping of 2,000 roots with 4 members each.
TEST(SuperGridWindowBenchmark, TenThousandRowsThroughTheWindow)
{
    // 2,000 roots with 4 members each make 10,000 rows.
    ScopedScriptedUi ui;
    CMySuperGrid grid;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Mapped tags", wxDefaultPosition, wxSize(820, 600));
    auto* window = new CMySuperGridWindow(frame, grid);
    using Clock = std::chrono::steady_clock;
    std::vector<std::pair<const char*, double>> times;
    // Runs one step and stores its elapsed time in milliseconds under the step's name.
    auto measure = [&](const char* step, auto&& work) {
        const auto start = Clock::now();
        work();
        times.emplace_back(step, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    const int roots = 2000;
    measure("add 10000 rows", [&] {
        // All rows are added between BeginUpdate and EndUpdate, so the window is refreshed once
        // for the batch.
        grid.BeginUpdate();
        for (int i = 0; i < roots; ++i) {
            const std::string path = "IED1$LD0$GGIO" + std::to_string(i) + "$ST$Ind";
            grid.AddGridRow(Row("IED1LD0/GGIO$ST$Ind", path, "", "SPS"), 1);
            for (int m = 0; m < 4; ++m)
                grid.AddGridRow(Row("m", path + ".m" + std::to_string(m), "BOOLEAN"), 0);
        }
        grid.EndUpdate();
    });
    measure("show", [&] {
        frame->Show();
        window->Refresh();
        window->Update();
        wxTheApp->Yield(true);
    });
    measure("expand all", [&] {
        grid.BeginUpdate();
        for (CSuperGridCtrl::CTreeItem* root : grid.GetRoots()) {
            int last = 0;
            // ExpandAll takes last by reference and updates it.
            grid.ExpandAll(root, last);
        }
        grid.EndUpdate();
        window->Update();
    });
    EXPECT_EQ(grid.GetItemCount(), 10000);
    // With every root expanded, the last root is at row 1999 × 5 = 9995.
    EXPECT_TRUE(window->IsExpanded(window->RowItem(9995)));
    measure("collapse all", [&] {
        grid.BeginUpdate();
        for (CSuperGridCtrl::CTreeItem* root : grid.GetRoots())
            grid.Collapse(root);
        grid.EndUpdate();
        window->Update();
    });
    // Collapsing leaves only the 2,000 roots.
    EXPECT_EQ(grid.GetItemCount(), roots);
    EXPECT_FALSE(window->IsExpanded(window->RowItem(0)));
    measure("clear", [&] {
        grid.DeleteAll();
        window->Update();
    });
    EXPECT_EQ(grid.GetItemCount(), 0);
    wxDataViewItemArray children;
    EXPECT_EQ(window->GetModel()->GetChildren(wxDataViewItem(), children), 0u);
    // Prints one line per step after the checks, in the order the steps ran.
    std::printf("%-16s %10s\n", "step (window)", "ms");
    for (const auto& [step, ms] : times)
        std::printf("%-16s %10.1f\n", step, ms);
    delete frame;
}

} // namespace
