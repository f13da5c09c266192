/*
 * Exercises the project properties model without any window. The connections and time-sync pages
 * are built from a CMainDoc, edited through their fields, and written back by ValidateAndSave or
 * SaveTimeSync. ModulePropertiesModel bundles the pages, and ApplyAll runs them in turn. The
 * fixture gives each test a memory profile, a scripted UI that records messages and answers file
 * prompts from a queue, and a temporary directory for saved projects. Later tests follow the whole
 * apply path: a rename that saves the project, a page refusal that stops the apply and selects a
 * tab, and a final save seen through the file's time stamp.
 */
#include "CMainDoc.h"
#include "FileHelpers.h"
#include "ModulePropertiesModel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Key = CAopTimeSyncProperty::Key;

// The document fields the dialog edits, in one comparable list.
std::vector<std::string> EditedFields(const CMainDoc& doc)
{
    // The order fixes the indices. Index 6 is sntpServerAddress, which the cancel test patches
    // before comparing.
    const CMainDoc::_PROJECT& p = doc.m_project;
    return {p.name, p.path, p.notes, p.highPriorityRpi, p.normalPriorityRpi, p.reservedPriorityRpi,
            p.sntpServerAddress, p.sntpUpdateMinutes, p.vlanEnable, p.vlanId, p.vlanPriority, p.ptpDomainNumber,
            p.includeAlternateTlv, p.organizationSubtype, p.utcOffset};
}

struct ModulePropertiesTest : ::testing::Test {
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;

    // Each test starts from a reset project; values expected later, such as RPIs of 4 and 250,
    // come from that reset.
    void SetUp() override { doc.ResetProject(); }

    // Saves the open project as dir/<name>.prj.
    void SaveAs(const std::string& name)
    {
        // The queued path answers the Save As prompt. Without it the save is cancelled, which the
        // assert catches. Clear drops the save's records so later message checks see only the
        // test's own.
        ui->QueueFile(dir / (name + ".prj"));
        doc.SaveProjectAs();
        ASSERT_FALSE(doc.m_bSaveAsCancelled);
        ui->Clear();
    }

    // The project file read into a document of its own.
    std::unique_ptr<CMainDoc> Reload(const std::string& path)
    {
        // A separate document shows what reached the file, not what the test's own document still
        // holds in memory.
        auto loaded = std::make_unique<CMainDoc>();
        loaded->ResetProject();
        EXPECT_TRUE(loaded->LoadProject(path)) << path;
        return loaded;
    }

    fs::file_time_type WriteTime(const std::string& path) { return fs::last_write_time(path); }

    // Makes the file's time stamp old, so that a later write shows.
    void Age(const std::string& path)
    {
        // Moving the time back an hour lets a later write give a strictly greater time, which the
        // EXPECT_GT checks rely on.
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
    }
};

}  // namespace

TEST_F(ModulePropertiesTest, ConnectionsAcceptRpisInRangeAsTypedAndStoreNoneOtherwise)
{
    const std::string high = CAopIpAddrProperty::kHighOutOfRange;
    const std::string normal = CAopIpAddrProperty::kNormalOutOfRange;
    struct Case {
        std::string high, normal, message;
    };
    // Values count numerically, so leading zeros pass and are stored as typed. 3 and 10000 lie
    // just outside 4..9999, and the 20-digit value exceeds 64-bit range. When both values are bad,
    // only the high message is shown.
    const std::vector<Case> cases = {
        {"4", "250", ""},        {"9999", "9999", ""},  {"0004", "0250", ""},  {"3", "250", high},
        {"", "250", high},       {"10000", "250", high}, {"99999999999", "250", high},
        {"18446744073709551620", "250", high},          {"4", "99", normal},  {"4", "", normal},
        {"4", "10000", normal},  {"3", "99", high},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high + " / " + c.normal);
        // Restoring the defaults and clearing the records keeps a refused case from leaking into
        // the next one.
        doc.ResetProjectSettings();
        ui->Clear();
        CAopIpAddrProperty page(doc);
        // The page copies the document's reserved default on construction. The later check that
        // 12.5 is stored shows ValidateAndSave writes the reserved value too.
        EXPECT_EQ(page.reservedRpi, "9999.9");
        page.highRpi = c.high;
        page.normalRpi = c.normal;
        page.reservedRpi = "12.5";
        const bool accepted = page.ValidateAndSave();
        EXPECT_EQ(accepted, c.message.empty());
        if (accepted) {
            EXPECT_TRUE(ui->Messages().empty());
            EXPECT_EQ(doc.m_project.highPriorityRpi, c.high);
            EXPECT_EQ(doc.m_project.normalPriorityRpi, c.normal);
            EXPECT_EQ(doc.m_project.reservedPriorityRpi, "12.5");
        } else {
            EXPECT_EQ(ui->Messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(ui->Records().back().caption, ProgramTitle());
            EXPECT_EQ(ui->Records().back().buttons, MsgButtons::Ok);
            // A refusal stores nothing: all three RPIs keep their defaults, reserved included.
            EXPECT_EQ(doc.m_project.highPriorityRpi, "4");
            EXPECT_EQ(doc.m_project.normalPriorityRpi, "250");
            EXPECT_EQ(doc.m_project.reservedPriorityRpi, "9999.9");
        }
    }
}

