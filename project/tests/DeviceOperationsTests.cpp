/*
 * Exercises adding SCL device files to a project document and deleting configured IEDs. A fixture
 * starts a new project and hooks the recording project tree so that a test can make it refuse the
 * file it lists. A scripted UI answers the dialogs and records each message, icon and button set.
 * File tests check the document's file records, the names it keeps as added, the modified flag and
 * the messages shown. Deletion tests set up three configured slots with tags and with rows in a
 * sqlite3 database beside the project, then check that later slots move up, the freed slot is
 * reset and tags are repacked.
 */
#include "CFileCrc32.h"
#include "CMainDoc.h"
#include "CTQVSortingList.h"
#include "CTQVTagsList.h"
#include "DeviceOperations.h"
#include "FileHelpers.h"
#include "OrvantaProfile.h"
#include "Profile.h"
#include "ProjectDatabase.h"
#include "RecordingViews.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds a minimal SCL document with one IED element per name, so one file can carry several IED
// names (as in the uniqueness tests).
std::string SclFile(const std::vector<std::string>& iedNames)
{
    std::string text = "<?xml version=\"1.0\"?>\n<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\">\n";
    for (const std::string& name : iedNames)
        text += "  <IED name=\"" + name + "\" type=\"Relay\" manufacturer=\"Maker\"/>\n";
    return text + "</SCL>\n";
}

class DeviceOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc.NewProject();
        // Runs each time the tree lists a file and copies refuseFiles into the document's refusal
        // flag, so a test decides per call whether the add is refused.
        views.onListFile = [this](const std::string&) { doc.m_bIedImportRefused = refuseFiles; };
        doc.SetViews(&views);
        // Drops whatever NewProject showed, so each test's message records start empty.
        ui->Clear();
    }

    // Lists the file records in order, appending "@group" only for records marked as in a group;
    // an ungrouped record shows the bare file name.
    std::vector<std::string> FileNames() const
    {
        std::vector<std::string> names;
        for (const auto& file : doc.m_icdFiles)
            names.push_back(file->fileName + (file->inGroup ? "@" + file->group : ""));
        return names;
    }

    TempDir dir;
    ScopedScriptedUi ui;
    ScopedMemoryProfile profile;
    CMainDoc doc;
    RecordingViews views;
    bool refuseFiles = false;  // the project tree refuses the IEDs of the file it is to list
};

TEST_F(DeviceOperationsTest, AddIedCommandAddsEveryChosenFileInOrder)
{
    const std::string a = dir.Write("a.icd", SclFile({"A"}));
    const std::string b = dir.Write("b.CID", SclFile({"B"}));
    // The files are queued b before a, so the expectations below show that the chosen order is
    // kept rather than sorted.
    ui->QueueFiles({b, a});
    doc.AddIedCommand();

    ASSERT_EQ(ui->Records().size(), 1u);
    const FileDialogRequest& request = ui->Records()[0].file;
    EXPECT_FALSE(request.save);
    EXPECT_TRUE(request.multiSelect);
    EXPECT_EQ(request.filter, "IED Configuration Files (*.scd, *.icd, *.cid)|*.scd;*.icd;*.cid|All Files (*.*)|*.*");
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"b.CID", "a.icd"}));
    EXPECT_EQ(views.listedFiles, (std::vector<std::string>{b, a}));
    EXPECT_EQ(doc.m_addedIedFileNames, (std::vector<std::string>{"b.CID", "a.icd"}));
    EXPECT_TRUE(doc.IsModified());

    // The record's CRC must equal the text that CFileCrc32 computes for the same file.
    CFileCrc32 crc;
    crc.SetFileName(b);
    EXPECT_EQ(doc.m_icdFiles[0]->crc32, crc.GetCrcText());
    EXPECT_FALSE(doc.m_icdFiles[0]->crc32.empty());
    EXPECT_EQ(doc.m_icdFiles[0]->path, b);

    // A cancelled dialog must leave the two records untouched.
    ui->QueueFileCancel();
    doc.AddIedCommand();
    EXPECT_EQ(doc.m_icdFiles.size(), 2u);
}

