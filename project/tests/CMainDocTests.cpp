/*
 * Checks CMainDoc, the project document: its defaults after construction and after NewProject, how
 * NewProject builds IED slots and controller devices from profile values and empties every list,
 * and the helpers around them. Control types sit in a map keyed by text, and each entry carries an
 * owning IED name that decides what RemoveControlTypes drops. The tag map and the source tag list
 * are built only from configured slots, and only once a view reports a current device.
 * RecordingViews counts updates and clicks, and a scripted UI captures messages.
 */
#include "CMainDoc.h"
#include "CTQVSortingList.h"
#include "CTQVTagsList.h"
#include "Profile.h"
#include "RecordingViews.h"
#include "TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One row of the defaults table: a label for failure output, a reader that turns one document
// field into text, and the text expected after construction and after NewProject.
struct Default {
    const char* field;
    std::function<std::string(const CMainDoc&)> read;
    std::string afterConstruction;
    std::string afterNew;
};

// Turns numeric and boolean fields into text so that every row compares strings.
std::string Num(int value)
{
    return std::to_string(value);
}

// Built once on first use. The readers take the document by reference, so one table checks both a
// freshly constructed document and one after NewProject.
const std::vector<Default>& Defaults()
{
    using D = const CMainDoc&;
    static const std::vector<Default> table = {
        {"project name", [](D d) { return d.GetProjectName(); }, "Project 1", "Project 1"},
        {"project path", [](D d) { return d.GetProjectPath(); }, "", ""},
        {"project notes", [](D d) { return d.GetProjectNotes(); }, "", ""},
        {"signature", [](D d) { return d.m_project.signature; }, "", ""},
        {"gateway model", [](D d) { return Num(d.m_project.gatewayModel); }, "2", "1"},
        {"ports in use", [](D d) { return Num(d.m_project.portsInUse); }, "1", "1"},
        {"Modbus port", [](D d) { return Num(d.m_project.modbusPort); }, "2", "1"},
        {"spare number 1", [](D d) { return Num(d.m_project.spare1); }, "0", "0"},
        {"spare number 2", [](D d) { return Num(d.m_project.spare2); }, "0", "0"},
        {"restart faulted drivers", [](D d) { return Num(d.m_project.restartFaultedDrivers); }, "1", "1"},
        {"Ethernet 1 IP", [](D d) { return d.m_project.eth1IpAddress; }, "192.168.0.250", "192.168.0.250"},
        {"Ethernet 1 mask", [](D d) { return d.m_project.eth1SubnetMask; }, "255.255.255.0", "255.255.255.0"},
        {"Ethernet 1 gateway", [](D d) { return d.m_project.eth1Gateway; }, "192.168.0.1", "192.168.0.1"},
        {"Ethernet 2 IP", [](D d) { return d.m_project.eth2IpAddress; }, "192.168.1.250", "192.168.1.250"},
        {"Ethernet 2 mask", [](D d) { return d.m_project.eth2SubnetMask; }, "255.255.255.0", "255.255.255.0"},
        {"Ethernet 2 gateway", [](D d) { return d.m_project.eth2Gateway; }, "192.168.1.1", "192.168.1.1"},
        {"high priority RPI", [](D d) { return d.m_project.highPriorityRpi; }, "4", "4"},
        {"normal priority RPI", [](D d) { return d.m_project.normalPriorityRpi; }, "250", "250"},
        {"reserved priority RPI", [](D d) { return d.m_project.reservedPriorityRpi; }, "9999.9", "9999.9"},
        {"SNTP server", [](D d) { return d.m_project.sntpServerAddress; }, "192.168.0.1", "192.168.0.1"},
        {"SNTP minutes", [](D d) { return d.m_project.sntpUpdateMinutes; }, "0", "0"},
        {"Modbus read start", [](D d) { return d.m_project.modbusReadStart; }, "1", "1"},
        {"Modbus write start", [](D d) { return d.m_project.modbusWriteStart; }, "1001", "1001"},
        {"Modbus timeout", [](D d) { return d.m_project.modbusConnectionTimeout; }, "60", "60"},
        {"encapsulated Modbus", [](D d) { return d.m_project.encapsulatedModbusConnections; }, "0", "0"},
        {"MBAP connections", [](D d) { return d.m_project.mbapConnections; }, "3", "3"},
        {"Modbus status start", [](D d) { return d.m_project.modbusStatusStart; }, "65531", "65531"},
        {"Modbus reboot register", [](D d) { return d.m_project.modbusRebootRegister; }, "65535", "65535"},
        {"VLAN enable", [](D d) { return d.m_project.vlanEnable; }, "1", "1"},
        {"VLAN id", [](D d) { return d.m_project.vlanId; }, "1", "1"},
        {"VLAN priority", [](D d) { return d.m_project.vlanPriority; }, "0", "0"},
        {"PTP domain", [](D d) { return d.m_project.ptpDomainNumber; }, "0", "0"},
        {"alternate TLV", [](D d) { return d.m_project.includeAlternateTlv; }, "1", "1"},
        {"organization subtype", [](D d) { return d.m_project.organizationSubtype; }, "1", "1"},
        {"UTC offset", [](D d) { return d.m_project.utcOffset; }, "0", "0"},
        {"certificate timer", [](D d) { return d.m_project.certificateTimer; }, "100000", "100000"},
        {"MaxTimePerKey", [](D d) { return d.m_project.maxTimePerKey; }, "1800", "1800"},
        {"CRLCheckTime", [](D d) { return d.m_project.crlCheckTime; }, "0", "0"},
        {"RekeyTimeout", [](D d) { return d.m_project.rekeyTimeout; }, "60", "60"},
        {"view size", [](D d) { return Num(d.GetViewSize().cx) + "x" + Num(d.GetViewSize().cy); }, "200x440", "200x440"},
        {"mode", [](D d) { return Num(static_cast<int>(d.m_mode)); }, "0", "0"},
        {"modified", [](D d) { return Num(d.IsModified()); }, "0", "0"},
        {"mappings present", [](D d) { return Num(d.m_bMappings); }, "0", "0"},
        {"GOOSE objects", [](D d) { return Num(d.m_bGooseObjects); }, "0", "0"},
        {"certificates", [](D d) { return Num(d.m_bCertificates); }, "0", "0"},
        {"new project", [](D d) { return Num(d.m_bNewProject); }, "1", "1"},
        {"version text", [](D d) { return d.m_versionText; }, "", ""},
    };
    return table;
}

}  // namespace

