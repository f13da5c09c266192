/*
 * One test runs the explicit-messages dialog over a copy of the demo project with one name-plate
 * tag added. It checks that the dialog's list matches the layout pass's explicit items, and that
 * closing the dialog stores its layout in the app profile.
 */
#include "AOPcfgNoFileGen.h"
#include "CExplicitDataDlg.h"
#include "CMainDoc.h"
#include "Profile.h"
#include "TestSupport.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <filesystem>

TEST(ExplicitDataDlg, ListsTheDemoProjectsExplicitItemsAndStoresItsLayout)
{
    ScopedScriptedUi ui;
    TempDir dir;
    const std::string demo = std::string(ORVANTA_SOURCE_DIR) + "/demo/";
    // The files are copied, so the row inserted below changes only the temporary project.
    for (const char* name : {"Demo.prj", "Demo.prx", "Demo.db", "DemoRelay.icd"})
        std::filesystem::copy_file(demo + name, dir / name);
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 is missing";
    // A name plate text, which travels by explicit messages.
    ASSERT_EQ(RunTool({"sqlite3", dir / "Demo.db",
                       "INSERT INTO TAGs (groupName, isInGroup, MMSPath, tagName, IEDName, dataType, DOType, FC, "
                       "ctrlModel, isParent, isCmdTag, nonIndexReportName) VALUES ('', 0, "
                       "'DemoRelayLD0/LLN0$DC$NamPlt$vendor', 'DemoRelay$LD0$LLN0$DC$NamPlt$vendor', 'DemoRelay', "
                       "'VisString255', 'DemoRelay$DC$LPL', 'DC', '0', 3, 1, '')"}),
              0);
    // A memory profile takes the stored layout; the previous profile is put back at the end.
    auto previous = SetAppProfile(std::make_shared<MemoryProfile>());
    CMainDoc doc;
    ASSERT_TRUE(doc.OpenProjectFile(dir / "Demo.prj", true));
    // The dialog's constructor lists the open project, so the project document is set before the
    // dialog is built.
    SetProjectDocument(&doc);
    AOPcfgNoFileGen pass;
    pass.ComputeLayout("explicit");
    ASSERT_FALSE(pass.ExplicitDataList().empty()) << "the demo serves items by explicit messages";
    {
        auto* dialog = new CExplicitDataDlg(nullptr);
        wxListCtrl* list = dialog->List();
        ASSERT_EQ(list->GetItemCount(), static_cast<int>(pass.ExplicitDataList().size()));
        EXPECT_EQ(list->GetItemText(0, 0).utf8_string(), pass.ExplicitDataList()[0]);
        EXPECT_EQ(list->GetItemText(0, 1), "Ox0E");
        EXPECT_EQ(list->GetItemText(0, 4), "OxA");
        EXPECT_EQ(list->GetColumnWidth(0), static_cast<int>(0.43 * dialog->GetSize().x));
        EXPECT_FALSE(dialog->FindWindow(wxID_CANCEL)->IsShown());
        dialog->Show();
        ShowForAWhile();
        dialog->Destroy();
        // Destroy defers the deletion to the event loop. Pump lets it run, so the destructor has
        // written the layout before the check below.
        Pump();
    }
    SetProjectDocument(nullptr);
    // The destructor passes four edges and five column widths, nine values in all.
    EXPECT_EQ(AppProfile().Keys("Layout").size(), 9u);
    SetAppProfile(previous);
}