TEST_F(DeviceOperationsTest, FileRecordTakesTheSelectedGroup)
{
    views.treeGroup = "Bay 1";
    doc.AddIedFile(dir.Write("a.icd", SclFile({"A"})));
    views.treeGroup = "";
    doc.AddIedFile(dir.Write("b.icd", SclFile({"B"})));
    // Choosing the tree's root node, like choosing no group, gives a record with no group.
    views.treeGroup = "IEC 61850 Configurations";
    doc.AddIedFile(dir.Write("c.icd", SclFile({"C"})));
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"a.icd@Bay 1", "b.icd", "c.icd"}));
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(DeviceOperationsTest, SameFileNameIsRefusedFromAnyFolder)
{
    const std::string first = dir.Write("one/relay.cid", SclFile({"A"}));
    const std::string other = dir.Write("two/relay.cid", SclFile({"B"}));
    doc.AddIedFile(first);
    doc.SetModified(false);
    // Adding the same path again and adding a same-named file from another folder must both be
    // refused, with an information message and no change to the modified flag.
    for (const std::string& path : {first, other}) {
        ui->Clear();
        doc.AddIedFile(path);
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{DeviceOperations::kFileExists});
        EXPECT_EQ(ui->Records()[0].icon, MsgIcon::Information);
    }
    EXPECT_EQ(FileNames(), std::vector<std::string>{"relay.cid"});
    EXPECT_FALSE(doc.IsModified());
    // Another case is another name.
    doc.AddIedFile(dir.Write("RELAY.cid", SclFile({"C"})));
    EXPECT_EQ(doc.m_icdFiles.size(), 2u);
}

// A file that cannot be read, or that the tree refuses, must leave no record and no added name
// behind, so the same path can succeed later.
TEST_F(DeviceOperationsTest, FailedHeaderReadOrRefusedFileCanBeAddedAgain)
{
    doc.AddIedFile(dir.Write("a.icd", SclFile({"A"})));
    // Only the path is formed here; the file is written further down, after the first attempt.
    const std::string later = dir / "b.icd";
    doc.AddIedFile(later);  // not there yet: the header cannot be read
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->Messages()[0].rfind("Error creating file reader, error is 00000002", 0), 0u);
    EXPECT_EQ(ui->Records()[0].icon, MsgIcon::Information);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"a.icd"});

    dir.Write("b.icd", SclFile({"B"}));
    refuseFiles = true;
    doc.AddIedFile(later);
    EXPECT_EQ(FileNames(), std::vector<std::string>{"a.icd"});
    EXPECT_EQ(doc.m_addedIedFileNames, std::vector<std::string>{"a.icd"});

    refuseFiles = false;
    ui->Clear();
    doc.AddIedFile(later);
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"a.icd", "b.icd"}));
}

// Each case is run once against an empty project and once after a valid base file. In both runs, a
// file that is not SCL must add nothing, list nothing and leave the modified flag clear.
TEST_F(DeviceOperationsTest, FilesThatAreNotSclAreRefusedWithoutATrace)
{
    const std::string good = SclFile({"A"});
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"notes.txt", "Relay settings, not XML\n"},
        {"empty.cid", ""},
        {"truncated.scd", good.substr(0, good.size() / 2)},
        {"other.icd", "<?xml version=\"1.0\"?>\n<Substation><IED name=\"A\"/></Substation>\n"},
        {"noied.scd", "<?xml version=\"1.0\"?>\n<SCL><Communication/></SCL>\n"},
        {"latin1.cid", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCL><IED name=\"A\" desc=\"Caf\xE9\"/></SCL>\n"},
    };
    for (bool first : {true, false}) {
        if (!first)
            doc.AddIedFile(dir.Write("base.cid", SclFile({"Base"})));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (first ? " as the first file" : " as a later file"));
            doc.SetModified(false);
            ui->Clear();
            const size_t files = doc.m_icdFiles.size();
            const size_t listed = views.listedFiles.size();
            doc.AddIedFile(dir.Write(c.name, c.text));
            EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Error: '" + std::string(c.name) + "' is not a valid SCL file."});
            EXPECT_EQ(ui->Records()[0].icon, MsgIcon::Error);
            EXPECT_EQ(doc.m_icdFiles.size(), files);
            EXPECT_EQ(views.listedFiles.size(), listed);
            EXPECT_FALSE(doc.IsModified());
            // Added names stay one per record even when the add fails.
            EXPECT_EQ(doc.m_addedIedFileNames.size(), files);
        }
    }
}

