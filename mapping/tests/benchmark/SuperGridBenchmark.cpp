// The tag grid's model with mappings of growing size (roots with 4 members each): adding, expanding
// all, collapsing all and clearing, against filling a plain list of the same records. Prints the
// table; asserts the results only.
#include "CMySuperGrid.h"
#include "BenchmarkMeasure.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Root i gets its own index in both mmsPath and tagName, so no two roots share a name.
_TAG_ROW RootRow(int i)
{
    _TAG_ROW row;
    row.mmsPath = "IED1LD0/GGIO" + std::to_string(i) + "$ST$Ind";
    row.tagName = "IED1$LD0$GGIO" + std::to_string(i) + "$ST$Ind";
    row.doType = "SPS";
    return row;
}

// Times one step with the steady clock and returns milliseconds as a double.
double Ms(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST(SuperGridBenchmark, AddExpandCollapseClearStayLinear)
{
    ScopedScriptedUi ui;
    std::printf("%8s | %8s %9s %11s %8s | %9s | %11s %6s\n", "rows", "add ms", "expand ms", "collapse ms",
                "clear ms", "peak MB", "baseline ms", "ratio");
    for (int roots : BenchmarkSizes({500, 1000, 2000, 4000}, 3)) {
        // Each root carries four members, so 500 roots give 2,500 rows once expanded.
        const int rows = roots * 5;
        double add = 0, expand = 0, collapse = 0, clear = 0;
        // Measure wraps the whole add, expand, collapse and clear cycle, so its peakMb is the peak
        // over all four phases; each phase is timed on its own with Ms.
        const Measured cycle = Measure([&] {
            CMySuperGrid grid;
            grid.SetupColumns();
            add = Ms([&] {
                // BeginUpdate and EndUpdate bracket each phase, so the times are for a batched
                // update.
                grid.BeginUpdate();
                for (int i = 0; i < roots; ++i) {
                    const _TAG_ROW root = RootRow(i);
                    grid.AddGridRow(root, 1);
                    // One copy of the root serves all four members; only tagName changes, so
                    // mmsPath and doType stay the root's.
                    _TAG_ROW member = root;
                    for (const char* name : {".stVal", ".q", ".t", ".d"}) {
                        member.tagName = root.tagName + name;
                        grid.AddGridRow(member, 0);
                    }
                }
                grid.EndUpdate();
            });
            // Right after adding, only the roots count as items; the members show up once
            // expanded.
            ASSERT_EQ(grid.GetItemCount(), roots);
            expand = Ms([&] {
                grid.BeginUpdate();
                for (CSuperGridCtrl::CTreeItem* root : grid.GetRoots()) {
                    // ExpandAll takes last by reference, so each root gets a fresh zero.
                    int last = 0;
                    grid.ExpandAll(root, last);
                }
                grid.EndUpdate();
            });
            ASSERT_EQ(grid.GetItemCount(), rows);
            // Every root above the last shows five rows, so the last root sits at rows - 5; with
            // 500 roots that is row 2,495, its four members filling rows 2,496 to 2,499.
            ASSERT_EQ(grid.GetItemRow(grid.GetRoots().back()), rows - 5);
            collapse = Ms([&] {
                grid.BeginUpdate();
                for (CSuperGridCtrl::CTreeItem* root : grid.GetRoots())
                    grid.Collapse(root);
                grid.EndUpdate();
            });
            ASSERT_EQ(grid.GetItemCount(), roots);
            clear = Ms([&] { grid.DeleteAll(); });
            ASSERT_EQ(grid.GetItemCount(), 0);
        });
        // The baseline fills a plain vector with the same number of records and the same texts,
        // without the tree; the printed ratio is add time over this time.
        const Measured baseline = Measure([&] {
            std::vector<CItemInfo> plain;
            for (int i = 0; i < roots; ++i) {
                const _TAG_ROW root = RootRow(i);
                for (int m = 0; m < 5; ++m) {
                    CItemInfo& record = plain.emplace_back();
                    record.tagRow = root;
                    record.SetItemText(root.mmsPath);
                    record.AddSubItemText(root.tagName);
                    record.AddSubItemText(root.dataType);
                }
            }
            // One record per displayed row: five per root.
            ASSERT_EQ(plain.size(), static_cast<size_t>(rows));
        });
        std::printf("%8d | %8.1f %9.1f %11.1f %8.1f | %9.1f | %11.1f %6.2f\n", rows, add, expand, collapse, clear,
                    cycle.peakMb, baseline.ms, add / baseline.ms);
    }
}

} // namespace
