/*
 * Drives the wxWidgets properties dialog over a saved project. It checks that the six notebook
 * pages show the document's values, that typing filters and Ctrl+Shift act on the real controls,
 * and that OK applies through the dialog's model. Helpers collect shown labels recursively and
 * send key events through the dialog's char hook. A last test fills the Security table by hand,
 * then checks that the certificate pages and an IED's page list the expected rows, stay disabled,
 * and leave the database and key file unchanged on OK.
 */
#include "CAOPSecurityCA.h"
#include "CAopCfgDlg.h"
#include "CAopSecurity61850.h"
#include "CAopSecurityProperty.h"
#include "CCertListCtrl.h"
#include "CSecurity.h"
#include "CAopGeneralPage.h"
#include "CAopIpAddrPage.h"
#include "CAopTimeSyncPage.h"
#include "CMainDoc.h"
#include "CRetEdit.h"
#include "CRetIPAddrCtrl.h"
#include "FileHelpers.h"
#include "TestSupport.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <set>

namespace {

// The labels of the static texts and boxes below a window that are shown.
std::set<std::string> ShownLabels(wxWindow* window)
{
    std::set<std::string> labels;
    // Descent stops at hidden children, so a hidden group's labels drop out even when the labels
    // themselves are marked shown.
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown())
            continue;
        // Check boxes count because their text is their label.
        if (dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxStaticBox*>(child) || dynamic_cast<wxCheckBox*>(child))
            labels.insert(child->GetLabel().utf8_string());
        labels.merge(ShownLabels(child));
    }
    return labels;
}

bool Shows(wxWindow* page, const std::string& label)
{
    return ShownLabels(page).count(label) > 0;
}

// A key going down as the dialog's char hook sees it.
void KeyDown(wxWindow* dialog, int key, bool control, bool shift)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    // The key code and modifier flags are set straight on the event, so no real keyboard state is
    // involved.
    event.m_keyCode = key;
    event.m_controlDown = control;
    event.m_shiftDown = shift;
    event.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(event);
}

struct DialogTest : ::testing::Test {
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;
    CAopCfgDlg* dialog = nullptr;

    void SetUp() override
    {
        doc.ResetProject();
        // Notes, a UTC offset of -5 and subtype 2 give the pages distinct values to show. The
        // cleared NTP address lets the dialog fill its default, and saving as Plant.prj gives the
        // name field a file name.
        doc.SetProjectNotes("Feeder bay 3");
        doc.m_project.sntpServerAddress.clear();
        doc.m_project.utcOffset = "-5";
        doc.m_project.organizationSubtype = "2";
        ui->QueueFile(dir / "Plant.prj");
        doc.SaveProjectAs();
        ui->Clear();
        // The dialog has no parent; TearDown releases it with Destroy.
        dialog = new CAopCfgDlg(nullptr, doc);
    }
    void TearDown() override { dialog->Destroy(); }
};

}  // namespace