// The IED names of the project's files are cached: adding ten unchanged files reads no cached
// names again. Once one file is rewritten, only that file is read, and the count becomes 1.
TEST_F(DeviceOperationsTest, IedNamesOfTheProjectFilesAreReadOnlyWhenAFileChanged)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 9; ++i)
        doc.AddIedFile(paths.emplace_back(dir.Write("f" + std::to_string(i) + ".cid", SclFile({"IED" + std::to_string(i)}))));
    ASSERT_EQ(doc.m_icdFiles.size(), 9u);
    EXPECT_EQ(doc.m_sclIedNames.Reads(), 0);

    doc.AddIedFile(dir.Write("f9.cid", SclFile({"IED9"})));
    EXPECT_EQ(doc.m_icdFiles.size(), 10u);
    EXPECT_EQ(doc.m_sclIedNames.Reads(), 0);

    // A file edited outside the program is read again, and its new names count.
    dir.Write("f3.cid", SclFile({"IED3", "Feeder 7"}));
    ui->Clear();
    doc.AddIedFile(dir.Write("feeder.cid", SclFile({"Feeder 7"})));
    // The IED name that now sits in the rewritten f3.cid blocks the new file.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"ERROR: IED name 'Feeder 7' is not unique!"});
    EXPECT_EQ(doc.m_sclIedNames.Reads(), 1);
    EXPECT_EQ(doc.m_icdFiles.size(), 10u);
}

// Every IED name in a multi-IED file counts, so Q02 inside station.scd blocks q02.cid.
TEST_F(DeviceOperationsTest, IedNameMustBeUniqueInTheProject)
{
    doc.AddIedFile(dir.Write("station.scd", SclFile({"Q01", "Q02"})));
    doc.AddIedFile(dir.Write("q02.cid", SclFile({"Q02"})));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"ERROR: IED name 'Q02' is not unique!"});
    EXPECT_EQ(FileNames(), std::vector<std::string>{"station.scd"});
    EXPECT_EQ(doc.m_addedIedFileNames, std::vector<std::string>{"station.scd"});
    EXPECT_EQ(views.listedFiles.size(), 1u);
}

// The stored record's path points at a folder that does not exist here. Its names are still read,
// from the SCLFiles folder beside Plant.prj, and so Q01 clashes.
TEST_F(DeviceOperationsTest, StoredFileIsLookedUpBesideTheProject)
{
    doc.SetProjectPath(dir / "Plant.prj");
    dir.Write("SCLFiles/station.scd", SclFile({"Q01"}));
    auto stored = std::make_unique<CMainDoc::_ICD_FILES>();
    stored->fileName = "station.scd";
    stored->path = "C:\\Projects\\Old\\station.scd";
    doc.m_icdFiles.push_back(std::move(stored));

    doc.AddIedFile(dir.Write("q01.cid", SclFile({"Q01"})));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"ERROR: IED name 'Q01' is not unique!"});
    EXPECT_EQ(doc.m_icdFiles.size(), 1u);
}

// A record that is not in the added-names list asks Yes/No instead of refusing outright. No
// changes nothing, while Yes adds a second record under the group selected in the tree.
TEST_F(DeviceOperationsTest, FileOfARecordReadFromTheProjectAsksFirst)
{
    // A record read with the project (the added-names list does not know it).
    const std::string path = dir.Write("relay.cid", SclFile({"A"}));
    auto stored = std::make_unique<CMainDoc::_ICD_FILES>();
    stored->fileName = "relay.cid";
    stored->path = path;
    doc.m_icdFiles.push_back(std::move(stored));

    ui->QueueAnswer(MsgAnswer::No);
    doc.AddIedFile(path);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{DeviceOperations::kSameFileName});
    EXPECT_EQ(ui->Records()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(doc.m_icdFiles.size(), 1u);
    EXPECT_TRUE(doc.m_addedIedFileNames.empty());

    views.treeGroup = "Bay 2";
    ui->QueueAnswer(MsgAnswer::Yes);
    doc.AddIedFile(path);
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"relay.cid", "relay.cid@Bay 2"}));
}

