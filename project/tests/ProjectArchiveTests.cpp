/*
 * Tests saving and loading whole projects through CMainDoc and CProjectArchive. FillProject sets
 * every part the archive holds. The ArchiveTest fixture gives each test an in-memory profile, a
 * scripted UI that records messages and serves queued answers, and a temporary folder. The tests
 * check a byte-exact save, load and save cycle; that failed saves keep the old file and the
 * modified flag; and that damaged, missing or oversized archives leave the open project unchanged.
 * Through OldArchive, they also check that older layouts load with defaults for what they lack.
 */
#include "ArchiveWriter.h"
#include "ApplicationHooks.h"
#include "CMainDoc.h"
#include "CProjectArchive.h"
#include "CTQVTagsList.h"
#include "FileFaults.h"
#include "FileHelpers.h"
#include "HexBytes.h"
#include "Profile.h"
#include "RecordingViews.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Builds an assigned read input tag; step, connection and start offset place it in its list, and
// iecPath is derived from the name.
CMainDoc::_TAGS Tag(int step, int connection, int offset, const std::string& name, const std::string& type)
{
    CMainDoc::_TAGS tag;
    tag.step = step;
    tag.connection = connection;
    tag.direction = TagDirection::Input;
    tag.startOffset = offset;
    tag.category = TagCategory::ReadData;
    tag.tagName = name;
    tag.iecPath = "LLN0$ST$" + name;
    tag.dataType = type;
    tag.access = "R";
    tag.assigned = true;
    return tag;
}

// The tag is copied into a new owned record. List 1 is the Class 1 inputs and list 3 the Class 3
// messages, as the connection-size test reads them back.
void AddTag(CMainDoc& doc, int list, const CMainDoc::_TAGS& tag)
{
    doc.TagList(list)->Tags().push_back(std::make_unique<CMainDoc::_TAGS>(tag));
}

// A GOOSE control-block item with two members and its report and GOOSE texts set; it is compared
// whole after a reload.
MappedItem GooseItem(const std::string& name)
{
    MappedItem item;
    item.dataPath = name;
    item.tagPath = "LLN0$GO$" + name;
    item.fillText3 = "BOOLEAN";
    item.fillText2 = "IED1LD0";
    item.isControlBlockItem = true;
    item.isGooseItem = true;
    item.blockNumber1 = 1;
    item.blockNumber2 = 2;
    item.members = {{"ST", "BOOLEAN", "stVal", "GGIO1$ST$Ind1$stVal", "IED1LD0", ""},
                    {"ST", "Quality", "q", "GGIO1$ST$Ind1$q", "IED1LD0", ""}};
    item.buffered = true;
    item.domain = "IED1LD0";
    item.reportReference = "LLN0$BR$rcb01";
    item.rptId = "rpt";
    item.bufTime = "100";
    item.confRev = "3";
    item.reportText = "0,3,5";
    item.intgPd = 1000;
    item.triggerDchg = item.triggerGi = true;
    item.optionalFields[MappedItem::OptDataSet] = "1";
    item.gooseTexts[MappedItem::GooseMacAddress] = "01 0C CD 01 00 01";
    item.gooseTexts[MappedItem::GooseAppId] = "0x0001";
    return item;
}

// Configures the slot at index as the given IED. Only slot 0 is in a group, the address ends in
// index + 10, and the three mapped rows have 6, 7 and 9 cells, the last two marked Report and
// Command.
void ConfigureSlot(CMainDoc& doc, size_t index, const std::string& iedName)
{
    CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[index];
    slot.state = SlotState::Configured;
    slot.sclIedName = iedName;
    slot.manufacturer = "Maker";
    slot.deviceName = iedName + "_AR";
    slot.group = index == 0 ? "Bay 1" : "";
    slot.inGroup = index == 0;
    slot.ipAddress = "10.0.0." + std::to_string(index + 10);
    // Non-ASCII letters, so the byte-exact round trip covers their encoding too.
    slot.comment = "Feeder ÄÖÜ";
    slot.apTitle = "1,3,9999,33";
    slot.mmsPing = "12";
    slot.sclFilePath = "C:\\Projects\\SCLFiles\\" + iedName + ".icd";
    slot.mappedRows = {
        {"LLN0$ST$Mod$stVal", iedName + "_Mod", "INT32", "R", "", ""},
        {"LLN0$BR$rcb01", iedName + "_Rpt", "BOOLEAN", "R", "", "", "Report"},
        {"CSWI1$CO$Pos$Oper", iedName + "_Cmd", "BOOLEAN", "W", "", "", "Command", "x", "y"},
    };
    slot.mappedItems["LLN0$GO$gcb01"] = std::make_unique<MappedItem>(GooseItem("gcb01"));
    // A default item beside the filled one, so that defaults round-trip as well.
    slot.mappedItems["LLN0$ST$Mod$stVal"] = std::make_unique<MappedItem>();
}