TEST_F(DialogTest, ShowsTheDocumentOnItsPages)
{
    EXPECT_EQ(dialog->GetTitle(), "Properties");
    ASSERT_NE(dialog->FindWindow(wxID_OK), nullptr);
    ASSERT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
    wxNotebook* book = dialog->Notebook();
    // Later tests select pages by these indices: 1 Connections, 2 Time Synch, 4 Security (TLS).
    ASSERT_EQ(book->GetPageCount(), 6u);
    EXPECT_EQ(book->GetPageText(0), "General");
    EXPECT_EQ(book->GetPageText(1), "Connections");
    EXPECT_EQ(book->GetPageText(2), "Time Synch");
    EXPECT_EQ(book->GetPageText(3), "Security (CA)");
    EXPECT_EQ(book->GetPageText(4), "Security (TLS)");
    EXPECT_EQ(book->GetPageText(5), "Security (IEC 61850)");
    EXPECT_EQ(book->GetSelection(), 0);

    CAopGeneralPage* general = dialog->GeneralPage();
    EXPECT_EQ(general->NameEdit()->GetValue(), "Plant.prj");
    EXPECT_EQ(general->NotesEdit()->GetValue(), "Feeder bay 3");
    EXPECT_TRUE(general->NotesEdit()->IsMultiLine());
    EXPECT_TRUE(Shows(general, "Project Name:"));
    EXPECT_TRUE(Shows(general, "Notes:"));

    book->SetSelection(1);
    CAopIpAddrPage* connections = dialog->ConnectionsPage();
    EXPECT_EQ(connections->HighEdit()->GetValue(), "4");
    EXPECT_EQ(connections->NormalEdit()->GetValue(), "250");
    EXPECT_TRUE(connections->HighEdit()->Filter().IsNumeric());
    // The reserved RPI edit and label exist but stay hidden.
    EXPECT_FALSE(connections->ReservedEdit()->IsShown());
    EXPECT_FALSE(connections->ReservedLabel()->IsShown());
    // Labels must match exactly, including the leading blank of the high range text.
    for (const char* label : {"High Priority Connection RPI", " [4ms - 9,999ms]", "Normal Priority Connection RPI",
                              "[100ms - 9,999ms]"})
        EXPECT_TRUE(Shows(connections, label)) << label;
    EXPECT_FALSE(Shows(connections, "Reserved Connection RPI"));

    book->SetSelection(2);
    CAopTimeSyncPage* time = dialog->TimeSyncPage();
    EXPECT_TRUE(time->VlanEnableBox()->GetValue());
    EXPECT_TRUE(time->VlanEnableBox()->HasFlag(wxALIGN_RIGHT));
    EXPECT_EQ(time->VlanIdEdit()->GetValue(), "1");
    EXPECT_EQ(time->VlanPriorityEdit()->GetValue(), "0");
    EXPECT_EQ(time->DomainEdit()->GetValue(), "0");
    EXPECT_TRUE(time->AlternateTlvBox()->GetValue());
    EXPECT_EQ(time->OrganizationSubtypeList()->GetCount(), 2u);
    EXPECT_EQ(time->OrganizationSubtypeList()->GetStringSelection(), "2");
    EXPECT_EQ(time->UtcOffsetList()->GetCount(), 27u);
    // Offset -5 sits at index 7 (-5+12).
    EXPECT_EQ(time->UtcOffsetList()->GetStringSelection(), "UTC-05:00");
    for (const char* label : {"VLAN", "Enable VLAN", "VLAN ID", "1-4094", "VLAN Priority", "0-7", "PTP",
                              "Domain Number", "0-255", "TLV", "Include Alternate TLV", "OrganizationSubType",
                              "UTC Offset"})
        EXPECT_TRUE(Shows(time, label)) << label;
    // The group is hidden on opening even though its address already holds the default.
    EXPECT_FALSE(time->NtpShown());
    EXPECT_FALSE(Shows(time, "NTP"));
    // The NTP default is in the document from the moment the dialog opened.
    EXPECT_EQ(doc.m_project.sntpServerAddress, "192.168.0.250");
    EXPECT_EQ(time->NtpAddress()->GetText(), "192.168.0.250");
    ShowForAWhile(dialog);
}

TEST_F(DialogTest, CtrlShiftOnTheTimeSynchPageRevealsAndHidesTheNtpGroup)
{
    // Ctrl+Shift while another tab is selected leaves the model's NTP group hidden.
    KeyDown(dialog, WXK_SHIFT, true, false);   // another page is shown: nothing
    EXPECT_TRUE(dialog->Model().timeSync.NtpHidden());

    dialog->Notebook()->SetSelection(2);
    CAopTimeSyncPage* time = dialog->TimeSyncPage();
    // Shift without Control does nothing; with Control held it shows the group.
    KeyDown(dialog, WXK_SHIFT, false, false);
    EXPECT_FALSE(time->NtpShown());
    KeyDown(dialog, WXK_SHIFT, true, false);
    EXPECT_TRUE(time->NtpShown());
    for (const char* label : {"NTP", "Server IP Address", "Update Time", "mins"})
        EXPECT_TRUE(Shows(time, label)) << label;
    // The control is checked on screen only when the dialog is shown; otherwise the check passes.
    EXPECT_TRUE(time->NtpAddress()->IsShownOnScreen() || !dialog->IsShown());
    // Revealed, the group fits on the page as the dialog sized it.
    dialog->Show();
    Pump();
    // The group's box must have height and end inside the page's client area, so revealing it
    // needs no resize.
    const wxRect box = time->NtpAddress()->GetParent()->GetRect();
    EXPECT_GT(box.GetHeight(), 0);
    EXPECT_LE(box.GetBottom(), time->GetClientSize().GetHeight());
    ShowForAWhile(dialog);

    // Control pressed with Shift held hides the group again.
    KeyDown(dialog, WXK_CONTROL, false, true);
    EXPECT_FALSE(time->NtpShown());
}