TEST(CMainDoc, DefaultsAfterConstructionAndNew)
{
    ScopedMemoryProfile profile;
    CMainDoc doc;
    // The two expected columns differ only for the gateway model and the Modbus port, so
    // construction and NewProject must each set those two fields themselves.
    for (const Default& d : Defaults())
        EXPECT_EQ(d.read(doc), d.afterConstruction) << d.field << " after construction";

    // A project with everything changed, then New.
    doc.NewProject();
    // The project is first replaced with a default-constructed record and then changed, so the
    // second NewProject has to reset every field on its own and cannot rely on values left over
    // from construction.
    doc.m_project = CMainDoc::_PROJECT();
    doc.m_project.name = "Other";
    doc.m_project.path = "/p/Other.prj";
    doc.m_project.signature = "ABC";
    doc.m_project.eth1IpAddress = "10.0.0.1";
    doc.m_project.vlanId = "7";
    doc.m_project.maxTimePerKey = "1";
    doc.m_bMappings = doc.m_bGooseObjects = doc.m_bCertificates = true;
    doc.m_bNewProject = false;
    doc.m_versionText = "016";
    doc.NewProject();
    for (const Default& d : Defaults())
        EXPECT_EQ(d.read(doc), d.afterNew) << d.field << " after New";
}

