/*
 * Drives the IEC 61850 mapping dialog against a saved one-IED project and checks the result. Tree
 * items are dragged onto the grid and the changes are saved, then the rows in the project database
 * are read back by running the sqlite3 tool on P.db. SetUp writes a modified relay SCL file,
 * configures slot 0 with it and saves the project. Open copies that slot's control id, SCL path
 * and device name into the dialog core before OnInitDialog. Further tests cover the stored dialog
 * layout, Clear All and copying a mapped IED's rows to a new IED placed into the same group.
 */
#include "CIEDMapDlg.h"
#include "CIEDTree.h"
#include "CMainDoc.h"
#include "CMySuperGridWindow.h"
#include "CSplitterEx.h"
#include "DevTagQuery.h"
#include "MappingHooks.h"
#include "NetworkViewHooks.h"
#include "PlaceDroppedDevice.h"
#include "Profile.h"
#include "TestSupport.h"
#include "TreeImages.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>

namespace {

// The simpleIO relay with an edition-2 header and a functional name for its logical device.
std::string RelayScl()
{
    // An empty result means the shared SCL folder is missing, and SetUp then skips the test.
    const std::string dir = SharedDir("scl");
    if (dir.empty())
        return std::string();
    std::string text = ReadFileText(dir + "/libiec61850--simpleIO_direct_control_goose.cid");
    // Only the first occurrence is replaced, and text that is not found is left unchanged. The SCL
    // is then used as it is.
    auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    };
    // Adds version and revision attributes, a functional ldName, and an NamPlt ldNs value to the
    // relay's SCL.
    replace("<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\">",
            "<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\" version=\"2007\" revision=\"B\">");
    replace("<LDevice inst=\"GenericIO\">", "<LDevice inst=\"GenericIO\" ldName=\"simpleIOFeeder\">");
    replace("<LN0 lnClass=\"LLN0\" lnType=\"LLN01\" inst=\"\">",
            "<LN0 lnClass=\"LLN0\" lnType=\"LLN01\" inst=\"\"><DOI name=\"NamPlt\"><DAI name=\"ldNs\">"
            "<Val>IEC 61850-7-4:2007</Val></DAI></DOI>");
    return text;
}

class MappingTool : public testing::Test {
protected:
    ScopedScriptedUi ui;
    TempDir dir;
    std::shared_ptr<Profile> previousProfile;
    CMainDoc doc;
    std::string scl;
    int controlId = 0;

