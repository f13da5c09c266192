/*
 * Tests for the GOOSE Publish Settings dialog and its two editors, all run against one project.
 * The fixture stores that project's dataset and GOOSE object through the same model classes the
 * dialogs use, and each test then reads them back through a dialog. SetUp drives CEditDataSet and
 * CEditGooseItem the way a user would, saves through GoosePublishingModel, and then clears
 * doc.m_bGooseObjects so that a test can see the main dialog set it again. Each dialog is created
 * with new and ended with Destroy, the usual end for a wx top-level window. The last test damages
 * a stored row with the sqlite3 tool and checks that Open refuses, reports it, and leaves both the
 * window list and the database unchanged.
 */
#include "CEditDataSet.h"
#include "CEditDataSetDlg.h"
#include "CEditGooseItem.h"
#include "CEditGooseItemDlg.h"
#include "CGooseDataSetPage.h"
#include "CGooseMainDlg.h"
#include "CGoosePublishPage.h"
#include "CGooseSummaryPage.h"
#include "CMACAddrEdit.h"
#include "CMainDoc.h"
#include "CRetEdit.h"
#include "TestSupport.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>

namespace {

struct GooseDialogTest : ::testing::Test {
    // Collects the messages the code under test reports; the tests read them back with LastMessage
    // and Messages.
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;