// A project with everything the archive holds.
void FillProject(CMainDoc& doc, const std::string& path)
{
    doc.NewProject();
    doc.SetProjectPath(path);
    doc.SetProjectName("Substation");
    doc.SetProjectNotes("notes");
    CMainDoc::_PROJECT& p = doc.m_project;
    p.archiveText = "archive";
    p.gatewayModel = 2;
    p.portsInUse = 2;
    p.modbusPort = 2;
    p.restartFaultedDrivers = false;
    p.spare1 = 7;
    p.spare2 = -1;
    p.highPriorityRpi = "8";
    p.vlanId = "42";
    p.utcOffset = "-5";
    p.modbusStatusStart = "100";
    p.signature = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
    p.sclFilesFolder = "C:\\Projects\\SCLFiles";
    p.maxTimePerKey = "900";
    p.rekeyTimeout = "30";
    p.eth2IpAddress = std::string(300, 'x'); // a three-byte length prefix

    AddTag(doc, 1, Tag(1, 0, 0, "In1", "INT32"));
    AddTag(doc, 1, Tag(1, 0, 4, "In2", "BOOLEAN"));
    AddTag(doc, 2, Tag(2, 0, 0, "Out1", "BOOLEAN"));
    AddTag(doc, 3, Tag(3, 0, 1, "Msg1", "VISIBLE STRING255"));
    AddTag(doc, 3, Tag(3, 0, 2, "Msg2", "VISIBLE STRING255"));

    for (int i = 0; i < 2; ++i) {
        auto fcda = std::make_unique<_CFCDA>();
        fcda->text1 = "t1";
        fcda->pathText = "GGIO1$ST$Ind" + std::to_string(i);
        fcda->datasetText = "DS1";
        fcda->text6 = "t6";
        doc.m_fcdaList.push_back(std::move(fcda));
    }
    for (const char* name : {"IED1.icd", "IED2.icd"}) {
        auto file = std::make_unique<CMainDoc::_ICD_FILES>();
        file->fileName = name;
        file->path = std::string("C:\\Projects\\SCLFiles\\") + name;
        file->crc32 = "1a2b3c4d";
        file->group = name[3] == '1' ? "Bay 1" : "";
        file->inGroup = name[3] == '1';
        doc.m_icdFiles.push_back(std::move(file));
    }
    ConfigureSlot(doc, 0, "IED1");
    ConfigureSlot(doc, 1, "IED2");
    doc.m_tagMap.push_back(std::make_unique<CMainDoc::_TAGSMAP>(
        CMainDoc::_TAGSMAP{"LLN0$ST$Mod$stVal", "IED1_Mod", "INT32", "KORB-->"}));
    doc.m_tagMap.push_back(std::make_unique<CMainDoc::_TAGSMAP>(
        CMainDoc::_TAGSMAP{"CSWI1$CO$Pos$Oper", "IED1_Cmd", "BOOLEAN", "KORB<--"}));

    // NewProject leaves one controller device at the front; it is changed here rather than a new
    // one being added.
    CMainDoc::CPLC_Device& plc = *doc.m_plcDevices.front();
    plc.name = "CompactLogix";
    plc.text1 = "before";
    plc.texts = {"a", "b", "c", "d", "e", "f", "g"};
    plc.kind = DeviceKind::CompactLogix;
    plc.mapRows = {{"1", "2", "3", "4", "5", "6", "7", "8"}};
    plc.flagNumber1 = 3;
    plc.flagNumber2 = 4;

    // The third control type has an empty IED name.
    doc.SetControlType("IED1LD0/CSWI1.Pos|Oper", 2, "IED1");
    doc.SetControlType("IED2LD0/XCBR1.Pos|Oper", 4, "IED2");
    doc.SetControlType("ControlType4", 1, "");
    // Marked modified so the tests can see a successful save clear the flag.
    doc.SetModified(true);
}