TEST_F(DeviceOperationsTest, AddGroupAsksTheProjectTree)
{
    doc.AddGroup();
    EXPECT_EQ(views.Count("group"), 1);
}

// Three configured IEDs A, B, C with tags in all three lists and rows in the database.
class DeleteIedTest : public DeviceOperationsTest {
protected:
    void SetUp() override
    {
        DeviceOperationsTest::SetUp();
        // Every deletion test needs the sqlite3 tool, both to read rows back and to alter the
        // schema.
        if (!HaveTool("sqlite3"))
            ORVANTA_SKIP() << "sqlite3 not installed";
        doc.SetProjectPath(dir / "Plant.prj");
        db = dir / "Plant.db";
        ProjectDatabase database(db, ProjectDatabase::OpenMode::Create);
        ASSERT_TRUE(database.CreateMappingTables().empty());

        const std::vector<std::string> names = {"A", "B", "C"};
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& n = names[i];
            CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[i];
            slot.state = SlotState::Configured;
            slot.sclIedName = n;
            slot.deviceName = n;
            slot.manufacturer = "Maker " + n;
            slot.group = "G" + n;
            slot.inGroup = true;
            slot.ipAddress = "10.0.0." + std::to_string(i + 1);
            slot.mmsPing = "7";
            slot.apTitle = "1 3 9999 " + n;
            slot.aeQualifier = "12";
            slot.psel = slot.ssel = slot.tsel = "0001";
            slot.iscanDly = "500";
            slot.comment = "bay " + n;
            slot.mappedRows = {{n + "LD0/MMXU1$MX$TotW", n + "_TotW", "FLOAT32", "R"},
                               {n + "LD0/CSWI1$CO$Pos", n + "_Pos", "BOOLEAN", "W"},
                               {n + "LD0/LPHD1$DC$Name", n + "_Name", "VisString255", "R"}};
            slot.mappedItems[n + "LD0/MMXU1$MX$TotW"] = std::make_unique<MappedItem>();
            // Registers a control type keyed by the IED's own path prefix, so the deletion test
            // can check that only B's entry goes.
            doc.SetControlType(n + "LD0/CSWI1|Pos", 2, n);

            CMainDoc::CTQVSortingList in, out, msg;
            in.Add(Tag(slot.mappedRows[0]));
            out.Add(Tag(slot.mappedRows[1]));
            msg.Add(Tag(slot.mappedRows[2]));
            doc.Class1Inputs().AssignTags(in, CMainDoc::CTQVTagsList::kInputCapacity, 0);
            doc.Class1Outputs().AssignTags(out, CMainDoc::CTQVTagsList::kOutputCapacity, 0);
            doc.Class3Msgs().AssignTags(msg, CMainDoc::CTQVTagsList::kMessageCapacity, 0);

            for (const char* table : {"TAGs", "REPORTS", "GOOSE", "LDNAME"})
                ASSERT_TRUE(database.Execute(std::string("INSERT INTO ") + table + " (IEDName) VALUES (?1)", {n}));
        }
        // Numbers the three message tags in order before the tests compare them.
        doc.Class3Msgs().Renumber();
        // Clears the flag that setup raised, so the tests can see whether a deletion marks the
        // project modified.
        doc.SetModified(false);
    }

    static CMainDoc::_TAGS Tag(const CMainDoc::Row& row)
    {
        CMainDoc::_TAGS tag;
        tag.iecPath = row[0];
        tag.tagName = row[1];
        tag.dataType = row[2];
        tag.access = row[3];
        return tag;
    }

    // group_concat joins the IED names of every row in the table with commas, and the tool's
    // output ends in a newline, e.g. "A,B,C\n".
    std::string Rows(const std::string& table)
    {
        std::string out;
        RunTool({"sqlite3", db, "SELECT group_concat(IEDName) FROM " + table + ";"}, &out);
        return out;
    }

    std::string Layout(const CMainDoc::CTQVTagsList& list)
    {
        std::string out;
        for (const auto& tag : list.Tags())
            out += tag->tagName + "@" + std::to_string(tag->startOffset) + " ";
        return out;
    }

    std::string db;
};