TEST(CMainDoc, NewCreatesSlotsAndDevicesFromTheProfileAndEmptiesTheLists)
{
    ScopedMemoryProfile profile;
    // The profile asks for three IED slots and two controller devices, so slot ids run from 1066
    // to 1068 and device ids continue at 1069 and 1070.
    profile->WriteInt("Mapper", "MaxNoIEC", 3);
    profile->WriteInt("ModDlg", "MaxNoMB", 2);
    RecordingViews views;
    CMainDoc doc;
    doc.SetViews(&views);
    // Every list and map is seeded before New so that the checks below show New emptying each one,
    // including a connection size of the Class 1 input list.
    doc.Class1Inputs().Tags().push_back(std::make_unique<CMainDoc::_TAGS>());
    doc.Class1Inputs().ConnectionSizes()[4] = 10;
    doc.Class3Msgs().Tags().push_back(std::make_unique<CMainDoc::_TAGS>());
    doc.m_icdFiles.push_back(std::make_unique<CMainDoc::_ICD_FILES>());
    doc.m_fcdaList.push_back(std::make_unique<_CFCDA>());
    doc.m_addedIedFileNames.push_back("a.icd");
    doc.SetControlType("k", 2);
    doc.NewProject();
    doc.NewProject();  // a second New replaces, not adds

    ASSERT_EQ(doc.m_iedSlots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto& slot = *doc.m_iedSlots[i];
        // Slot ids run on from 1066 in slot order. Each slot starts free, with the default network
        // settings and a scan delay text of 1000.
        EXPECT_EQ(slot.controlId, 1066 + i);
        EXPECT_EQ(slot.state, SlotState::Free);
        EXPECT_EQ(slot.ipAddress, "192.168.0.250");
        EXPECT_EQ(slot.subnetMask, "255.255.255.0");
        EXPECT_EQ(slot.gateway, "192.168.0.1");
        EXPECT_EQ(slot.iscanDly, "1000");
        EXPECT_TRUE(slot.deviceName.empty());
    }
    ASSERT_EQ(doc.m_plcDevices.size(), 2u);
    // Only the first device is preset, as a configured ControlLogix. A later device is a free
    // controller whose second flag New sets to 1, while a bare CPLC_Device has 0 there.
    EXPECT_EQ(doc.m_plcDevices[0]->state, SlotState::Configured);
    EXPECT_EQ(doc.m_plcDevices[0]->name, "ControlLogix");
    EXPECT_EQ(doc.m_plcDevices[0]->id, 1066 + 3);
    EXPECT_EQ(doc.m_plcDevices[1]->state, SlotState::Free);
    EXPECT_EQ(doc.m_plcDevices[1]->name, "");
    EXPECT_EQ(doc.m_plcDevices[1]->id, 1066 + 4);
    EXPECT_EQ(doc.m_plcDevices[1]->kind, DeviceKind::Controller);
    EXPECT_EQ(doc.m_plcDevices[1]->flagNumber2, 1);
    EXPECT_EQ(doc.m_plcDevices[1]->flagNumber1, 0);

    EXPECT_EQ(doc.Class1Inputs().GetCount(), 0);
    EXPECT_EQ(doc.Class1Inputs().ConnectionSizes()[4], 0);
    EXPECT_EQ(doc.Class3Msgs().GetCount(), 0);
    EXPECT_TRUE(doc.m_icdFiles.empty());
    EXPECT_TRUE(doc.m_fcdaList.empty());
    EXPECT_TRUE(doc.m_addedIedFileNames.empty());
    EXPECT_TRUE(doc.ControlTypes().empty());
    // New updates the views at least once; the exact number is not fixed here.
    EXPECT_GT(views.Count("update"), 0);
}

TEST(CMainDoc, RecordsStartWithEveryFieldSet)
{
    // Default construction alone gives the unassigned state: step 0, no connection (-1) and offset
    // -1. UnassignTag resets to the same step value, and a freshly built source tag list shows the
    // same connection value.
    CMainDoc::_TAGS tag;
    EXPECT_EQ(tag.number, 0);
    EXPECT_EQ(tag.step, 0);
    EXPECT_EQ(tag.connection, -1);
    EXPECT_EQ(tag.startOffset, -1);
    EXPECT_FALSE(tag.assigned);
    CMainDoc::CPLC_Device device;
    EXPECT_EQ(device.kind, DeviceKind::Controller);
    EXPECT_EQ(device.flagNumber1, 0);
    EXPECT_EQ(device.flagNumber2, 0);
    CMainDoc::_IED_DEVICE slot;
    EXPECT_EQ(slot.controlId, 0);
    EXPECT_EQ(slot.state, SlotState::Free);
}