    void SetUp() override
    {
        // The project lives in the temporary directory, and the last test expects its database at
        // dir / "Plant.db" beside it.
        doc.SetProjectPath(dir / "Plant.prj");
        // A stored dataset with one BOOL group and one GOOSE object publishing it.
        GoosePublishingModel model(doc);
        model.LoadGooseTables();
        model.AddDefaultDatasets();
        CEditDataSet editor(model, "Dataset_0");
        editor.OnInitDialog();
        editor.OnCbnSelchangeDataType("BOOL");
        // A start offset of 1 and a count of 10 give the ten points that Count(2) on the summary
        // page is later expected to show.
        editor.startOffsetField = "1";
        editor.countField = "10";
        editor.OnBnClickedFcdaStValQT();
        editor.SelectUdtStVal(false);
        ASSERT_TRUE(editor.OnBnClickedApply());
        editor.descriptionField = "Breaker positions";
        ASSERT_TRUE(editor.OnBnClickedOk());
        // Overwrites the first dataset entry with the total the editor computed, so the saved row
        // carries finalTotal and the editor's description.
        model.datasets[0] = {"Dataset_0", 1, static_cast<int>(editor.finalTotal), editor.description};
        ASSERT_TRUE(model.SaveDataset("Dataset_0", "Dataset_0"));
        CEditGooseItem item(model, "GOOSE Form (New)", {});
        item.OnInitDialog();
        item.name = "BreakerStatus";
        item.description = "Breaker status to the bay controllers";
        ASSERT_TRUE(item.OnBnClickedOk());
        // The object goes into the model's list before SaveGooseObject is asked to store it.
        model.gooseObjects.push_back(item.object);
        ASSERT_TRUE(model.SaveGooseObject("", "BreakerStatus"));
        // Cleared here so that the first test can show that building CGooseMainDlg sets it again.
        doc.m_bGooseObjects = false;
    }
};

TEST_F(GooseDialogTest, ThePagesShowTheStoredPublications)
{
    auto* dialog = new CGooseMainDlg(nullptr, doc);
    EXPECT_EQ(dialog->GetTitle(), "GOOSE Publish Settings");
    ASSERT_EQ(dialog->Notebook()->GetPageCount(), 3u);
    EXPECT_EQ(dialog->Notebook()->GetPageText(2), "GOOSE Publish");
    EXPECT_TRUE(doc.m_bGooseObjects);
    CGooseSummaryPage* general = dialog->GeneralPage();
    EXPECT_EQ(general->NameEdit()->GetValue(), "QORV_61850Z");
    EXPECT_EQ(general->Count(2)->GetValue(), "10");
    EXPECT_EQ(general->Count(3)->GetValue(), "1");
    // Eight rows are expected even though only Dataset_0 was edited; the rest come from
    // AddDefaultDatasets in SetUp.
    EXPECT_EQ(dialog->DataSetPage()->List()->GetItemCount(), 8);
    EXPECT_EQ(dialog->DataSetPage()->List()->GetItemText(0, 2), "110");
    EXPECT_EQ(dialog->PublishPage()->List()->GetItemText(0, 0), "BreakerStatus");
    // Each page is shown in turn so that each one is laid out and painted at least once.
    ShowForAWhile(dialog);
    dialog->Notebook()->SetSelection(1);
    ShowForAWhile(dialog);
    dialog->Notebook()->SetSelection(2);
    ShowForAWhile(dialog);

    // Typing a leading underscore empties the IED name.
    general->NameEdit()->SetValue("_A");
    EXPECT_EQ(general->NameEdit()->GetValue(), "");
    // The message is compared word for word, so any change to its text must also be made here.
    EXPECT_EQ(ui->LastMessage(), "IED Name can only be start with an alphabet!");
    dialog->Destroy();
}

TEST_F(GooseDialogTest, TheDatasetEditorPreviewsAndMarks)
{
    GoosePublishingModel model(doc);
    model.LoadGooseTables();
    CEditDataSet editor(model, "Dataset_0");
    auto* dialog = new CEditDataSetDlg(nullptr, editor);
    EXPECT_EQ(dialog->Groups()->GetItemCount(), 1);
    // Selecting the stored group loads it into the fields that the next two checks read.
    dialog->Groups()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(dialog->DataType()->GetStringSelection(), "BOOL");
    EXPECT_TRUE(dialog->FcdaStValQT()->GetValue());
    // A count of 200 and then an offset of 0 each turn on a marker; the model flags and the marker
    // bitmaps are checked separately.
    dialog->Count()->SetValue("200");
    EXPECT_TRUE(editor.totalMarker);
    dialog->StartOffset()->SetValue("0");
    EXPECT_TRUE(editor.offsetMarker);
    EXPECT_TRUE(dialog->OffsetMarker()->IsShown());
    EXPECT_TRUE(dialog->TotalMarker()->IsShown());
    ShowForAWhile(dialog);
    dialog->Destroy();
}

TEST_F(GooseDialogTest, TheObjectEditorShowsTheObjectAndMarks)
{
    GoosePublishingModel model(doc);
    model.LoadGooseTables();
    CEditGooseItem item(model, "GOOSE Form (Edit)", model.gooseObjects.at(0));
    auto* dialog = new CEditGooseItemDlg(nullptr, item);
    EXPECT_EQ(dialog->GetTitle(), "GOOSE Form (Edit)");
    EXPECT_EQ(dialog->NameEdit()->GetValue(), "BreakerStatus");
    EXPECT_EQ(dialog->DatasetChoice()->GetStringSelection(), "Dataset_0");
    EXPECT_EQ(dialog->PriorityChoice()->GetStringSelection(), "0");
    EXPECT_EQ(dialog->MacEdit()->GetValue(), "01-0C-CD-01-00-01");
    // Characters reach the mask: a lower-case hex digit goes in upper-cased, G is dropped.
    CMACAddrEdit* mac = dialog->MacEdit();
    // Puts the caret before the fifth octet. Traced: 'a' becomes A, G is dropped, 'b' becomes B,
    // and backspace turns that B back into 0, which leaves "A0".
    mac->SetSelection(12, 12);
    for (int key : {int{'a'}, int{'G'}, int{'b'}, int{WXK_BACK}}) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        // Backspace carries no Unicode character, so only its key code is set.
        event.m_uniChar = key == WXK_BACK ? WXK_NONE : key;
        event.SetEventObject(mac);
        // Sent through the control's own handler, so it takes the same path as a real keystroke.
        mac->GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(mac->GetValue(), "01-0C-CD-01-A0-01");
    // A minimum time of 2000 and an eleven-digit APPID are both out of range, and each lights its
    // own marker; marker 3 must stay hidden.
    dialog->MinTimeEdit()->SetValue("2000");
    dialog->AppIdEdit()->SetValue("99999999999");
    EXPECT_TRUE(dialog->Marker(0)->IsShown());
    EXPECT_TRUE(dialog->Marker(2)->IsShown());
    EXPECT_FALSE(dialog->Marker(3)->IsShown());
    ShowForAWhile(dialog);
    // Accept refuses and reports the minimum time range as its last message.
    EXPECT_FALSE(dialog->Accept());
    EXPECT_EQ(ui->LastMessage(), "Minimum Time is out of allowed range ( 1 ms to 1000 ms)");
    dialog->Destroy();
}

}  // namespace

TEST_F(GooseDialogTest, ADamagedTableOpensNothing)
{
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 not installed";
    const std::string db = dir / "Plant.db";
    // Sets VlanID to 9 on every row, outside the allowed 0 to 7, so loading the BreakerStatus row
    // must fail.
    ASSERT_EQ(RunTool({"sqlite3", db, "UPDATE GooseOjbects SET VlanID = '9'"}), 0);
    std::string before, after;
    // The dump taken before is compared with one taken after, to prove that the failed open wrote
    // nothing.
    ASSERT_EQ(RunTool({"sqlite3", db, ".dump"}, &before), 0);
    const size_t windows = wxTopLevelWindows.GetCount();
    // Clears the earlier messages so that the list holds exactly the one message from Open.
    ui->Clear();
    EXPECT_FALSE(CGooseMainDlg::Open(nullptr, doc));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"The project database is damaged: GooseOjbects row "
                                                       "'BreakerStatus' has VlanID 9 (allowed 0 to 7). The GOOSE "
                                                       "Publish Settings were not opened."});
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows);
    ASSERT_EQ(RunTool({"sqlite3", db, ".dump"}, &after), 0);
    EXPECT_EQ(after, before);
}