    void SetUp() override
    {
        const std::string text = RelayScl();
        if (text.empty() || !HaveTool("sqlite3"))
            ORVANTA_SKIP() << "no SCL files or no sqlite3";
        // SetAppProfile returns the profile it replaces. TearDown restores that profile only when
        // it is set, because a skip above leaves it empty.
        previousProfile = SetAppProfile(std::make_shared<MemoryProfile>());
        scl = dir.Write("simpleIO.cid", text);
        doc.NewProject();
        doc.SetProjectPath(dir / "P.prj");
        doc.SetProjectName("P");
        CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[0];
        slot.state = SlotState::Configured;
        slot.deviceName = slot.sclIedName = "simpleIO";
        slot.sclFilePath = scl;
        controlId = slot.controlId;
        // The assertion ends SetUp if the project cannot be saved.
        ASSERT_TRUE(doc.SaveProject());
    }
    void TearDown() override
    {
        if (previousProfile)
            SetAppProfile(previousProfile);
    }
    std::unique_ptr<CIEDMapDlg> Open()
    {
        auto dialog = std::make_unique<CIEDMapDlg>(nullptr, doc);
        CIEDMapDlgCore& core = dialog->Core();
        // The core must be filled before OnInitDialog so the dialog opens on this relay's SCL
        // file.
        core.controlId = controlId;
        core.sclFilePath = scl;
        core.iedDeviceName = "simpleIO";
        EXPECT_TRUE(dialog->OnInitDialog());
        dialog->Show();
        // Pumping lets the shown dialog lay out, so Drop can read real screen rectangles.
        Pump();
        return dialog;
    }
    std::string Sql(const std::string& statement)
    {
        std::string output;
        // RunTool returns the exit status. The sqlite3 tool prints each row on its own line with
        // its columns joined by "|", for example "3|1|ST\n".
        EXPECT_EQ(RunTool({"sqlite3", dir / "P.db", statement}, &output), 0) << statement;
        return output;
    }
    // The first item in pre-order named name whose parent is named parent ("" for any).
    static TreeItem* Find(CIEDTreeModel& model, const std::string& parent, const std::string& name, int image = -1)
    {
        // Names are compared after CMultiTree::ItemName, not as raw item text. An image of -1
        // accepts any icon, and the first match in pre-order wins.
        for (TreeItem* item = model.GetRootItem(); item; item = model.GetNextItemEx(item, CMultiTree::NextPreOrder)) {
            if (CMultiTree::ItemName(item->text) == name && (image < 0 || item->image == image) &&
                (parent.empty() || (item->parent && CMultiTree::ItemName(item->parent->text) == parent)))
                return item;
        }
        return nullptr;
    }
    // The entry of the report's first instance.
    static TreeItem* Report(CIEDTreeModel& model, const std::string& name)
    {
        for (const auto& report : model.GetReports()) {
            // Names are matched by prefix, so "EventsRCB" finds an instance named like
            // "EventsRCB01".
            if (report.name.rfind(name, 0) == 0)
                return report.treeItem;
        }
        return nullptr;
    }
    // A drag from the tree released over the grid (or beside it).
    static void Drop(CIEDMapDlg& dialog, TreeItem* item, bool overGrid = true)
    {
        // A missing item fails here rather than starting a drag from null.
        ASSERT_NE(item, nullptr);
        CIEDTreeModel& model = dialog.Tree()->GetModel();
        ASSERT_TRUE(model.BeginDrag(item)) << item->text;
        const wxRect grid = dialog.GridWindow()->GetScreenRect();
        // The release point is 20,40 inside the grid's top-left corner, or 20,20 above and to the
        // left of the grid when the drop must miss it.
        dialog.DropAt(overGrid ? grid.GetPosition() + wxPoint(20, 40) : grid.GetPosition() - wxPoint(20, 20));
        // The drag is always ended so that the next Drop can begin a new one.
        model.EndDrag();
        Pump(30);
    }
};