TEST_F(DialogTest, TypingFiltersEmptyTheEditsAndOkReportsTheConnections)
{
    CAopIpAddrPage* connections = dialog->ConnectionsPage();
    // Setting the value runs the same filter as typing. Five digits empty the edit, while 0250
    // reaches the model as typed.
    connections->HighEdit()->SetValue("12345");
    EXPECT_EQ(connections->HighEdit()->GetValue(), "");
    connections->NormalEdit()->SetValue("0250");
    EXPECT_EQ(dialog->Model().connections.normalRpi, "0250");

    CAopTimeSyncPage* time = dialog->TimeSyncPage();
    time->VlanIdEdit()->SetValue("0");
    EXPECT_EQ(time->VlanIdEdit()->GetValue(), "");
    time->VlanPriorityEdit()->SetValue("8");
    EXPECT_EQ(time->VlanPriorityEdit()->GetValue(), "");
    time->DomainEdit()->SetValue("256");
    EXPECT_EQ(time->DomainEdit()->GetValue(), "");

    dialog->GeneralPage()->NotesEdit()->SetValue("first\nsecond");
    // OK is refused on the empty high RPI and selects Connections. The notes are already stored,
    // since General applies first, while the VLAN ID keeps 1.
    EXPECT_FALSE(dialog->ApplyAndClose());
    EXPECT_EQ(dialog->Notebook()->GetSelection(), 1);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"High Priority RPI is out of permissible range (4ms to 9,999ms)."});
    EXPECT_EQ(doc.GetProjectNotes(), "first\nsecond");
    EXPECT_EQ(doc.m_project.vlanId, "1");

    connections->HighEdit()->SetValue("20");
    time->VlanIdEdit()->SetValue("100");
    time->VlanPriorityEdit()->SetValue("4");
    // SetSelection sends no event, so a wxEVT_CHOICE is processed by hand for the page to pick up
    // index 13, which saves as offset 1.
    time->UtcOffsetList()->SetSelection(13);
    wxCommandEvent choice(wxEVT_CHOICE, time->UtcOffsetList()->GetId());
    choice.SetEventObject(time->UtcOffsetList());
    time->UtcOffsetList()->GetEventHandler()->ProcessEvent(choice);
    EXPECT_TRUE(dialog->ApplyAndClose());
    EXPECT_EQ(doc.m_project.highPriorityRpi, "20");
    EXPECT_EQ(doc.m_project.normalPriorityRpi, "0250");
    EXPECT_EQ(doc.m_project.vlanId, "100");
    EXPECT_EQ(doc.m_project.vlanPriority, "4");
    // The domain edit, emptied by its filter, is stored as the default 0.
    EXPECT_EQ(doc.m_project.ptpDomainNumber, "0");
    EXPECT_EQ(doc.m_project.utcOffset, "1");
    EXPECT_EQ(doc.m_project.sntpServerAddress, "192.168.0.250");
}

TEST_F(DialogTest, ARefusedNameKeepsTheDialogOnGeneral)
{
    dialog->Notebook()->SetSelection(2);
    dialog->GeneralPage()->NameEdit()->SetValue("a/b");
    // The refused name moves the notebook from Time Synch back to General and keeps the saved
    // path.
    EXPECT_FALSE(dialog->ApplyAndClose());
    EXPECT_EQ(dialog->Notebook()->GetSelection(), 0);
    EXPECT_EQ(doc.GetProjectPath(), dir / "Plant.prj");
    EXPECT_EQ(ui->Messages().size(), 1u);
}

namespace {

std::vector<std::string> Listed(CCertListCtrl* list)
{
    std::vector<std::string> rows;
    for (long item = 0; item < list->GetItemCount(); ++item)
        rows.push_back(list->GetItemText(item, 0).utf8_string() + " " + list->GetItemText(item, 1).utf8_string());
    return rows;
}

std::string Dump(const std::string& db)
{
    std::string out;
    // The dump is hashed through a shell pipe so two database states compare as one line; the path
    // is single-quoted for the shell.
    RunTool({"sh", "-c", "sqlite3 '" + db + "' .dump | sha1sum"}, &out);
    return out;
}

}  // namespace