TEST_F(ModulePropertiesTest, TypingFiltersEraseValuesAboveTheirLimits)
{
    struct Case {
        std::string (*filter)(const std::string&);
        std::string typed, kept;
    };
    using T = CAopTimeSyncProperty;
    // Each filter returns the typed text whole or empties it. VLAN ID keeps 1..4094, priority
    // 0..7, domain 0..255, and an RPI up to 9999. "00" has value 0, so the VLAN ID filter empties
    // it. The RPI filter keeps "3" because its lower bound is checked only on OK.
    const std::vector<Case> cases = {
        {CAopIpAddrProperty::FilterTyped, "9999", "9999"},   {CAopIpAddrProperty::FilterTyped, "10000", ""},
        {CAopIpAddrProperty::FilterTyped, "99999999999", ""}, {CAopIpAddrProperty::FilterTyped, "0250", "0250"},
        {CAopIpAddrProperty::FilterTyped, "", ""},           {CAopIpAddrProperty::FilterTyped, "3", "3"},
        {T::FilterVlanId, "0", ""},      {T::FilterVlanId, "4095", ""},  {T::FilterVlanId, "4094", "4094"},
        {T::FilterVlanId, "1", "1"},     {T::FilterVlanId, "", ""},      {T::FilterVlanId, "00", ""},
        {T::FilterVlanPriority, "8", ""}, {T::FilterVlanPriority, "7", "7"}, {T::FilterVlanPriority, "0", "0"},
        {T::FilterDomainNumber, "256", ""}, {T::FilterDomainNumber, "255", "255"},
        {T::FilterDomainNumber, "0", "0"},  {T::FilterDomainNumber, "99999999999999999999", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.filter(c.typed), c.kept) << c.typed;

    // A fifth digit typed empties the edit; OK then reports it.
    CAopIpAddrProperty page(doc);
    // 1000 is kept. The fifth digit then empties the edit instead of keeping the previous four. On
    // OK, the empty high RPI is reported.
    page.TypeHighRpi("1000");
    page.TypeHighRpi("10000");
    EXPECT_EQ(page.highRpi, "");
    page.TypeNormalRpi("25000");
    EXPECT_EQ(page.normalRpi, "");
    EXPECT_FALSE(page.ValidateAndSave());
    EXPECT_EQ(ui->LastMessage(), CAopIpAddrProperty::kHighOutOfRange);
}

TEST_F(ModulePropertiesTest, UtcOffsetsListTwentySevenHoursAndFallBackToZero)
{
    CAopTimeSyncProperty page(doc);
    // Whole hours from -12 to +14 give 27 entries, with index i holding i-12. A new project
    // therefore selects index 12, UTC+00:00.
    ASSERT_EQ(page.UtcLabels().size(), 27u);
    ASSERT_EQ(page.UtcValues().size(), 27u);
    EXPECT_EQ(page.UtcLabels()[0], "UTC-12:00");
    EXPECT_EQ(page.UtcLabels()[11], "UTC-01:00");
    EXPECT_EQ(page.UtcLabels()[12], "UTC+00:00");
    EXPECT_EQ(page.UtcLabels()[13], "UTC+01:00");
    EXPECT_EQ(page.UtcLabels()[26], "UTC+14:00");
    EXPECT_EQ(page.UtcValues()[0], "-12");
    EXPECT_EQ(page.UtcValues()[12], "0");
    EXPECT_EQ(page.UtcValues()[26], "14");
    EXPECT_EQ(page.utcIndex, 12);

    struct Case {
        std::string stored;
        int index;
        std::string savedBack;
    };
    // The stored text must equal a list value: -3 maps to index 9 (-3+12). 5.5, +1 and empty match
    // nothing, so they show index 12 and are saved back as 0.
    for (const Case& c : std::vector<Case>{{"-3", 9, "-3"}, {"14", 26, "14"}, {"5.5", 12, "0"}, {"+1", 12, "0"},
                                           {"", 12, "0"}, {"-12", 0, "-12"}}) {
        doc.m_project.utcOffset = c.stored;
        CAopTimeSyncProperty shown(doc);
        EXPECT_EQ(shown.utcIndex, c.index) << c.stored;
        shown.SaveTimeSync();
        EXPECT_EQ(doc.m_project.utcOffset, c.savedBack) << c.stored;
    }
}

TEST_F(ModulePropertiesTest, TimeSyncStoresDefaultsForEmptyNumbersAndTheListsAsItems)
{
    doc.m_project.organizationSubtype = "3";
    doc.m_project.vlanEnable = "yes";
    doc.m_project.includeAlternateTlv = "1";
    CAopTimeSyncProperty page(doc);
    // Stored "3" shows index 1, and that index saves as "2"; index 0 saves as "1" further down.
    EXPECT_EQ(page.organizationSubtypeIndex, 1);
    // "yes" does not tick the VLAN box while "1" ticks the TLV box; both are written back as "0"
    // or "1".
    EXPECT_FALSE(page.vlanEnable);
    EXPECT_TRUE(page.alternateTlv);
    page.vlanId = "";
    page.vlanPriority = "";
    page.domainNumber = "";
    page.alternateTlv = false;
    EXPECT_TRUE(page.SaveTimeSync());
    const CMainDoc::_PROJECT& p = doc.m_project;
    // Empty number fields are stored as defaults: VLAN ID 1, priority 0, domain 0.
    EXPECT_EQ(p.vlanId, "1");
    EXPECT_EQ(p.vlanPriority, "0");
    EXPECT_EQ(p.ptpDomainNumber, "0");
    EXPECT_EQ(p.vlanEnable, "0");
    EXPECT_EQ(p.includeAlternateTlv, "0");
    EXPECT_EQ(p.organizationSubtype, "2");

    page.vlanId = "100";
    page.vlanPriority = "4";
    page.domainNumber = "255";
    page.vlanEnable = true;
    page.organizationSubtypeIndex = 0;
    page.SaveTimeSync();
    EXPECT_EQ(p.vlanId, "100");
    EXPECT_EQ(p.vlanPriority, "4");
    EXPECT_EQ(p.ptpDomainNumber, "255");
    EXPECT_EQ(p.vlanEnable, "1");
    EXPECT_EQ(p.organizationSubtype, "1");
}

TEST_F(ModulePropertiesTest, NtpControlsFlipOnEveryCtrlShiftAndHiddenValuesPassThrough)
{
    doc.m_project.sntpServerAddress = "10.1.2.3";
    doc.m_project.sntpUpdateMinutes = "15";
    CAopTimeSyncProperty page(doc);
    EXPECT_TRUE(page.NtpHidden());
    struct Press {
        Key key;
        bool control, shift, flips;
    };
    // In these presses, a flip comes from Shift with Control held or Control with Shift held.
    // Shift alone, Control alone, Control with only Control set, and another key with both held
    // change nothing. KeyDown returns whether it flipped.
    const std::vector<Press> presses = {
        {Key::Shift, false, false, false}, {Key::Control, false, false, false}, {Key::Other, true, true, false},
        {Key::Shift, true, false, true},   {Key::Shift, true, false, true},     {Key::Shift, true, true, true},
        {Key::Control, false, true, true}, {Key::Control, true, false, false},
    };
    bool hidden = true;
    for (const Press& p : presses) {
        EXPECT_EQ(page.KeyDown(p.key, p.control, p.shift), p.flips);
        if (p.flips)
            hidden = !hidden;
        EXPECT_EQ(page.NtpHidden(), hidden);
    }
    // After four flips the group is hidden again, and the NTP values it holds still reach the
    // document unchanged.
    EXPECT_TRUE(page.SaveTimeSync());
    EXPECT_EQ(doc.m_project.sntpServerAddress, "10.1.2.3");
    EXPECT_EQ(doc.m_project.sntpUpdateMinutes, "15");
    // Each opening starts hidden.
    EXPECT_TRUE(CAopTimeSyncProperty(doc).NtpHidden());
}

TEST_F(ModulePropertiesTest, CancelLeavesTheDocumentAsItWasExceptTheNtpDefault)
{
    SaveAs("P");
    // Emptying the address lets the test see the default the model fills in when it opens.
    doc.m_project.sntpServerAddress.clear();
    std::vector<std::string> before = EditedFields(doc);
    {
        // The model is destroyed without ApplyAll, which is how Cancel is represented, so none of
        // these edits may reach the document.
        ModulePropertiesModel pages(doc);
        EXPECT_EQ(doc.m_project.sntpServerAddress, "192.168.0.250");
        EXPECT_EQ(pages.timeSync.ntpServerAddress, "192.168.0.250");
        pages.general.projectName = "Other";
        pages.general.notes = "changed";
        pages.connections.highRpi = "8";
        pages.timeSync.vlanId = "12";
        pages.timeSync.utcIndex = 0;
        pages.timeSync.ntpServerAddress = "1.2.3.4";
    }
    // The only change that survives is the NTP default written at construction.
    before[6] = "192.168.0.250";
    EXPECT_EQ(EditedFields(doc), before);
    EXPECT_FALSE(FileExists(dir / "Other.prj"));
    // Cancel shows no message and no file prompt.
    EXPECT_TRUE(ui->Records().empty());
}

TEST_F(ModulePropertiesTest, ARefusedNameKeepsASavedProjectWithItsFilesAndStopsTheApply)
{
    SaveAs("P");
    const std::string path = dir / "P.prj";
    // Ageing the file makes any write during the refused apply visible as a changed time.
    Age(path);
    const auto written = WriteTime(path);
    const std::vector<std::string> before = EditedFields(doc);

    ModulePropertiesModel pages(doc);
    // The model starts on Time Synch so the check below shows the refusal moving it to General.
    pages.selectedTab = ModulePropertiesModel::TimeSynch;
    pages.general.projectName = "a/b";
    pages.general.notes = "new notes";
    pages.connections.highRpi = "8";
    pages.timeSync.vlanId = "100";
    // A name containing a slash is refused before any page applies. There is one message, no field
    // changes, the old path and both files stay, no directory "a" appears, the file time is
    // unchanged, and no wait cursor is shown.
    EXPECT_FALSE(ApplyAll(pages));
    EXPECT_EQ(pages.selectedTab, ModulePropertiesModel::General);
    EXPECT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(EditedFields(doc), before);
    EXPECT_EQ(doc.GetProjectPath(), path);
    for (const char* name : {"P.prj", "P.prx"})
        EXPECT_TRUE(FileExists(dir / name)) << name;
    EXPECT_FALSE(FileExists(dir / "a"));
    EXPECT_EQ(WriteTime(path), written);
    EXPECT_EQ(ui->WaitCursorCount(), 0);
}

TEST_F(ModulePropertiesTest, ACancelledFirstSaveAsLeavesTheProjectWithoutLocationAndAppliesNothing)
{
    const std::vector<std::string> before = EditedFields(doc);
    ModulePropertiesModel pages(doc);
    pages.general.projectName = "Plant";
    pages.general.notes = "notes";
    pages.connections.normalRpi = "300";
    pages.timeSync.vlanPriority = "5";
    // With no saved location, the apply prompts for a file, offering the typed name plus .prj.
    // Cancelling the prompt stops the apply and leaves the path empty.
    ui->QueueFileCancel();
    EXPECT_FALSE(ApplyAll(pages));
    EXPECT_EQ(ui->Records().size(), 1u);
    EXPECT_EQ(ui->Records().front().file.initialName, "Plant.prj");
    EXPECT_EQ(doc.GetProjectPath(), "");
    EXPECT_EQ(EditedFields(doc), before);
    EXPECT_FALSE(FileExists(dir / "Plant.prj"));
}

TEST_F(ModulePropertiesTest, RefusedConnectionsSelectTheirTabAndSaveTheRenamedProject)
{
    SaveAs("P");
    ModulePropertiesModel pages(doc);
    pages.general.projectName = "Q";
    pages.general.notes = "kept by the save";
    pages.connections.highRpi = "3";
    pages.connections.normalRpi = "500";
    pages.timeSync.vlanId = "100";
    // The rename is applied and saved before Connections refuses its high RPI of 3. The path moves
    // to Q.prj, P.prj is gone, and the name field shows the file name. The VLAN ID staying 1 shows
    // Time Synch was never applied.
    EXPECT_FALSE(ApplyAll(pages));
    EXPECT_EQ(pages.selectedTab, ModulePropertiesModel::Connections);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{CAopIpAddrProperty::kHighOutOfRange});
    EXPECT_EQ(doc.GetProjectPath(), dir / "Q.prj");
    EXPECT_EQ(pages.general.projectName, "Q.prj");
    EXPECT_FALSE(FileExists(dir / "P.prj"));
    EXPECT_EQ(doc.m_project.normalPriorityRpi, "250");
    EXPECT_EQ(doc.m_project.vlanId, "1");

    // The notes were stored after the rename's save: the file has them from the save that followed.
    const auto loaded = Reload(dir / "Q.prj");
    EXPECT_EQ(loaded->GetProjectNotes(), "kept by the save");
    // The high RPI on disk is still the default, so the refused page wrote nothing.
    EXPECT_EQ(loaded->m_project.highPriorityRpi, "4");

    // Corrected, OK goes through and saves once more.
    Age(dir / "Q.prj");
    const auto written = WriteTime(dir / "Q.prj");
    pages.connections.highRpi = "20";
    // The same model can be applied again: with the rename already done, the corrected RPI passes
    // and the file gets a newer time.
    EXPECT_TRUE(ApplyAll(pages));
    EXPECT_GT(WriteTime(dir / "Q.prj"), written);
}