// Each test gets its own profile, scripted UI and temporary folder; Path names a file in that
// folder.
struct ArchiveTest : ::testing::Test {
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    std::string Path(const std::string& name = "Substation.prj") const { return dir / name; }
};

TEST_F(ArchiveTest, FullProjectSavesLoadsAndSavesAgainToTheSameBytes)
{
    CMainDoc first;
    FillProject(first, Path());
    ASSERT_TRUE(first.SaveProject());
    EXPECT_FALSE(first.IsModified());
    const std::string saved = ReadFileText(Path());
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(BytesToHex(saved.substr(0, 15)), "03 30 31 36 0a 53 75 62 73 74 61 74 69 6f 6e"); // "016", name

    CMainDoc second;
    second.NewProject();
    RecordingViews views;
    second.SetViews(&views);
    // Loading into a document with views attached must refresh them once and set the title.
    ASSERT_TRUE(second.LoadProject(Path()));
    EXPECT_EQ(second.GetProjectPath(), Path());
    EXPECT_EQ(second.m_versionText, "016");
    EXPECT_TRUE(second.m_project.signature.empty()); // never restored
    EXPECT_TRUE(second.m_project.sclFilesFolder.empty());
    EXPECT_TRUE(second.m_bMappings);
    EXPECT_EQ(views.Count("refresh"), 1);
    EXPECT_EQ(views.title, "Dravken KVX38D-61850Z Configuration Manager");
    EXPECT_EQ(second.CountDevices(DeviceKind::Ied), 2);
    // Device ids follow slot order from kFirstDeviceId, so slot 1 gets kFirstDeviceId + 1.
    EXPECT_EQ(second.m_iedSlots[1]->controlId, CMainDoc::kFirstDeviceId + 1);
    EXPECT_EQ(*second.m_iedSlots[0]->mappedItems.at("LLN0$GO$gcb01"), GooseItem("gcb01"));
    // The Command row keeps all nine of its cells.
    EXPECT_EQ(second.m_iedSlots[0]->mappedRows[2].size(), 9u);
    EXPECT_EQ(second.m_plcDevices.front()->kind, DeviceKind::CompactLogix);
    EXPECT_EQ(second.GetControlTypeText("IED1LD0/CSWI1.Pos|Oper"), "2");
    EXPECT_EQ(second.ControlTypes().at("IED2LD0/XCBR1.Pos|Oper").iedName, "IED2");
    EXPECT_EQ(second.Class3Msgs().GetCount(), 2);

    // Written but never read back: a project opened gets these from Save As and the import.
    second.m_project.signature = first.m_project.signature;
    second.m_project.sclFilesFolder = first.m_project.sclFilesFolder;
    // With the two unrestored fields put back, the second save must match the first byte for byte.
    ASSERT_TRUE(second.SaveProject());
    EXPECT_EQ(BytesToHex(ReadFileText(Path())), BytesToHex(saved));
}

// A new project writes each tag-list count as an empty text rather than "0", plus one controller
// device with the default name.
TEST_F(ArchiveTest, NewProjectWritesEmptyListCountsAndOneControllerDevice)
{
    CMainDoc doc;
    doc.NewProject();
    doc.SetProjectPath(Path("New.prj"));
    ASSERT_TRUE(doc.SaveProject());

    CMainDoc loaded;
    loaded.NewProject();
    // The load must clear this stale tag rather than keep it beside the loaded lists.
    AddTag(loaded, 1, Tag(1, 0, 0, "Stale", "INT32"));
    ASSERT_TRUE(loaded.LoadProject(Path("New.prj")));
    EXPECT_EQ(loaded.Class1Inputs().GetCount(), 0);
    EXPECT_EQ(loaded.GetProjectName(), "Project 1");
    EXPECT_EQ(loaded.m_plcDevices.front()->name, "ControlLogix");
    EXPECT_EQ(loaded.m_plcDevices.front()->state, SlotState::Configured);
    EXPECT_EQ(loaded.CountDevices(DeviceKind::Ied), 0);
    // The three tag-list counts are empty texts.
    const std::string bytes = ReadFileText(Path("New.prj"));
    EXPECT_NE(bytes.find(HexToBytes("00 00 00 01 30")), std::string::npos); // "" "" "" then FCDA "0"
}

