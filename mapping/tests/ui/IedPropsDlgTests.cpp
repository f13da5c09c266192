/*
 * Tests the IED properties dialog against a document whose first slot is filled with known values.
 * The fixture builds the dialog with a factory for its Security page. The factory records the IED
 * name it was given and returns a page whose apply callback logs the slot's name at apply time and
 * returns a result the test can set. The tests cover the three pages and their fields, typing
 * limits and network editing through simulated input, the order of applies on OK, and a dialog
 * built without a factory.
 */
#include "CDetailed.h"
#include "CGeneral1.h"
#include "CIEDPropsDlg.h"
#include "CMainDoc.h"
#include "CRetEdit.h"
#include "CRetIPAddrCtrl.h"
#include "RecordingViews.h"
#include "TestSupport.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stattext.h>

#include <set>

namespace {

// Only direct static-text children are read, so labels nested deeper are not collected; the set
// ignores order and duplicate labels.
std::set<std::string> Labels(wxWindow* window)
{
    std::set<std::string> labels;
    for (wxWindow* child : window->GetChildren())
        if (dynamic_cast<wxStaticText*>(child))
            labels.insert(child->GetLabel().utf8_string());
    return labels;
}

struct IedPropsDialog : ::testing::Test {
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    CMainDoc doc;
    RecordingViews views;
    std::vector<std::string> applied;
    // Returned by the Security page's apply callback; a test switches it to Failed to see OK
    // refused.
    PageApplyResult securityResult = PageApplyResult::Unchanged;
    // Set when the dialog calls the factory while it is being built, so it holds the name the slot
    // had at that moment.
    std::string securityIed;
    // Created with new in SetUp and released through Destroy in TearDown.
    CIEDPropsDlg* dialog = nullptr;

    void SetUp() override
    {
        doc.NewProject();
        doc.SetViews(&views);
        // Fills every field the General and Detailed pages show, so each expected value in the
        // tests comes from here.
        CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[0];
        slot.state = SlotState::Configured;
        slot.deviceName = slot.sclIedName = "Bay1";
        slot.ipAddress = "10.20.30.40";
        slot.subnetMask = "255.255.255.0";
        slot.gateway = "10.20.30.1";
        slot.comment = "Feeder protection, bay 1";
        slot.iscanDly = "1000";
        slot.sclFilePath = "/home/engineer/Projects/Plant/SCLFiles/DemoRelay.icd";
        dialog = new CIEDPropsDlg(nullptr, doc, slot.controlId, [this](wxWindow* notebook, CMainDoc&, const std::string& ied) {
            securityIed = ied;
            auto* page = new wxPanel(notebook);
            new wxStaticText(page, wxID_ANY, "recording Security page", wxPoint(20, 20));
            return IedSecurityPage{page, [this] {
                                       // The slot's name is read when apply runs, not when the
                                       // page was made. The log therefore shows whether the
                                       // General page had already written the slot.
                                       applied.push_back("Security (name " + Slot().deviceName + ")");
                                       return securityResult;
                                   }};
        });
    }
    void TearDown() override
    {
        dialog->Destroy();
        // Members are destroyed in reverse order, so views goes before doc; detaching here keeps
        // the document from holding a pointer to it.
        doc.SetViews(nullptr);
    }
    CMainDoc::_IED_DEVICE& Slot() { return *doc.m_iedSlots[0]; }
    CGeneral1* General() { return dialog->Tabs()->GeneralPage(); }
};

}  // namespace

TEST_F(IedPropsDialog, ShowsTheSlotOnItsThreePages)
{
    EXPECT_EQ(dialog->GetTitle(), "61850 Properties");
    ASSERT_NE(dialog->FindWindow(wxID_OK), nullptr);
    ASSERT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    CMyTabCtrl1* tabs = dialog->Tabs();
    ASSERT_EQ(tabs->GetPageCount(), 3u);
    EXPECT_EQ(tabs->GetPageText(0), "General");
    EXPECT_EQ(tabs->GetPageText(1), "Detailed");
    EXPECT_EQ(tabs->GetPageText(2), "Security");
    EXPECT_EQ(tabs->GetSelection(), 0);
    // The factory received the slot's name at construction.
    EXPECT_EQ(securityIed, "Bay1");

    CGeneral1* general = General();
    EXPECT_EQ(Labels(general), (std::set<std::string>{"Name:", "IP Address:", "Subnet Mask:", "Gateway:", "Comment:",
                                                      "MMS Scan Delay (2 to10000) ms:",
                                                      "MMS Ping (0 to 600) seconds:"}));
    EXPECT_EQ(general->NameEdit()->GetValue(), "Bay1");
    EXPECT_EQ(general->IpAddressCtrl()->GetText(), "10.20.30.40");
    EXPECT_EQ(general->SubnetMaskCtrl()->GetText(), "255.255.255.0");
    EXPECT_EQ(general->GatewayCtrl()->GetText(), "10.20.30.1");
    EXPECT_EQ(general->CommentEdit()->GetValue(), "Feeder protection, bay 1");
    EXPECT_TRUE(general->CommentEdit()->IsMultiLine());
    EXPECT_EQ(general->ScanDelayEdit()->GetValue(), "1000");
    // SetUp sets no ping value, so this checks what the dialog shows when the slot has none set.
    EXPECT_EQ(general->PingEdit()->GetValue(), "12");
    EXPECT_EQ(general->NetworkButton()->GetLabel(), "Edit Network Settings");
    // The address controls stay read-only until network editing is started.
    for (CRetIPAddrCtrl* ctrl : {general->IpAddressCtrl(), general->SubnetMaskCtrl(), general->GatewayCtrl()})
        EXPECT_FALSE(ctrl->IsEnabled());
    ShowForAWhile(dialog);

    tabs->SetSelection(1);
    CDetailed* detailed = dialog->Tabs()->DetailedPage();
    EXPECT_EQ(Labels(detailed), std::set<std::string>{"Device File:"});
    EXPECT_EQ(detailed->DeviceFileEdit()->GetValue(), "/home/engineer/Projects/Plant/SCLFiles/DemoRelay.icd");
    EXPECT_FALSE(detailed->DeviceFileEdit()->IsEditable());
    ShowForAWhile(dialog);

    tabs->SetSelection(2);
    EXPECT_EQ(tabs->GetCurrentPage(), tabs->SecurityPage());
    ShowForAWhile(dialog);
}