TEST_F(ModulePropertiesTest, AllValidAppliesEveryPageAndSavesTheProjectAtTheEnd)
{
    SaveAs("P");
    const std::string path = dir / "P.prj";
    Age(path);
    const auto written = WriteTime(path);
    ModulePropertiesModel pages(doc);
    // The name field shows the file name with its extension.
    EXPECT_EQ(pages.general.projectName, "P.prj");
    pages.general.notes = "line 1\nline 2";
    pages.connections.highRpi = "0010";
    pages.connections.normalRpi = "0250";
    pages.timeSync.vlanId = "100";
    pages.timeSync.vlanPriority = "4";
    pages.timeSync.utcIndex = 13;
    // Control plus Shift reveals the NTP group before its two values are edited.
    pages.timeSync.KeyDown(Key::Shift, true, false);
    pages.timeSync.ntpServerAddress = "10.0.0.9";
    pages.timeSync.ntpUpdateMinutes = "30";
    pages.securityTls.tls.rekeyTimePerKey = "120";
    EXPECT_TRUE(ApplyAll(pages));
    EXPECT_TRUE(ui->Messages().empty());
    // One wait cursor is shown over the whole apply and released, leaving a depth of 0.
    EXPECT_EQ(ui->WaitCursorCount(), 1);
    EXPECT_EQ(ui->WaitCursorDepth(), 0);
    EXPECT_GT(WriteTime(path), written);
    EXPECT_EQ(doc.GetProjectPath(), path);

    const auto loaded = Reload(path);
    const CMainDoc::_PROJECT& p = loaded->m_project;
    EXPECT_EQ(loaded->GetProjectNotes(), "line 1\nline 2");
    EXPECT_EQ(p.highPriorityRpi, "0010");
    EXPECT_EQ(p.normalPriorityRpi, "0250");
    // The hidden reserved RPI keeps its default.
    EXPECT_EQ(p.reservedPriorityRpi, "9999.9");
    EXPECT_EQ(p.vlanId, "100");
    EXPECT_EQ(p.vlanPriority, "4");
    // utcIndex 13 is offset 13-12 = 1.
    EXPECT_EQ(p.utcOffset, "1");
    EXPECT_EQ(p.sntpServerAddress, "10.0.0.9");
    EXPECT_EQ(p.sntpUpdateMinutes, "30");
    EXPECT_EQ(p.vlanEnable, "1");
    EXPECT_EQ(p.organizationSubtype, "1");
    EXPECT_EQ(p.rekeyTimeout, "120");

    // Unchanged values, OK again: saved once more.
    Age(path);
    const auto again = WriteTime(path);
    // A model over an unchanged document still saves on OK, so the file time moves with nothing
    // edited.
    ModulePropertiesModel unchanged(doc);
    EXPECT_TRUE(ApplyAll(unchanged));
    EXPECT_GT(WriteTime(path), again);
}