TEST_F(MappingTool, DroppedDataReportsAndGooseAreSavedAndComeBack)
{
    auto dialog = Open();
    CMySuperGrid& grid = dialog->Grid();
    CIEDTreeModel& model = dialog->Tree()->GetModel();
    EXPECT_EQ(dialog->GetTitle(), "IEC 61850 Mapping Tool");
    EXPECT_TRUE(grid.GetRoots().empty());

    Drop(*dialog, Find(model, "SPCSO1", "stVal"));
    Drop(*dialog, Find(model, "GGIO1", "AnIn1"));
    Drop(*dialog, Find(model, "GGIO1", "SPCSO2"), false);  // released beside the grid: nothing
    // The drop that missed the grid must leave no drag in progress.
    EXPECT_FALSE(grid.dragState.dragging);
    Drop(*dialog, Report(model, "EventsRCB"));
    Drop(*dialog, Find(model, "Goose", "gcbAnalogValues", ImageGoose));
    // A single drop may add more than one root. The roots are therefore counted by kind: "RPT/"
    // paths for reports and "GSE/" paths for GOOSE.
    ASSERT_GE(grid.GetRoots().size(), 4u);
    size_t reportRoots = 0;
    size_t gooseRoots = 0;
    for (auto* root : grid.GetRoots()) {
        reportRoots += root->record->tagRow.mmsPath.rfind("RPT/", 0) == 0;
        gooseRoots += root->record->tagRow.mmsPath.rfind("GSE/", 0) == 0;
    }
    EXPECT_GT(reportRoots, 0u);
    EXPECT_GT(gooseRoots, 0u);
    const size_t roots = grid.GetRoots().size();
    // Showing the tree items and expanding the second root only affect the display during the
    // pause that follows.
    dialog->Tree()->ShowModelItem(Find(model, "SPCSO1", "stVal"));
    dialog->Tree()->ShowModelItem(Find(model, "AnIn1", "mag"));
    grid.Expand(grid.GetRoots()[1], grid.GetItemRow(grid.GetRoots()[1]));
    ShowForAWhile();

    // Yes answers the save question. Resetting the pointer destroys the dialog before the database
    // is read.
    ui->QueueAnswer(MsgAnswer::Yes);
    dialog->ProcessCommand(CIEDMapDlg::kSaveCommand);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Save changes to the tag mappings?"});
    dialog.reset();

    EXPECT_EQ(Sql("SELECT isParent, isCmdTag, FC FROM TAGs WHERE tagName = 'simpleIO$GenericIO$GGIO1$ST$SPCSO1$stVal'"
                  " AND MMSPath NOT LIKE 'RPT/%'"),
              "3|1|ST\n");
    EXPECT_EQ(Sql("SELECT isParent, isCmdTag, FC FROM TAGs WHERE tagName = 'simpleIO$GenericIO$GGIO1$MX$AnIn1'"
                  " AND MMSPath NOT LIKE 'GSE/%'"),
              "1|1|MX\n");
    EXPECT_NE(Sql("SELECT count(*) FROM TAGs WHERE isParent = 0 AND FC = 'MX'"), "0\n");
    // Each grid root is stored as one parent row, each report root as one REPORTS row and each
    // GOOSE root as one GOOSE row.
    EXPECT_EQ(Sql("SELECT count(*) FROM TAGs WHERE isParent <> 0"), std::to_string(roots) + "\n");
    EXPECT_EQ(Sql("SELECT count(*) FROM REPORTS"), std::to_string(reportRoots) + "\n");
    EXPECT_EQ(Sql("SELECT DISTINCT rptname FROM REPORTS"), "EventsRCB01\n");
    EXPECT_EQ(Sql("SELECT count(*) FROM GOOSE"), std::to_string(gooseRoots) + "\n");
    EXPECT_EQ(Sql("SELECT DISTINCT rptid, appid FROM GOOSE"), "gcbAnalogValues|analog\n");
    // Rows for reports and GOOSE never carry the command-tag flag.
    EXPECT_EQ(Sql("SELECT count(*) FROM TAGs WHERE (MMSPath LIKE 'RPT/%' OR MMSPath LIKE 'GSE/%') AND isCmdTag <> 0"), "0\n");
    EXPECT_EQ(Sql("SELECT IEDname, ldInst, ldName FROM LDNAME"), "simpleIO|GenericIO|simpleIOFeeder\n");

    // The project was saved after the commit: its package carries the database with the rows.
    std::string packaged;
    // xmllint reads the text of the package's File element whose Type is db. More than 100
    // characters shows that the database content is present.
    ASSERT_EQ(RunTool({"xmllint", "--xpath", "string(//File[@Type='db'])", dir / "P.prx"}, &packaged), 0);
    EXPECT_GT(packaged.size(), 100u);

    // The tag list pane lists the roots.
    EXPECT_EQ(DevTagQuery::ListedRows(DevTagQuery::ReadIedRows(dir / "P.prj", "simpleIO")).size(), roots);

    // Opened again: the same rows, and the same report is refused a second time.
    auto again = Open();
    // Reopening the dialog reads the saved rows back into the grid.
    EXPECT_EQ(again->Grid().GetRoots().size(), roots);
    // The report that is already mapped is refused with a message, answered here with Ok, and the
    // root count does not change.
    ui->QueueAnswer(MsgAnswer::Ok);
    Drop(*again, Report(again->Tree()->GetModel(), "EventsRCB"));
    EXPECT_EQ(again->Grid().GetRoots().size(), roots);
    EXPECT_GE(ui->Messages().size(), 2u);
    dialog = std::move(again);
    // With no change since opening, Cancel closes without a question. Only the save question and
    // the refusal message have been recorded.
    dialog->ProcessCommand(CIEDMapDlg::kCancelCommand);  // nothing changed: no question
    EXPECT_EQ(ui->Messages().size(), 2u);
}