// Without a project path there is nothing to save, and the message says so.
TEST_F(ArchiveTest, SaveWithoutFileNameSaysNothingToSave)
{
    CMainDoc doc;
    doc.NewProject();
    EXPECT_FALSE(doc.SaveProject());
    EXPECT_EQ(ui->LastMessage(), "Nothing to 'Save'");
}

TEST_F(ArchiveTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    const std::string target = Path();
    // A folder where the file should go makes the save fail; the folder must survive, and no
    // Substation.prx may be left beside it.
    std::filesystem::create_directory(target); // a folder stands where the file goes
    CMainDoc doc;
    FillProject(doc, target);
    EXPECT_FALSE(doc.SaveProject());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_NE(ui->LastMessage().find("could not be saved"), std::string::npos);
    EXPECT_FALSE(FileExists(dir / "Substation.prx"));
}

TEST_F(ArchiveTest, FailedSaveKeepsTheOldProjectFile)
{
    CMainDoc doc;
    FillProject(doc, Path());
    ASSERT_TRUE(doc.SaveProject());
    const std::string old = ReadFileText(Path());
    doc.SetProjectNotes("changed");
    doc.SetModified(true);
    ui->Clear();
    // The hook answers true only for the Rename step, and the save must then fail with the old
    // file's bytes unchanged. SetFileStepHook returns the previous hook, which is put back
    // afterwards.
    auto previous = SetFileStepHook([](FileStep step) { return step == FileStep::Rename; });
    EXPECT_FALSE(doc.SaveProject());
    SetFileStepHook(previous);
    EXPECT_EQ(ReadFileText(Path()), old);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(ui->LastMessage().find("could not be saved"), std::string::npos);
}

// IED1.icd is already one of the project's ICD files, so saving takes it out of the list and keeps
// Other.icd.
TEST_F(ArchiveTest, SaveTakesTheProjectFilesOutOfTheAddedNames)
{
    CMainDoc doc;
    FillProject(doc, Path());
    doc.m_addedIedFileNames = {"IED1.icd", "Other.icd"};
    ASSERT_TRUE(doc.SaveProject());
    EXPECT_EQ(doc.m_addedIedFileNames, std::vector<std::string>{"Other.icd"});
}

// Damaged files are refused as a whole: the open project stays as it was.
TEST_F(ArchiveTest, DamagedArchivesAreRefusedAndTheOpenProjectStays)
{
    CMainDoc source;
    FillProject(source, Path());
    // CProjectArchive::Write returns the archive bytes without touching a file, so the open
    // project can be compared before and after each load.
    const std::string good = CProjectArchive(source).Write();

    CMainDoc open;
    FillProject(open, Path("Open.prj"));
    open.m_project.vlanId = "7";
    const std::string before = CProjectArchive(open).Write();

    std::vector<std::pair<std::string, std::string>> cases;
    // Truncations run from empty, through the start and middle, to one byte short.
    for (size_t cut : {size_t(0), size_t(3), size_t(40), good.size() / 3, good.size() / 2, good.size() - 1})
        cases.emplace_back("cut at " + std::to_string(cut), good.substr(0, cut));
    // The first tag-list count claims more records than the file holds.
    const std::string counts = HexToBytes("01 32 01 31 01 32"); // "2" "1" "2"
    // These are the three tag-list counts FillProject writes: two inputs, one output and two
    // messages.
    const size_t at = good.find(counts);
    ASSERT_NE(at, std::string::npos);
    std::string huge = good;
    // Replaces the first count's two bytes with a seven-digit count.
    huge.replace(at, 2, HexToBytes("07 39 39 39 39 39 39 39"));
    cases.emplace_back("count larger than the file", huge);
    // A text length that runs past the end.
    std::string longText = good;
    // Byte 4 is the length prefix of the project name, right after the four bytes of the version
    // text; the replacement declares a length beyond the end of the file.
    longText.replace(4, 1, HexToBytes("ff ff ff ff ff 00 10"));
    cases.emplace_back("text longer than the file", longText);

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const std::string path = dir.Write("Damaged.prj", bytes);
        ui->Clear();
        // Each damaged file must fail with the damaged message and leave the open project's path,
        // contents and modified flag as they were.
        EXPECT_FALSE(open.LoadProject(path));
        EXPECT_NE(ui->LastMessage().find("is damaged or incomplete"), std::string::npos);
        EXPECT_EQ(open.GetProjectPath(), Path("Open.prj"));
        EXPECT_EQ(CProjectArchive(open).Write(), before);
        EXPECT_TRUE(open.IsModified());
    }
}