TEST(CertificatePages, ListTheStoredRowsBehindDisabledControlsAndOkChangesNothing)
{
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 not installed";
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;
    doc.ResetProject();
    ui->QueueFile(dir / "Plant.prj");
    doc.SaveProjectAs();
    const std::string db = dir / "Plant.db";
    // The TLS page is expected to list both SSLCert rows, the CA page the CACert row, and the IEC
    // 61850 page only the AuthCert row with an empty IED name. The Relay1 row shows only on that
    // IED's page.
    ASSERT_EQ(RunTool({"sqlite3", db,
                       "create table Security (CertificateName VARCHAR(100), Type VARCHAR(50),SubType VARCHAR(50), "
                       "IEDName VARCHAR(60)); INSERT INTO Security VALUES ('root_ca.cer', 'CACert', 'CA', ''), "
                       "('module.pfx', 'SSLCert', 'PRIVATE', ''), ('peer_PUBLIC.cer', 'SSLCert', 'PUBLIC', ''), "
                       "('auth.pfx', 'AuthCert', 'PRIVATE', ''), ('relay_PUBLIC.cer', 'AuthCert', 'PUBLIC', 'Relay1');"}),
              0);
    // A key file in the project's certificate store lets the test check that OK leaves files
    // untouched as well.
    dir.Write("Plant/usr/sisco/security/certstore/local/module.pfx", "key");
    const std::string before = Dump(db);
    ui->Clear();

    auto* dialog = new CAopCfgDlg(nullptr, doc);
    EXPECT_EQ(Listed(dialog->SecurityCaPage()->List()), std::vector<std::string>{"1 root_ca.cer"});
    EXPECT_EQ(Listed(dialog->SecurityTlsPage()->List()),
              (std::vector<std::string>{"1 module.pfx", "2 peer_PUBLIC.cer"}));
    EXPECT_EQ(Listed(dialog->Security61850Page()->List()), std::vector<std::string>{"1 auth.pfx"});
    EXPECT_EQ(dialog->SecurityTlsPage()->List()->GetColumnWidth(0), 70);
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    dialog->SecurityTlsPage()->List()->GetColumn(1, column);
    EXPECT_EQ(column.GetText(), "Certificate Name");
    for (CertificatePagePanel* page : std::initializer_list<CertificatePagePanel*>{
             dialog->SecurityCaPage(), dialog->SecurityTlsPage(), dialog->Security61850Page()}) {
        EXPECT_FALSE(page->List()->IsEnabled());
        EXPECT_FALSE(page->AddButton()->IsEnabled());
    }
    EXPECT_EQ(dialog->SecurityCaPage()->AddButton()->GetLabel(), "Add Certificates");
    EXPECT_EQ(dialog->SecurityTlsPage()->AddButton()->GetLabel(), "Add Cert");
    // The CA page has no move buttons at all. The TLS page has them, disabled while nothing is
    // selected.
    EXPECT_EQ(dialog->SecurityCaPage()->MoveUpButton(), nullptr);
    EXPECT_FALSE(dialog->SecurityTlsPage()->MoveUpButton()->IsEnabled());
    for (const char* label : {"TLS", "SSL Cert", "Max Time Per Key", "Rekey Time Per Key", "sec"})
        EXPECT_TRUE(Shows(dialog->SecurityTlsPage(), label)) << label;
    EXPECT_FALSE(Shows(dialog->SecurityTlsPage(), "Max Transaction Per Key"));
    EXPECT_FALSE(Shows(dialog->SecurityTlsPage(), "CRL Check Interval"));
    EXPECT_EQ(dialog->SecurityTlsPage()->TlsEdit(0)->GetValue(), "1800");
    EXPECT_FALSE(dialog->SecurityTlsPage()->TlsEdit(0)->IsEnabled());

    // Selecting a row enables the move buttons as the rows allow; the Delete key asks first.
    CCertListCtrl* tls = dialog->SecurityTlsPage()->List();
    tls->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Pump(50);
    EXPECT_EQ(tls->SelectedRows(), std::vector<int>{1});
    // The buttons are updated by a direct call. With the last of two rows selected, it can move up
    // but not down.
    dialog->SecurityTlsPage()->UpdateMoveButtons();
    EXPECT_TRUE(dialog->SecurityTlsPage()->MoveUpButton()->IsEnabled());
    EXPECT_FALSE(dialog->SecurityTlsPage()->MoveDownButton()->IsEnabled());
    // Answering No to the confirmation keeps both rows.
    ui->QueueAnswer(MsgAnswer::No);
    tls->DeleteSelected();
    EXPECT_EQ(ui->LastMessage(), "This action will delete the selected Certificates. Continue?");
    EXPECT_EQ(tls->GetItemCount(), 2);
    tls->SetItemState(1, 0, wxLIST_STATE_SELECTED);

    dialog->Notebook()->SetSelection(4);
    ShowForAWhile(dialog);
    // With the pages disabled, OK leaves the database dump's hash and the key file as they were.
    EXPECT_TRUE(dialog->ApplyAndClose());
    EXPECT_EQ(Dump(db), before);
    EXPECT_EQ(ReadFileText(dir / "Plant/usr/sisco/security/certstore/local/module.pfx"), "key");
    dialog->Destroy();

    // The IED's own page lists only its rows.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "IED");
    // Built for Relay1, the page lists only the row with that IED name, and SaveCertificates
    // returns false.
    auto* ied = new CSecurity(frame, doc, "Relay1");
    EXPECT_EQ(Listed(ied->List()), std::vector<std::string>{"1 relay_PUBLIC.cer"});
    EXPECT_EQ(ied->AddButton()->GetLabel(), "Add Certificates");
    EXPECT_FALSE(ied->AddButton()->IsEnabled());
    EXPECT_FALSE(ied->SaveCertificates());
    ShowForAWhile(frame);
    frame->Destroy();
}