TEST_F(DeleteIedTest, DeletingTheSecondIedMovesTheThirdUpWithEverything)
{
    // Setting Warnings to 0 in the profile makes the deletion proceed without a confirmation
    // prompt.
    AppProfile().WriteInt(OrvantaProfile::kProps, OrvantaProfile::kWarnings, 0);
    // Slot ids start at 1066 for the first slot, so 1067 selects B in the second slot.
    views.currentId = 1067;
    doc.DeleteDevice(DeviceKind::Ied);

    EXPECT_TRUE(ui->Messages().empty()) << "Warnings = 0 asks nothing";
    for (const char* table : {"TAGs", "REPORTS", "GOOSE", "LDNAME"})
        EXPECT_EQ(Rows(table), "A,C\n") << table;

    const CMainDoc::_IED_DEVICE& first = *doc.m_iedSlots[0];
    const CMainDoc::_IED_DEVICE& moved = *doc.m_iedSlots[1];
    const CMainDoc::_IED_DEVICE& freed = *doc.m_iedSlots[2];
    EXPECT_EQ(first.sclIedName, "A");
    EXPECT_EQ(first.controlId, 1066);
    // The slot's contents move up, but its control id stays tied to its position.
    EXPECT_EQ(moved.state, SlotState::Configured);
    EXPECT_EQ(moved.controlId, 1067);
    EXPECT_EQ(moved.sclIedName, "C");
    EXPECT_EQ(moved.deviceName, "C");
    EXPECT_EQ(moved.manufacturer, "Maker C");
    EXPECT_EQ(moved.group, "GC");
    EXPECT_EQ(moved.ipAddress, "10.0.0.3");
    EXPECT_EQ(moved.apTitle, "1 3 9999 C");
    EXPECT_EQ(moved.comment, "bay C");
    EXPECT_EQ(moved.mappedRows.size(), 3u);
    EXPECT_EQ(moved.mappedItems.count("CLD0/MMXU1$MX$TotW"), 1u);

    // The freed slot is a new document's slot again.
    const CMainDoc::_IED_DEVICE fresh;
    EXPECT_EQ(freed.state, SlotState::Free);
    EXPECT_EQ(freed.controlId, 1068);
    for (const auto& [field, value, expected] : std::vector<std::tuple<const char*, std::string, std::string>>{
             {"name", freed.sclIedName, ""}, {"manufacturer", freed.manufacturer, ""},
             {"group", freed.group, ""}, {"device name", freed.deviceName, ""},
             {"IP", freed.ipAddress, fresh.ipAddress}, {"IscanDly", freed.iscanDly, "1000"},
             {"MMS ping", freed.mmsPing, ""}, {"AP title", freed.apTitle, ""},
             {"AE qualifier", freed.aeQualifier, ""}, {"PSEL", freed.psel, ""},
             {"SSEL", freed.ssel, ""}, {"TSEL", freed.tsel, ""}, {"comment", freed.comment, ""}})
        EXPECT_EQ(value, expected) << field;
    EXPECT_FALSE(freed.inGroup);
    EXPECT_TRUE(freed.mappedRows.empty());
    EXPECT_TRUE(freed.mappedItems.empty());
    // One button entry per slot; only the two slots still configured stay shown.
    EXPECT_EQ(views.buttonShown.size(), doc.m_iedSlots.size());
    EXPECT_TRUE(views.buttonShown.at(1066));
    EXPECT_TRUE(views.buttonShown.at(1067));
    EXPECT_FALSE(views.buttonShown.at(1068));

    // Tags: B's gone from every list, the rest packed again and the messages numbered 1..n.
    EXPECT_EQ(Layout(doc.Class1Inputs()), "A_TotW@0 C_TotW@4 ");
    EXPECT_EQ(Layout(doc.Class1Outputs()), "A_Pos@0 C_Pos@1 ");
    EXPECT_EQ(Layout(doc.Class3Msgs()), "A_Name@1 C_Name@2 ");
    EXPECT_EQ(doc.Class1Inputs().ConnectionSizes()[0], 8);
    EXPECT_EQ(doc.Class1Outputs().ConnectionSizes()[0], 2);

    EXPECT_EQ(doc.ControlTypes().count("BLD0/CSWI1|Pos"), 0u);
    EXPECT_EQ(doc.ControlTypes().count("CLD0/CSWI1|Pos"), 1u);
    EXPECT_EQ(doc.CountDevices(DeviceKind::Ied), 2);
    EXPECT_EQ(views.Count("deleted"), 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DeleteIedTest, WarningsAskBeforeDeleting)
{
    // Without a Warnings setting the profile asks first. Answering No must leave the slots, the
    // rows and the modified flag as they were.
    views.currentId = 1066;
    ui->QueueAnswer(MsgAnswer::No);
    doc.DeleteDevice(DeviceKind::Ied);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{DeviceOperations::kDeleteIed});
    EXPECT_EQ(ui->Records()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(doc.CountDevices(DeviceKind::Ied), 3);
    EXPECT_EQ(Rows("TAGs"), "A,B,C\n");
    EXPECT_FALSE(doc.IsModified());

    ui->QueueAnswer(MsgAnswer::Yes);
    doc.DeleteDevice(DeviceKind::Ied);
    EXPECT_EQ(doc.CountDevices(DeviceKind::Ied), 2);
    // Deleting the first slot moves B to the front.
    EXPECT_EQ(doc.m_iedSlots[0]->sclIedName, "B");
    EXPECT_EQ(Rows("GOOSE"), "B,C\n");
}

TEST_F(DeleteIedTest, UnsavedProjectTouchesNoDatabase)
{
    // First with no project path, then with a path whose database does not exist. Neither deletion
    // may create a database or touch Plant.db.
    for (const std::string& projectPath : {std::string(), dir / "Unsaved.prj"}) {
        doc.SetProjectPath(projectPath);
        views.currentId = 1066;
        doc.DeleteIedDevice();
        EXPECT_FALSE(FileExists(dir / "Unsaved.db"));
    }
    // The two deletions at 1066 removed A and then B.
    EXPECT_EQ(doc.CountDevices(DeviceKind::Ied), 1);
    EXPECT_EQ(Rows("TAGs"), "A,B,C\n");
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(DeleteIedTest, FailedDatabaseDeletionIsRolledBackAndReported)
{
    // The trigger makes the GOOSE deletion fail. Because TAGs and REPORTS still hold B afterwards,
    // the deletions of all the tables run as one transaction that is rolled back.
    ASSERT_EQ(RunTool({"sqlite3", db,
                       "CREATE TRIGGER keep BEFORE DELETE ON GOOSE BEGIN SELECT RAISE(ABORT, 'kept'); END;"}),
              0);
    views.currentId = 1067;
    doc.DeleteIedDevice();
    EXPECT_EQ(Rows("TAGs"), "A,B,C\n");
    EXPECT_EQ(Rows("REPORTS"), "A,B,C\n");
    ASSERT_EQ(ui->Messages().size(), 1u);
    // The reported message carries the trigger's error text.
    EXPECT_NE(ui->Messages()[0].find("kept"), std::string::npos) << ui->Messages()[0];
    // The IED leaves the project all the same.
    EXPECT_EQ(doc.m_iedSlots[1]->sclIedName, "C");
}

TEST_F(DeleteIedTest, DatabaseWithoutMappingTablesIsLeftAlone)
{
    // Replaces the mapping database with one that has no mapping tables. The deletion must go
    // ahead silently.
    RemoveFile(db);
    ASSERT_EQ(RunTool({"sqlite3", db, "CREATE TABLE Security (name TEXT);"}), 0);
    views.currentId = 1068;
    doc.DeleteIedDevice();
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(doc.CountDevices(DeviceKind::Ied), 2);
}

TEST_F(DeleteIedTest, NoCurrentButtonDeletesNothing)
{
    views.currentId = 1070;  // a free slot
    doc.DeleteIedDevice();
    EXPECT_EQ(doc.CountDevices(DeviceKind::Ied), 3);
    EXPECT_EQ(Rows("LDNAME"), "A,B,C\n");
    // No tag is removed when no slot is current.
    EXPECT_EQ(doc.Class1Inputs().GetCount(), 3);
}

}  // namespace