TEST_F(ArchiveTest, MissingFileIsReportedAndChangesNothing)
{
    CMainDoc open;
    FillProject(open, Path("Open.prj"));
    const std::string before = CProjectArchive(open).Write();
    // A missing file is reported as unreadable rather than damaged, and the project's archive
    // bytes stay the same.
    EXPECT_FALSE(open.LoadProject(Path("Missing.prj")));
    EXPECT_NE(ui->LastMessage().find("could not be read"), std::string::npos);
    EXPECT_EQ(CProjectArchive(open).Write(), before);
}

TEST_F(ArchiveTest, CancelAtTheSaveQuestionStopsTheLoad)
{
    CMainDoc saved;
    FillProject(saved, Path());
    ASSERT_TRUE(saved.SaveProject());

    CMainDoc open;
    open.NewProject();
    open.SetProjectName("Unsaved work");
    open.SetModified(true);
    // The open project is modified, so the load first asks about saving. Cancel stops the load; No
    // discards the changes and loads.
    ui->QueueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(open.LoadProject(Path()));
    EXPECT_EQ(ui->LastMessage(), "  Do you want to save changes?");
    EXPECT_EQ(open.GetProjectName(), "Unsaved work");
    EXPECT_TRUE(open.IsModified());

    ui->QueueAnswer(MsgAnswer::No);
    EXPECT_TRUE(open.LoadProject(Path()));
    EXPECT_EQ(open.GetProjectName(), "Substation");
    EXPECT_FALSE(open.IsModified());
}

TEST_F(ArchiveTest, LoadClearsTheStartUpFileName)
{
    std::string startupFileName = Path();
    // The hook clears the local start-up file name. It is reset to the default hooks at the end so
    // that later tests do not call it.
    GetApplicationHooks().forgetStartupFile = [&] { startupFileName.clear(); };
    CMainDoc doc;
    FillProject(doc, Path());
    ASSERT_TRUE(doc.SaveProject());
    EXPECT_TRUE(doc.LoadProject(Path()));
    EXPECT_TRUE(startupFileName.empty());
    GetApplicationHooks() = ApplicationHooks();
}

// MaxNoIEC in the profile sets how many IED slots a document gets.
TEST_F(ArchiveTest, MoreConfiguredIedsThanSlotsAreRefusedAsDamaged)
{
    // Written by a program with 42 slots; this one has the default 40.
    profile->WriteInt("Mapper", "MaxNoIEC", 42);
    CMainDoc wide;
    FillProject(wide, Path("Wide.prj"));
    ASSERT_EQ(wide.m_iedSlots.size(), 42u);
    for (size_t i = 2; i < 42; ++i)
        ConfigureSlot(wide, i, "IED" + std::to_string(i + 1));
    ASSERT_TRUE(wide.SaveProject());
    const std::string fortyTwo = ReadFileText(Path("Wide.prj"));
    // Freeing the two extra slots leaves 40 configured, which a 40-slot document can load.
    for (size_t i = 40; i < 42; ++i)
        wide.m_iedSlots[i]->state = SlotState::Free;
    // Save writes the project file directly, overwriting the 42-slot file at the same path.
    ASSERT_TRUE(CProjectArchive::Save(wide));
    const std::string forty = ReadFileText(Path("Wide.prj"));

    profile->WriteInt("Mapper", "MaxNoIEC", 40);
    CMainDoc open;
    FillProject(open, Path("Open.prj"));
    const std::string before = CProjectArchive(open).Write();

    dir.Write("Wide.prj", fortyTwo);
    EXPECT_FALSE(open.LoadProject(Path("Wide.prj")));
    EXPECT_NE(ui->LastMessage().find("is damaged or incomplete"), std::string::npos) << ui->LastMessage();
    EXPECT_EQ(open.GetProjectPath(), Path("Open.prj"));
    EXPECT_EQ(open.m_iedSlots.size(), 40u);
    EXPECT_EQ(CProjectArchive(open).Write(), before);

    dir.Write("Wide.prj", forty);
    ui->QueueAnswer(MsgAnswer::No); // the open project is not saved
    ASSERT_TRUE(open.LoadProject(Path("Wide.prj"))) << ui->LastMessage();
    EXPECT_EQ(open.CountDevices(DeviceKind::Ied), 40);
    EXPECT_EQ(open.m_iedSlots[39]->sclIedName, "IED40");
    // Controller device ids come after all 40 IED slots.
    EXPECT_EQ(open.m_plcDevices[0]->id, CMainDoc::kFirstDeviceId + 40);
}