TEST(CMainDoc, ProjectNameFallsBackToTheFileNameOfThePath)
{
    CMainDoc doc;
    // Setting a path does not replace a name that is already set. Only an empty name falls back to
    // the file name, with its extension and inner dots kept.
    doc.SetProjectPath("/home/u/Substation A/plant.v2.prj");
    EXPECT_EQ(doc.GetProjectName(), "Project 1");
    doc.SetProjectName("");
    EXPECT_EQ(doc.GetProjectName(), "plant.v2.prj");
    EXPECT_EQ(doc.GetProjectFileName(), "plant.v2.prj");
    // The folder is the path up to its last separator, without that separator; the space inside it
    // is kept.
    EXPECT_EQ(doc.GetProjectFolder(), "/home/u/Substation A");
    EXPECT_FALSE(doc.ProjectFileExists());
    doc.SetMode(OpenMode::CfgImport);
    EXPECT_TRUE(doc.IsMode(OpenMode::CfgImport));
    EXPECT_FALSE(doc.IsMode(OpenMode::ProjectFile));
}

TEST(CMainDoc, CountDevicesByKind)
{
    ScopedMemoryProfile profile;
    CMainDoc doc;
    doc.NewProject();
    // Slots 0 and 2 of the three are configured, so two IEDs count. The tag map is sized to three
    // empty entries, and all three count as entries.
    doc.m_iedSlots[0]->state = SlotState::Configured;
    doc.m_iedSlots[2]->state = SlotState::Configured;
    doc.m_tagMap.resize(3);
    const std::pair<DeviceKind, int> cases[] = {{DeviceKind::Ied, 2}, {DeviceKind::TagMapEntry, 3},
                                                {DeviceKind::Controller, 1}, {DeviceKind::ControlLogix, 0},
                                                {DeviceKind::None, 0}};
    for (auto [kind, count] : cases)
        EXPECT_EQ(doc.CountDevices(kind), count) << "kind " << static_cast<int>(kind);
}

TEST(CMainDoc, ControlTypes)
{
    CMainDoc doc;
    // An unknown key reads as the text "0" and does not add an entry.
    EXPECT_EQ(doc.GetControlTypeText("absent"), "0");
    EXPECT_TRUE(doc.ControlTypes().empty());

    // A 0 for ControlType4 adds no entry and -1 keeps the stored 2. A 0 for "other", set while the
    // map already holds an entry, is stored.
    doc.SetControlType("ControlType4", 0);
    EXPECT_TRUE(doc.ControlTypes().empty());
    doc.SetControlType("ControlType4", 2);
    EXPECT_EQ(doc.GetControlTypeText("ControlType4"), "2");
    doc.SetControlType("ControlType4", -1);
    EXPECT_EQ(doc.GetControlTypeText("ControlType4"), "2");
    doc.SetControlType("other", 0);
    EXPECT_EQ(doc.GetControlTypeText("other"), "0");
    EXPECT_EQ(doc.ControlTypes().count("other"), 1u);
    doc.SetControlType("other", 3);
    EXPECT_EQ(doc.GetControlTypeText("other"), "3");

    // Reading an absent pair leaves an entry of 0 behind.
    EXPECT_EQ(doc.GetControlType("Bay1LD0", "CSWI1$CO$Pos"), 0);
    // The key is the LD name and the path joined by a bar, so setting that key directly changes
    // what GetControlType reads back.
    EXPECT_EQ(doc.ControlTypes().count("Bay1LD0|CSWI1$CO$Pos"), 1u);
    doc.SetControlType("Bay1LD0|CSWI1$CO$Pos", 4);
    EXPECT_EQ(doc.GetControlType("Bay1LD0", "CSWI1$CO$Pos"), 4);
}