TEST_F(IedPropsDialog, TypingLimitsAndNetworkEditing)
{
    CGeneral1* general = General();
    dialog->Show();
    Pump();
    {
        InputLock lock;
        ClickInto(general->PingEdit());
        general->PingEdit()->SelectAll();
        // The fourth digit is dropped, so "6001" becomes "600"; PumpUntil waits until the typed
        // text has arrived.
        Type("6001");  // the edit takes three characters
        PumpUntil([&] { return general->PingEdit()->GetValue() == "600"; });
    }
    EXPECT_EQ(general->PingEdit()->GetValue(), "600");
    // Typing reaches the dialog's model at once, before OK.
    EXPECT_EQ(dialog->Model().general.mmsPing, "600");

    // The first call starts network editing: it warns, relabels the button and enables the three
    // address controls.
    general->OnEditNetworkSettings();
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{CIEDPropsModel::kNetworkWarning});
    EXPECT_EQ(general->NetworkButton()->GetLabel(), "Commit Network Settings");
    for (CRetIPAddrCtrl* ctrl : {general->IpAddressCtrl(), general->SubnetMaskCtrl(), general->GatewayCtrl()})
        EXPECT_TRUE(ctrl->IsEnabled());
    {
        InputLock lock;
        ClickInto(general->IpAddressCtrl()->GetField(3));
        general->IpAddressCtrl()->GetField(3)->SelectAll();
        Type("41");
        PumpUntil([&] { return general->IpAddressCtrl()->GetText() == "10.20.30.41"; });
    }
    // An edited address stays in the control until it is committed; the slot still has the old
    // value.
    EXPECT_EQ(Slot().ipAddress, "10.20.30.40");
    ShowForAWhile(dialog);
    // The second call commits: the slot gets the new address, the controls lock again and the
    // document is marked modified.
    general->OnEditNetworkSettings();
    EXPECT_EQ(general->NetworkButton()->GetLabel(), "Edit Network Settings");
    EXPECT_FALSE(general->IpAddressCtrl()->IsEnabled());
    EXPECT_EQ(Slot().ipAddress, "10.20.30.41");
    EXPECT_TRUE(doc.IsModified());
    dialog->Hide();
}

TEST_F(IedPropsDialog, OkAppliesGeneralThenSecurityWhicheverTabIsShown)
{
    // Selects the Security, Detailed and General tabs in turn, so OK is pressed with each page in
    // front.
    for (int tab : {2, 1, 0}) {
        SCOPED_TRACE(tab);
        applied.clear();
        dialog->Tabs()->SetSelection(tab);
        const std::string name = "Feeder" + std::to_string(tab);
        General()->NameEdit()->SetValue(name);
        EXPECT_TRUE(dialog->OnOkButton());
        // The logged name is the new one, which shows the General page wrote the slot before
        // Security applied.
        EXPECT_EQ(applied, std::vector<std::string>{"Security (name " + name + ")"});
        EXPECT_EQ(Slot().deviceName, name);
    }
    // The Security page keeps the name the slot had when the dialog opened.
    EXPECT_EQ(securityIed, "Bay1");
    // Each of the three OKs above leads to at least one view update.
    EXPECT_GE(views.Count("update"), 3);

    // A failed Security apply keeps the dialog open; a refused value applies nothing.
    applied.clear();
    securityResult = PageApplyResult::Failed;
    // The Security apply still ran once, but its failure makes OnOkButton return false.
    EXPECT_FALSE(dialog->OnOkButton());
    EXPECT_EQ(applied.size(), 1u);
    // A scan delay of 1 is below the 2 to 10000 range shown on the label. OK is refused with a
    // message before any page applies, and the slot keeps 1000.
    General()->ScanDelayEdit()->SetValue("1");
    EXPECT_FALSE(dialog->OnOkButton());
    EXPECT_EQ(ui->LastMessage(), CIEDPropsModel::kScanDelayOutOfRange);
    EXPECT_EQ(applied.size(), 1u);
    EXPECT_EQ(Slot().iscanDly, "1000");
}

TEST(IedPropsDialogWithoutSecurity, ShowsAnEmptySecurityPageAndAppliesGeneralOnly)
{
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    CMainDoc doc;
    doc.NewProject();
    CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[0];
    slot.state = SlotState::Configured;
    slot.deviceName = "Bay1";
    // No Security factory is passed here.
    auto* dialog = new CIEDPropsDlg(nullptr, doc, slot.controlId);
    ASSERT_NE(dialog->Tabs()->SecurityPage(), nullptr);
    // The Security tab still exists but holds no controls.
    EXPECT_TRUE(dialog->Tabs()->SecurityPage()->GetChildren().empty());
    dialog->Tabs()->GeneralPage()->CommentEdit()->SetValue("new");
    EXPECT_TRUE(dialog->OnOkButton());
    EXPECT_EQ(slot.comment, "new");
    dialog->Destroy();
}