TEST_F(ArchiveTest, StoredPathsAreFoundInTheProjectsSclFilesFolder)
{
    CMainDoc doc;
    FillProject(doc, Path());
    ASSERT_TRUE(doc.SaveProject());
    // The ICD file now exists in the SCLFiles folder beside the project.
    const std::string moved = dir.Write("SCLFiles/IED1.icd", "<SCL/>");

    CMainDoc loaded;
    loaded.NewProject();
    ASSERT_TRUE(loaded.LoadProject(Path()));
    // A stored path whose file exists in that folder is replaced by the path there. IED2.icd is in
    // neither place, so it keeps its stored path.
    EXPECT_EQ(loaded.m_icdFiles[0]->path, moved);
    EXPECT_EQ(loaded.m_iedSlots[0]->sclFilePath, moved);
    EXPECT_EQ(loaded.m_icdFiles[1]->path, "C:\\Projects\\SCLFiles\\IED2.icd"); // found nowhere: kept

    // A configuration import asks for the SCLFiles folder for its own load only.
    loaded.m_bUseSclFilesFolder = true;
    // With the flag set, every ICD path points into the folder whether or not the file is there,
    // and the flag is cleared after this one load.
    ASSERT_TRUE(loaded.LoadProject(Path()));
    EXPECT_EQ(loaded.m_project.sclFilesFolder, dir / "SCLFiles");
    EXPECT_EQ(loaded.m_icdFiles[1]->path, dir / "SCLFiles/IED2.icd");
    EXPECT_FALSE(loaded.m_bUseSclFilesFolder);
}

// --- archives of older versions, written from the layout tables

struct OldArchive {
    // Writes an archive of version v in the order the loader expects for that version; each
    // condition marks a layout boundary that the load test checks on both sides.
    explicit OldArchive(int version) : v(version) {}
    int v;
    ArchiveWriter w;

    void Texts(std::initializer_list<const char*> texts)
    {
        for (const char* text : texts)
            w.WriteText(text);
    }