TEST_F(MappingTool, LayoutOpensAtItsDefaultsAndIsStoredAtClose)
{
    {
        auto dialog = Open();
        Pump();
        // On a first open the sash stands at 330, the grid pane is 800 wide and the bar is 3
        // pixels.
        EXPECT_EQ(dialog->Splitter()->GetSashPosition(), 330);
        EXPECT_EQ(dialog->Splitter()->GetClientSize().x - 330 - dialog->Splitter()->GetBarSize(), 800);
        EXPECT_EQ(dialog->Splitter()->GetBarSize(), 3);
        dialog->Splitter()->SetSashPosition(280);
        dialog->SetSize(900, 560);
        Pump();
        // Closing the dialog, even with Cancel, stores its layout under "Mapper".
        dialog->ProcessCommand(CIEDMapDlg::kCancelCommand);
    }
    Profile& profile = AppProfile();
    EXPECT_EQ(profile.GetInt("Mapper", "MAP0", 0), 280);
    const int gridPane = profile.GetInt("Mapper", "MAP1", 0);
    EXPECT_GT(gridPane, 300);
    // MAP1 is the grid pane's width. It must be less than 900 − 280 = 620, the dialog width minus
    // the tree pane.
    EXPECT_LT(gridPane, 900 - 280);
    EXPECT_EQ(profile.GetInt("Mapper", "width", 0), 900);
    EXPECT_EQ(profile.GetInt("Mapper", "height", 0), 560);
    for (const char* key : {"x", "y", "maximised", "COL0", "COL1", "COL2", "COL3", "COL4"})
        EXPECT_TRUE(profile.Has("Mapper", key)) << key;
    EXPECT_GT(profile.GetInt("Mapper", "COL0", 0), 0);
    // The -1 default shows that COL4 was written with the value 0, not merely left absent.
    EXPECT_EQ(profile.GetInt("Mapper", "COL4", -1), 0);

    // The reopened dialog takes its sash position and size from the stored values.
    auto reopened = Open();
    Pump();
    EXPECT_EQ(reopened->Splitter()->GetSashPosition(), 280);
    EXPECT_EQ(reopened->GetSize(), wxSize(900, 560));
}

TEST_F(MappingTool, ClearAllIsOfferedOnlyWithRows)
{
    auto dialog = Open();
    wxMenuItem* clear = dialog->GetMenuBar()->FindItem(CIEDMapDlg::kClearAllCommand);
    ASSERT_NE(clear, nullptr);
    // UpdateWindowUI runs the update handlers that enable or disable the menu item.
    dialog->UpdateWindowUI();
    EXPECT_FALSE(clear->IsEnabled());
    Drop(*dialog, Find(dialog->Tree()->GetModel(), "SPCSO1", "stVal"));
    dialog->UpdateWindowUI();
    EXPECT_TRUE(clear->IsEnabled());
    dialog->ProcessCommand(CIEDMapDlg::kClearAllCommand);
    EXPECT_TRUE(dialog->Grid().GetRoots().empty());
    // Clearing all rows counts as a change, so Cancel asks a question. Answering Cancel to it
    // keeps the tool open.
    ui->QueueAnswer(MsgAnswer::Cancel);
    dialog->ProcessCommand(CIEDMapDlg::kCancelCommand);
    EXPECT_TRUE(dialog->IsShown()) << "Cancel at the question keeps the tool open";
    EXPECT_EQ(dialog->GetMenuBar()->GetMenuLabelText(0), "Mapping");
    // GetItemLabel keeps the accelerator after the tab, unlike GetItemLabelText.
    EXPECT_EQ(dialog->GetMenuBar()->FindItem(CIEDMapDlg::kCancelCommand)->GetItemLabel(), "Cancel\tCtrl+Q");
}