TEST(CMainDoc, RemovingControlTypesOfAnIedLeavesIedsWithALongerName)
{
    CMainDoc doc;
    // SetControlTypeIed names the IED that later keys are recorded under, whatever their text
    // starts with. Here three keys go to Bay1, one of them added by a read, and two go to Bay10.
    doc.SetControlTypeIed("Bay1");
    doc.SetControlType("Bay1LD0$CSWI1$Pos", 2);
    doc.SetControlType("CSWI1$CO$Pos$Oper", 2);
    doc.GetControlType("Bay1LD0", "XCBR1$CO$Pos");
    doc.SetControlTypeIed("Bay10");
    doc.SetControlType("Bay10LD0$CSWI1$Pos", 4);
    doc.SetControlType("Bay1LD0$CSWI2$Pos", 1, "Bay10");  // key text alone would say Bay1

    // Removal matches the recorded IED name exactly. All three Bay1 entries go, including the one
    // whose key lacks the Bay1 prefix, while the Bay10 entries stay, even a key starting with
    // Bay1LD0.
    doc.RemoveControlTypes("Bay1");
    ASSERT_EQ(doc.ControlTypes().size(), 2u);
    EXPECT_EQ(doc.GetControlTypeText("Bay10LD0$CSWI1$Pos"), "4");
    EXPECT_EQ(doc.ControlTypes().at("Bay1LD0$CSWI2$Pos").iedName, "Bay10");
    doc.RemoveControlTypes("Bay10");
    EXPECT_TRUE(doc.ControlTypes().empty());
}

TEST(CMainDoc, AStoredControlTypeKeyBelongsToTheLongestConfiguredIedNameItBeginsWith)
{
    ScopedMemoryProfile profile;
    CMainDoc doc;
    doc.NewProject();
    // Bay1 is a prefix of Bay10, so a Bay10 key also starts with Bay1 and the longer configured
    // name must win. The name of a free slot is ignored even when it would be a longer match, and
    // a key that matches no configured name gives an empty name.
    doc.m_iedSlots[0]->sclIedName = "Bay1";
    doc.m_iedSlots[1]->sclIedName = "Bay10";
    doc.m_iedSlots[0]->state = doc.m_iedSlots[1]->state = SlotState::Configured;
    doc.m_iedSlots[2]->sclIedName = "Bay10LD";  // a free slot does not count
    EXPECT_EQ(doc.IedOfControlTypeKey("Bay10LD0$CSWI1$Pos"), "Bay10");
    EXPECT_EQ(doc.IedOfControlTypeKey("Bay1LD0$CSWI1$Pos"), "Bay1");
    EXPECT_EQ(doc.IedOfControlTypeKey("CSWI1$CO$Pos$Oper"), "");
}