    std::string Build()
    {
        char version[8];
        // The version text is three digits with leading zeros, as with "016" in a current file.
        std::snprintf(version, sizeof version, "%03d", v);
        Texts({version, "Old", "C:\\Old\\Old.prj", "", "old notes"});
        // Version 11 and later carry three more project texts; the first and third become
        // highPriorityRpi and reservedPriorityRpi.
        if (v > 10)
            Texts({"5", "300", "9000"});
        Texts({"10.1.1.1", "255.0.0.0", "10.1.1.254", "10.2.2.2", "255.0.0.0", "10.2.2.254"});
        w.WriteFlag(true);
        w.WriteInt(1);
        w.WriteInt(1);
        w.WriteInt(2);
        Texts({"newer notes", "10.1.1.5", "15"});
        // From version 12, six texts follow, the second of which is the VLAN id.
        if (v > 11)
            Texts({"0", "12", "3", "1", "0", "2"});
        // From version 15, the UTC offset follows.
        if (v > 14)
            Texts({"5"});
        Texts({"2", "1002", "61", "1", "4"});
        // From version 6, the Modbus status start and reboot register follow.
        if (v >= 6)
            Texts({"65000", "65001"});
        // The signature is written here but comes back empty after loading.
        Texts({"C:\\Old\\SCLFiles", "SIGNATURE", "1801", "61", "", "", ""});
        // tag lists: one input, no outputs, one message
        Texts({"1", "", "1"});
        for (const char* name : {"In1", "Msg1"}) {
            for (int value : {1, 0, 1, 9, 3})
                w.WriteInt(value);
            Texts({name, "LLN0$ST$Mod$stVal", "INT32", "R"});
            w.WriteFlag(false);
        }
        // From version 10, an FCDA block follows with one record of six texts.
        if (v >= 10) {
            w.WriteNumber(1);
            Texts({"a", "b", "c", "d", "e", "f"});
        }
        Texts({"3", "4", "1", "IED1.icd", "C:\\Old\\IED1.icd", "abcd"});
        // From version 16, ICD files and IED slots carry a group name and a flag.
        if (v > 15) {
            Texts({"Bay"});
            w.WriteFlag(true);
        }
        Texts({"0"}); // tag maps
        Texts({"1", "Maker", "IED1_AR"});
        if (v > 15) {
            Texts({"Bay"});
            w.WriteFlag(true);
        }
        Texts({"10.1.1.20", "255.0.0.0", "10.1.1.254", "comment", "IED1", "1000", "", "", "", "", "", "12",
               "", "", "", "", "", "1066", "5", "C:\\Old\\IED1.icd"});
        Texts({"1", "LLN0$ST$Mod$stVal", "IED1_Mod", "INT32", "R", "", "", "Other", "", "", "", "", ""});
        // One mapped item under its key, followed by its block in version v's MappedItem layout:
        // texts, two flags, two numbers, members from version 6 on, then the tail.
        Texts({"1", "LLN0$GO$gcb01", "LLN0$GO$gcb01", "BOOLEAN", "IED1LD0"});
        w.WriteFlag(true);
        w.WriteFlag(true);
        w.WriteInt(0);
        w.WriteInt(1);
        if (v >= 6)
            Texts({"1", "stVal", "BOOLEAN", "IED1LD0", "ST", "GGIO1$ST$Ind1$stVal"});
        w.WriteFlag(false);
        Texts({"IED1LD0", "", "", "", "", ""});
        w.WriteInt(0);
        for (int i = 0; i < 5; ++i)
            w.WriteFlag(false);
        for (int i = 0; i < 17; ++i)
            w.WriteText("");
        // From version 10, the item's name block follows.
        if (v >= 10)
            Texts({"gcb01", "LLN0$GO$gcb01"});
        Texts({"1", "ControlLogix", "10.1.1.30", "255.0.0.0", "10.1.1.254", "", "", "", "", "", "1106", "5", "",
               "", ""});
        w.WriteInt(7);
        Texts({"0", "1", "0"});
        // Two control types; the second, with the value "0", is dropped on load.
        Texts({"2", "ControlType4", "3", "IED1LD0/CSWI1.Pos|Oper", "0"});
        return w.TakeBytes();
    }
};

// Loads each version into a new project and checks each versioned field against either the written
// value or its default.
TEST_F(ArchiveTest, OlderVersionsLoadWithTheDefaultsOfWhatTheyLack)
{
    // Both sides of every version boundary of the layout.
    for (int v : {5, 6, 10, 11, 12, 14, 15, 16}) {
        SCOPED_TRACE("version " + std::to_string(v));
        const std::string path = dir.Write("Old.prj", OldArchive(v).Build());
        CMainDoc doc;
        doc.NewProject();
        ASSERT_TRUE(doc.LoadProject(path)) << ui->LastMessage();
        const CMainDoc::_PROJECT& p = doc.m_project;
        EXPECT_EQ(doc.GetProjectNotes(), "newer notes");
        EXPECT_EQ(p.highPriorityRpi, v > 10 ? "5" : "4");
        EXPECT_EQ(p.reservedPriorityRpi, v > 10 ? "9000" : "9999.9");
        EXPECT_EQ(p.vlanId, v > 11 ? "12" : "1");
        EXPECT_EQ(p.utcOffset, v > 14 ? "5" : "0");
        EXPECT_EQ(p.modbusStatusStart, v >= 6 ? "65000" : "65531");
        EXPECT_EQ(p.modbusRebootRegister, v >= 6 ? "65001" : "65535");
        EXPECT_EQ(p.maxTimePerKey, "1801");
        EXPECT_EQ(p.rekeyTimeout, "61");
        EXPECT_EQ(p.signature, "");
        EXPECT_EQ(p.spare1, 3);
        EXPECT_EQ(doc.m_fcdaList.size(), v >= 10 ? 1u : 0u);
        ASSERT_EQ(doc.m_icdFiles.size(), 1u);
        EXPECT_EQ(doc.m_icdFiles[0]->crc32, "abcd");
        EXPECT_EQ(doc.m_icdFiles[0]->group, v > 15 ? "Bay" : "");
        EXPECT_EQ(doc.m_icdFiles[0]->inGroup, v > 15);
        ASSERT_EQ(doc.Class1Inputs().GetCount(), 1);
        EXPECT_TRUE(doc.Class1Inputs().Tags()[0]->assigned);
        EXPECT_EQ(doc.Class3Msgs().Tags()[0]->startOffset, 1);

        const CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[0];
        EXPECT_EQ(slot.state, SlotState::Configured);
        EXPECT_EQ(slot.sclIedName, "IED1");
        EXPECT_EQ(slot.group, v > 15 ? "Bay" : "");
        EXPECT_EQ(slot.inGroup, v > 15);
        EXPECT_EQ(slot.mmsPing, "12");
        ASSERT_EQ(slot.mappedRows.size(), 1u);
        EXPECT_EQ(slot.mappedRows[0].size(), 6u); // seventh cell neither "Report" nor "Command"
        const MappedItem& item = *slot.mappedItems.at("LLN0$GO$gcb01");
        EXPECT_EQ(item.members.size(), v >= 6 ? 1u : 0u);
        EXPECT_EQ(item.dataPath, v >= 10 ? "gcb01" : "");
        EXPECT_EQ(item.domain, "IED1LD0");

        EXPECT_EQ(doc.m_plcDevices[0]->kind, DeviceKind::ControlLogix);
        EXPECT_EQ(doc.m_plcDevices[0]->ipAddress, "10.1.1.30");
        EXPECT_EQ(doc.m_plcDevices[0]->id, CMainDoc::kFirstDeviceId + 40);
        EXPECT_EQ(doc.GetControlTypeText("ControlType4"), "3");
        EXPECT_EQ(doc.ControlTypes().count("IED1LD0/CSWI1.Pos|Oper"), 0u); // value 0 dropped
    }
}