TEST_F(MappingTool, IedPlacedIntoAMappedGroupReceivesTheGroupsRows)
{
    CMainDoc::_IED_DEVICE& first = *doc.m_iedSlots[0];
    // Placing slot 0 into group "G" is what later lets a new IED in that group receive its rows.
    first.group = "G";
    first.inGroup = true;
    {
        auto dialog = Open();
        Drop(*dialog, Find(dialog->Tree()->GetModel(), "SPCSO1", "stVal"));
        Drop(*dialog, Find(dialog->Tree()->GetModel(), "Goose", "gcbEvents", ImageGoose));
        ui->QueueAnswer(MsgAnswer::Yes);
        // The dialog is destroyed at the end of this block, before the database is queried.
        dialog->ProcessCommand(CIEDMapDlg::kSaveCommand);
    }
    const std::string mapped = Sql("SELECT count(*) FROM TAGs WHERE IEDName = 'simpleIO'");
    ASSERT_NE(mapped, "0\n");

    // Bay2 is the same relay under another name, with its own GOOSE address.
    std::string text = RelayScl();
    // Each "simpleIO" (8 characters) becomes "Bay2" (4 characters). The search resumes at at + 4,
    // just past the replacement. "simpleIOFeeder" therefore becomes "Bay2Feeder".
    for (size_t at = text.find("simpleIO"); at != std::string::npos; at = text.find("simpleIO", at + 4))
        text.replace(at, 8, "Bay2");
    const std::string bay2 = dir.Write("Bay2.cid", text);
    // The hooks are saved before the mapping hooks are installed and restored after the placement,
    // so other tests see them unchanged.
    NetworkViewHooks saved = GetNetworkViewHooks();
    InstallMappingHooks(GetNetworkViewHooks(), nullptr);
    // The access point gives Bay2's gcbEvents a GOOSE address written with dashes. The GOOSE row
    // stores it with spaces.
    const CConnectedAP ap(CIED("Bay2", "Maker", "Relay", ""), "10.0.0.6", "255.255.255.0", "10.0.0.1", "", "", "", "",
                          "", GseAddressSnapshot(GseAddressMap{{"Bay2", {{"gcbEvents", "01-0C-CD-01-00-77"}}}}));
    const int placed = PlaceDroppedDevice(doc, DeviceKind::Ied, "G", true, bay2, &ap);
    GetNetworkViewHooks() = saved;
    ASSERT_GT(placed, 0);

    // Bay2 receives as many tag rows as simpleIO has, and its parent tags are renamed to begin
    // with "Bay2$".
    EXPECT_EQ(Sql("SELECT count(*) FROM TAGs WHERE IEDName = 'Bay2'"), mapped);
    EXPECT_EQ(Sql("SELECT DISTINCT substr(tagName, 1, 5) FROM TAGs WHERE IEDName = 'Bay2' AND isParent <> 0"), "Bay2$\n");
    EXPECT_EQ(Sql("SELECT DISTINCT mcmacadd, gooseFullName FROM GOOSE WHERE IEDname = 'Bay2'"),
              "01 0C CD 01 00 77|GenericIO_LLN0_gcbEvents\n");
    EXPECT_EQ(Sql("SELECT ldInst, ldName FROM LDNAME WHERE IEDname = 'Bay2'"), "GenericIO|Bay2Feeder\n");
}

} // namespace