TEST(CMainDoc, TagMapAndSourceTagsComeFromConfiguredSlotsOnceADeviceIsCurrent)
{
    ScopedMemoryProfile profile;
    RecordingViews views;
    CMainDoc doc;
    doc.SetViews(&views);
    doc.NewProject();
    auto& first = *doc.m_iedSlots[0];
    first.state = SlotState::Configured;
    // The configured slots 0 and 2 supply four rows in slot order; the row of the unconfigured
    // slot 1 is left out. A row may carry more than four fields.
    first.mappedRows = {{"LLN0$ST$Mod$stVal", "Bay1_Mod", "INT8", "R", "x", "y"},
                        {"CSWI1$CO$Pos$Oper", "Bay1_Pos", "BOOLEAN", "W"},
                        {"GGIO1$SP$Set$setVal", "Bay1_Set", "INT32", "W"}};
    doc.m_iedSlots[1]->mappedRows = {{"NOT$CONFIGURED", "x", "INT8", "R"}};
    auto& third = *doc.m_iedSlots[2];
    third.state = SlotState::Configured;
    third.mappedRows = {{"MMXU1$MX$TotW$mag$f", "Bay2_W", "FLOAT32", "R"}};

    // With no current device in the views, both builds leave their lists empty.
    doc.RebuildTagMap();
    doc.BuildSourceTagList();
    EXPECT_TRUE(doc.m_tagMap.empty());
    EXPECT_TRUE(doc.m_tags.empty());

    // Making the first slot's id current enables the builds. The map then holds the rows of every
    // configured slot, not only those of the current one.
    views.currentId = 1066;
    doc.RebuildTagMap();
    ASSERT_EQ(doc.m_tagMap.size(), 4u);
    // The direction text follows each row's access: R rows get the first text and W rows the
    // second.
    const char* directions[] = {"KORB-->", "KORB<--", "KORB<--", "KORB-->"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(doc.m_tagMap[i]->direction, directions[i]) << i;
    EXPECT_EQ(doc.m_tagMap[3]->tagName, "Bay2_W");
    EXPECT_EQ(doc.m_tagMap[3]->dataType, "FLOAT32");

    doc.BuildSourceTagList();
    doc.BuildSourceTagList();  // rebuilt, not appended
    // After two builds there are still four tags, numbered 1 to 4, all unassigned and without a
    // connection.
    ASSERT_EQ(doc.m_tags.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(doc.m_tags[i]->number, static_cast<int>(i) + 1);
        EXPECT_FALSE(doc.m_tags[i]->assigned);
        EXPECT_EQ(doc.m_tags[i]->connection, -1);
    }
    EXPECT_EQ(doc.m_tags[1]->iecPath, "CSWI1$CO$Pos$Oper");
    EXPECT_EQ(doc.m_tags[1]->access, "W");

    doc.ClearTagMap();
    EXPECT_EQ(doc.CountDevices(DeviceKind::TagMapEntry), 0);
}

TEST(CMainDoc, UnassignTagClearsTheFirstMatchOnly)
{
    CMainDoc doc;
    // Two identical tags, both assigned at step 3; only the first one found is reset, and a tag
    // name with no match returns false.
    for (int i = 0; i < 2; ++i) {
        auto tag = std::make_unique<CMainDoc::_TAGS>();
        tag->iecPath = "P";
        tag->tagName = "T";
        tag->assigned = true;
        tag->step = 3;
        doc.m_tags.push_back(std::move(tag));
    }
    CMainDoc::_TAGS probe;
    probe.iecPath = "P";
    probe.tagName = "T";
    EXPECT_TRUE(doc.UnassignTag(probe));
    EXPECT_FALSE(doc.m_tags[0]->assigned);
    EXPECT_EQ(doc.m_tags[0]->step, 0);
    EXPECT_TRUE(doc.m_tags[1]->assigned);
    probe.tagName = "other";
    EXPECT_FALSE(doc.UnassignTag(probe));
}

TEST(CMainDoc, ReadIedNameFromFile)
{
    TempDir dir;
    // The name comes from the first iedName attribute in the file, on whichever element it stands.
    // A file without one gives an empty name, and so does a value whose closing quote is missing,
    // even when a later line holds a complete one. A missing file also gives an empty name.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<a/>\n<ConnectedAP apName=\"S1\" iedName=\"Bay1\">\n<x iedName=\"Later\"/>\n", "Bay1"},
        {"<ClientLN desc=\"d\" iedName=\"IED_7\" apRef=\"S1\"/>\r\n", "IED_7"},
        {"<SCL>\n<IED name=\"X\"/>\n</SCL>\n", ""},
        {"<x iedName=\"unterminated\n<y iedName=\"B\"/>\n", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = dir.Write("f" + std::to_string(n++) + ".scd", c.text);
        EXPECT_EQ(CMainDoc::ReadIedNameFromFile(path), c.expected) << c.text;
    }
    EXPECT_EQ(CMainDoc::ReadIedNameFromFile(dir / "missing.scd"), "");
}

TEST(CMainDoc, RemoveIcdFileByNameOrGroup)
{
    CMainDoc doc;
    // Each path is /scl/ followed by the file name, and a file counts as grouped when its group
    // text is not empty.
    auto add = [&](const char* name, const char* group) {
        auto file = std::make_unique<CMainDoc::_ICD_FILES>();
        file->fileName = name;
        file->path = std::string("/scl/") + name;
        file->group = group;
        file->inGroup = *group != 0;
        doc.m_icdFiles.push_back(std::move(file));
    };
    add("a.icd", "");
    add("b.icd", "G1");
    add("c.icd", "G1");
    add("d.icd", "");
    add("e.icd", "G2");

    doc.RemoveIcdFile("/elsewhere/d.icd");  // the folder part does not count
    ASSERT_EQ(doc.m_icdFiles.size(), 4u);
    EXPECT_EQ(doc.m_icdFiles[3]->fileName, "e.icd");
    // m_icdIndex counts the grouped files the walk passed before it stopped at the removed file: b
    // and c of G1, but not e of G2.
    EXPECT_EQ(doc.m_icdIndex.count("G1"), 2u);
    EXPECT_EQ(doc.m_icdIndex.count("G2"), 0u);  // the walk ended at d.icd

    doc.m_icdIndex.clear();
    // Removing by group name drops every file of that group. This walk covers the whole list, so
    // the cleared index counts the two removed G1 files and the one G2 file.
    doc.RemoveIcdFile("G1");
    ASSERT_EQ(doc.m_icdFiles.size(), 2u);
    EXPECT_EQ(doc.m_icdFiles[0]->fileName, "a.icd");
    EXPECT_EQ(doc.m_icdFiles[1]->fileName, "e.icd");
    EXPECT_EQ(doc.m_icdIndex.count("G1"), 2u);
    EXPECT_EQ(doc.m_icdIndex.count("G2"), 1u);
}

TEST(CMainDoc, SelectFirstIedSlotAndModifiedUpdateGoThroughTheViews)
{
    ScopedMemoryProfile profile;
    RecordingViews views;
    CMainDoc doc;
    // SelectFirstIedSlot does nothing without views. With views but before New, when no slots
    // exist yet, it clicks nothing.
    doc.SelectFirstIedSlot();  // no views, no slots: nothing happens
    doc.SetViews(&views);
    doc.SelectFirstIedSlot();
    EXPECT_TRUE(views.clicked.empty());
    doc.NewProject();
    doc.SelectFirstIedSlot();
    // After New, the first slot's id is clicked exactly once.
    EXPECT_EQ(views.clicked, std::vector<int>{1066});
    const int before = views.Count("update");
    // SetModifiedAndUpdate marks the document modified and asks the views for exactly one more
    // update.
    doc.SetModifiedAndUpdate();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(views.Count("update"), before + 1);
}

TEST(CMainDoc, OpeningAFileKeepsTheProjectAndReportsTheType)
{
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    RecordingViews views;
    CMainDoc doc;
    doc.SetViews(&views);
    doc.NewProject();
    doc.SetProjectPath("/p/Current.prj");
    // A file of the wrong type is refused with exactly one error message, and the current path,
    // name and view selection stay as they were.
    EXPECT_FALSE(doc.OpenProjectFile("/p/Other.txt", true));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Error: Attempt to load an invalid file type!"});
    EXPECT_EQ(doc.GetProjectPath(), "/p/Current.prj");
    EXPECT_EQ(doc.GetProjectName(), "Project 1");
    EXPECT_TRUE(views.clicked.empty());
}

TEST(CMainDoc, TagListsAndTheOpenDocument)
{
    CMainDoc doc;
    // List ids 1 to 3 select the Class 1 input, Class 1 output and Class 3 lists, and id 0 gives
    // null.
    EXPECT_EQ(doc.TagList(1), &doc.Class1Inputs());
    EXPECT_EQ(doc.TagList(2), &doc.Class1Outputs());
    EXPECT_EQ(doc.TagList(3), &doc.Class3Msgs());
    EXPECT_EQ(doc.TagList(0), nullptr);
    EXPECT_EQ(doc.Class3Msgs().GetListId(), 3);

    CMainDoc::CTQVSortingList sorting;
    CMainDoc::_TAGS tag;
    tag.tagName = "A";
    sorting.Add(tag);
    EXPECT_EQ(sorting.GetCount(), 1);
    EXPECT_EQ(sorting[0].tagName, "A");
    sorting.RemoveAll();
    EXPECT_EQ(sorting.GetCount(), 0);

    // No document is open at first. Registering one makes it current, and destroying it clears the
    // registration.
    EXPECT_EQ(GetProjectDocument(), nullptr);
    {
        CMainDoc open;
        SetProjectDocument(&open);
        EXPECT_EQ(GetProjectDocument(), &open);
    }
    EXPECT_EQ(GetProjectDocument(), nullptr);  // a destroyed document is no longer the open one
}