TEST_F(ArchiveTest, ConfigurationImportNamesTheProjectFromTheArchive)
{
    // Both imports read the same version 16 archive.
    const std::string path = dir.Write("Imported.prj", OldArchive(16).Build());
    CMainDoc doc;
    doc.NewProject();
    doc.SetMode(OpenMode::CfgImport);
    ASSERT_TRUE(doc.LoadProject(path));
    // A configuration import takes the project's file name from the stored path and places it in
    // the archive's folder; it keeps the stored ICD paths.
    EXPECT_EQ(doc.GetProjectPath(), dir / "Old.prj");
    EXPECT_EQ(doc.m_icdFiles[0]->path, "C:\\Old\\IED1.icd");

    doc.SetMode(OpenMode::XmlImport);
    // An XML import keeps the opened path and points ICD paths into the SCLFiles folder beside it.
    ASSERT_TRUE(doc.LoadProject(path));
    EXPECT_EQ(doc.GetProjectPath(), path);
    EXPECT_EQ(doc.m_icdFiles[0]->path, dir / "SCLFiles/IED1.icd");
}

} // namespace

// Inputs A (INT32 at 0) and B (FLOAT32 at 4) make connection 0 eight bytes long. Connection 1 has
// no tags and stays 0, and C alone makes connection 2 non-zero.
TEST_F(ArchiveTest, LoadedTagListsKnowTheirConnectionSizes)
{
    CMainDoc first;
    first.NewProject();
    first.SetProjectPath(Path());
    AddTag(first, 1, Tag(1, 0, 0, "A", "INT32"));
    AddTag(first, 1, Tag(1, 0, 4, "B", "FLOAT32"));
    AddTag(first, 1, Tag(1, 2, 0, "C", "BOOLEAN"));
    AddTag(first, 3, Tag(1, 0, 7, "M1", "INT32"));
    AddTag(first, 3, Tag(1, 0, 9, "M2", "INT32"));
    ASSERT_TRUE(first.SaveProject());

    CMainDoc second;
    second.NewProject();
    ASSERT_TRUE(second.LoadProject(Path()));
    const auto& sizes = second.Class1Inputs().ConnectionSizes();
    EXPECT_EQ(sizes[0], 8);
    EXPECT_EQ(sizes[1], 0);
    EXPECT_GT(sizes[2], 0);
    // A further tag goes after the ones read, not over them.
    EXPECT_EQ(second.Class1Inputs().FindConnectionEnd(0).end, 8);
    // The messages saved at offsets 7 and 9 come back numbered 1 and 2.
    EXPECT_EQ(second.Class3Msgs().Tags()[0]->startOffset, 1);
    EXPECT_EQ(second.Class3Msgs().Tags()[1]->startOffset, 2);
}
