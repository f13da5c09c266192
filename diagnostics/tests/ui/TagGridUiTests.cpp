/*
 * Drives a CTagGridCtrl shown in a real frame against a module simulator whose configuration has
 * two structured types and no tags. SetUp points the module port, timeout and app folder at the
 * simulator and loads the tag database from its address before building the grid. TearDown
 * destroys the frame, pumps events so the deferred destruction runs, closes the diagnostic client,
 * and resets the port and folder.
 */
#include "AppFolder.h"
#include "CDiagnosticTcpClient.h"
#include "CSettings.h"
#include "CTagDatabase.h"
#include "CTagGridCtrl.h"
#include "ModulePort.h"
#include "ModuleSimulator.h"
#include "TestSupport.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

class TagGridUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If an ASSERT fails here, SetUp ends before the frame exists; TearDown still runs and
        // skips the null frame.
        ASSERT_TRUE(sim.Start()) << sim.Error();
        SetModulePort(sim.Port());
        GetSettings().SetTimeOut(5);
        SetAppFolder(folder.Path());
        sim.SetConfiguration(
            "<DeviceConfig><TagDB><types>"
            "<type n=\"DPS_1\"><fld t=\"UBYTE\" n=\"stVal\"/><fld t=\"UINT\" n=\"q\"/><fld t=\"DATETIME\" n=\"t\"/></type>"
            "<type n=\"MV_1\"><fld t=\"REAL\" n=\"mag\"/><fld t=\"UINT\" n=\"q\"/></type>"
            "</types><tags/></TagDB></DeviceConfig>");
        // The configuration has to be set before this load, because the load reads it from the
        // simulator.
        ASSERT_EQ(GetTagDatabase()->Load(sim.Address().c_str()), 0);
        frame = new wxFrame(nullptr, wxID_ANY, "Data Monitor", wxDefaultPosition, wxSize(640, 360));
        grid = new CTagGridCtrl(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(grid, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
    }
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        Pump(50);
        GetDiagnosticTcpClient().Close();
        SetAppFolder("");
        SetModulePort(8000);
    }

    TempDir folder;
    ModuleSimulator sim{UniqueLoopbackAddress()};
    wxFrame* frame = nullptr;
    CTagGridCtrl* grid = nullptr;
};

TEST_F(TagGridUiTest, ShowsRowsExpandsOnTheBoxAndOffersBasesForIntegers)
{
    sim.SetTagValue("IED1$LD0$XCBR1$ST$Pos.stVal", "2");
    sim.SetTagValue("IED1$LD0$XCBR1$ST$Pos.q", "0");
    sim.SetTagValue("IED1$LD0$XCBR1$ST$Pos.t", "2024-05-01 10:00:00");
    sim.SetTagValue("Counter", "255");
    sim.SetTagValue("Level", "1.5");
    GetTagDatabase()->LoadTagView(&grid->Model(), {{"IED1", "IED1$LD0$MMXU1$MX$A", "MV_1"},
                                                   {"IED1", "IED1$LD0$XCBR1$ST$Pos", "DPS_1"},
                                                   {"", "Counter", "INT"},
                                                   {"", "Level", "REAL"}});
    // Four entries give four rows numbered from 1 in column 0. The name column is read-only, and
    // Level's value is empty before any poll.
    ASSERT_EQ(grid->GetNumberRows(), 4);
    EXPECT_EQ(grid->GetCellValue(0, 0), "1");
    EXPECT_EQ(grid->GetCellValue(3, 0), "4");
    EXPECT_TRUE(grid->IsReadOnly(0, 1));
    EXPECT_EQ(grid->GetCellValue(3, 3), "");

    // Row 1 is the DPS_1 tag. A click at x 16 must not expand it and a click at x 8 must, adding
    // its fields stVal, q and t as rows 2 to 4 (4 + 3 = 7) with empty number cells.
    EXPECT_FALSE(grid->ClickTagName(1, 16));
    ASSERT_TRUE(grid->ClickTagName(1, 8));
    ASSERT_EQ(grid->GetNumberRows(), 7);
    EXPECT_EQ(grid->GetCellValue(2, 1), "IED1$LD0$XCBR1$ST$Pos.stVal");
    EXPECT_EQ(grid->GetCellValue(2, 3), "2");
    EXPECT_EQ(grid->GetCellValue(4, 0), "");

    // After the expansion, Counter is row 5 and Level is row 6. The INT row's base cell is
    // editable through a choice editor while the REAL row's is not, and choosing Hex shows 255 as
    // 0xff.
    GetTagDatabase()->PollValues(1, 7);
    EXPECT_EQ(grid->GetCellValue(5, 3), "255");
    EXPECT_FALSE(grid->IsReadOnly(5, 2));
    EXPECT_TRUE(grid->IsReadOnly(6, 2));
    EXPECT_TRUE(grid->IsReadOnly(5, 3));
    wxGridCellEditor* editor = grid->GetCellEditor(5, 2);
    EXPECT_NE(dynamic_cast<wxGridCellChoiceEditor*>(editor), nullptr);
    // GetCellEditor returns a counted reference, which the caller has to release.
    editor->DecRef();
    grid->SetCellValue(5, 2, "Hex");   // what the choice editor writes back
    EXPECT_EQ(grid->GetCellValue(5, 3), "0xff");
    EXPECT_EQ(grid->GetCellValue(5, 2), "Hex");
    Pump(100);
    ShowForAWhile(frame);

    // A click at x 3 collapses the row again: the grid is back to four rows and the fields' cells
    // are gone from the tag database.
    ASSERT_TRUE(grid->ClickTagName(1, 3));
    EXPECT_EQ(grid->GetNumberRows(), 4);
    EXPECT_EQ(GetTagDatabase()->FindCell("IED1$LD0$XCBR1$ST$Pos.q"), nullptr);
}

} // namespace
