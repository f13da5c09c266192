#include "CAOPPLCMapDlg.h"
#include "CMainDoc.h"
#include "CTQVTagsList.h"
#include "RecordingViews.h"
#include "TestSupport.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>

namespace {

// Two IEDs whose slots carry mapped rows, as project files of the original program do.
void MappedSlots(CMainDoc& doc)
{
    for (int i = 0; i < 2; ++i) {
        CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[static_cast<size_t>(i)];
        slot.state = SlotState::Configured;
        slot.deviceName = slot.sclIedName = "Bay" + std::to_string(i + 1);
        const std::string ied = slot.deviceName;
        slot.mappedRows = {{ied + "LD0/GGIO1$ST$Ind1$stVal", ied + "_Ind1", "BOOLEAN", "R"},
                           {ied + "LD0/MMXU1$MX$TotW$mag$f", ied + "_TotW", "FLOAT32", "R"},
                           {ied + "LD0/CSWI1$CO$Pos$Oper$ctlVal", ied + "_PosOper", "BOOLEAN", "W"},
                           {ied + "LD0/LLN0$GO$gcb1$Ind", ied + "_GooseInd", "BOOLEAN", "R"},
                           {ied + "LD0/LLN0$DC$NamPlt$vendor", ied + "_Vendor", "VisString255", "R"}};
    }
}

void Press(CAOPPLCMapDlg& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    dialog.GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST(ConnectionMapDlg, AutoAssignPlacesEveryTagAndTheProjectKeepsThePlacements)
{
    ScopedScriptedUi ui;
    TempDir dir;
    RecordingViews views;
    views.currentId = 1066;
    CMainDoc doc;
    doc.NewProject();
    doc.m_project.gatewayModel = 2;
    doc.SetViews(&views);
    doc.SetProjectPath(dir / "P.prj");
    doc.SetProjectName("P");
    MappedSlots(doc);
    doc.BuildSourceTagList();
    ASSERT_EQ(doc.m_tags.size(), 10u);
    {
        auto* dialog = new CAOPPLCMapDlg(nullptr, doc);
        EXPECT_EQ(dialog->SourceList()->GetItemCount(), 10);
        EXPECT_EQ(dialog->GetMessageText().utf8_string(),
                  "Project is configured for a TWO PORTS gateway with 2 IEDs. RPI limit: 10 mSec.");
        // Two rows dragged onto the INPUTs list land in connection 0.
        dialog->SourceList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog->SourceList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        dialog->DropAt(dialog->TabList(0)->GetScreenRect().GetPosition() + wxPoint(20, 40));
        EXPECT_EQ(dialog->SourceList()->GetItemCount(), 8);
        EXPECT_EQ(dialog->TabList(0)->GetItemCount(), 2);
        dialog->DropAt(wxPoint(-100, -100));  // released elsewhere: nothing
        EXPECT_EQ(dialog->SourceList()->GetItemCount(), 8);
        Press(*dialog, CAOPPLCMapDlg::kAutoAssign);
        EXPECT_EQ(dialog->SourceList()->GetItemCount(), 0);
        EXPECT_GT(dialog->TabList(0)->GetItemCount(), 0) << "connection 0 of the INPUTs shows its tags";
        dialog->Show();
        ShowForAWhile();
        dialog->Tabs()->SetSelection(2);
        Pump();
        EXPECT_EQ(dialog->TabList(2)->GetItemText(0, 0), "Bay1_Vendor");
        ShowForAWhile();
        dialog->OnOK();
        dialog->Destroy();
        Pump();
    }
    EXPECT_TRUE(doc.IsModified());
    const int inputs = doc.TagList(TagListId::Class1Inputs)->GetCount();
    const int outputs = doc.TagList(TagListId::Class1Outputs)->GetCount();
    const int messages = doc.TagList(TagListId::Class3Msgs)->GetCount();
    EXPECT_EQ(inputs + outputs + messages, 10);
    EXPECT_EQ(outputs, 2);
    ASSERT_TRUE(doc.SaveProject());

    CMainDoc reopened;
    reopened.SetViews(&views);
    ASSERT_TRUE(reopened.OpenProjectFile(dir / "P.prj", true));
    EXPECT_EQ(reopened.TagList(TagListId::Class1Inputs)->GetCount(), inputs);
    EXPECT_EQ(reopened.TagList(TagListId::Class3Msgs)->GetCount(), messages);
    reopened.BuildSourceTagList();
    auto* again = new CAOPPLCMapDlg(nullptr, reopened);
    EXPECT_EQ(again->SourceList()->GetItemCount(), 0) << "placed tags are not offered again";
    // Cancel takes back nothing that was placed before.
    again->OnCancel();
    EXPECT_EQ(reopened.TagList(TagListId::Class1Inputs)->GetCount(), inputs);
    again->Destroy();
    Pump();
    doc.SetViews(nullptr);
    reopened.SetViews(nullptr);
}
