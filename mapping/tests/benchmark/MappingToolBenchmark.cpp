// The mapping tool on an IED with 5,000 mapped rows: loading the IED and its rows from the project
// database, and saving them with the project. Prints the times; asserts the results only.
#include "BenchmarkMeasure.h"
#include "CIEDMapDlgCore.h"
#include "CIEDTreeModel.h"
#include "CMainDoc.h"
#include "ControlTypeMap.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(MappingToolBenchmark, OpensAndSavesFiveThousandRows)
{
    // SharedDir gives an empty path when the SCL folder is absent; the test is then skipped, since
    // the .cid file named below is read from that folder.
    const std::string dir = SharedDir("scl");
    if (dir.empty())
        ORVANTA_SKIP() << "no SCL files";
    ScopedScriptedUi ui;
    TempDir folder;
    CMainDoc doc;
    doc.NewProject();
    doc.SetProjectPath(folder / "P.prj");
    // Slot 0 is made a configured IED named simpleIO so that the mapping core, given its controlId
    // and device name, finds the slot and its SCL file.
    CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[0];
    slot.state = SlotState::Configured;
    slot.deviceName = slot.sclIedName = "simpleIO";
    slot.sclFilePath = dir + "/libiec61850--simpleIO_direct_control_goose.cid";

    {
        // This first grid only writes the 5,000 rows through SaveMapping, so the timed pass below
        // has a stored mapping to load.
        CMySuperGrid grid;
        grid.SetupColumns();
        CIEDMapDlgCore core(doc, grid);
        core.controlId = slot.controlId;
        core.iedDeviceName = "simpleIO";
        core.PrepareGrid();
        for (int i = 0; i < 1000; ++i) {
            _TAG_ROW root;
            root.mmsPath = "simpleIOGenericIO/GGIO" + std::to_string(i) + "$MX$AnIn1";
            root.tagName = "simpleIO$GenericIO$GGIO" + std::to_string(i) + "$MX$AnIn1";
            // Each root goes in with 1 and its four members with 0, giving 1,000 × (1 + 4) = 5,000
            // rows.
            grid.AddGridRow(root, 1);
            for (const char* member : {"mag$f", "q", "t", "units"}) {
                _TAG_ROW row = root;
                row.mmsPath = member;
                row.tagName = root.tagName + "." + member;
                grid.AddGridRow(row, 0);
            }
        }
        ASSERT_TRUE(grid.SaveMapping());
    }

    double load = 0;
    double save = 0;
    // The ASSERTs inside the lambda return from the lambda only, so on a failure load and save
    // stay 0; setup before start is not timed, while Measure's peakMb covers the whole pass.
    const Measured open = Measure([&] {
        ControlTypeMap controlTypes;
        CIEDTreeModel tree(controlTypes);
        CMySuperGrid grid;
        grid.SetupColumns();
        CIEDMapDlgCore core(doc, grid);
        core.controlId = slot.controlId;
        core.iedDeviceName = "simpleIO";
        core.PrepareGrid();
        grid.SetIedModel(&tree);
        const auto start = std::chrono::steady_clock::now();
        std::string manufacturer;
        ASSERT_TRUE(tree.LoadSclFile(slot.sclFilePath, "simpleIO", manufacturer));
        core.LoadRows();
        const auto loaded = std::chrono::steady_clock::now();
        // 5,000 is the 1,000 roots written above, each with its four members.
        ASSERT_EQ(core.RowCount(), 5000);
        ASSERT_TRUE(grid.SaveMapping());
        ASSERT_TRUE(doc.SaveProject());
        const auto saved = std::chrono::steady_clock::now();
        // Load covers the SCL parse and LoadRows; save covers SaveMapping and SaveProject
        // together.
        load = std::chrono::duration<double, std::milli>(loaded - start).count();
        save = std::chrono::duration<double, std::milli>(saved - loaded).count();
    });
    std::printf("%8s | %8s %8s | %9s\n", "rows", "open ms", "save ms", "peak MB");
    std::printf("%8d | %8.0f %8.0f | %9.1f\n", 5000, load, save, open.peakMb);
}
