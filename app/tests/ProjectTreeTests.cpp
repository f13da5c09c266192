/*
 * Tests the project tree of IEC 61850 configuration files. It covers the rules for group names,
 * for IED types per file and per group, and for numbering new groups, then the renaming of groups
 * in the mapping database, then the tree core driven through a real document. The fixture connects
 * a CMainDoc to a CFileViewCore through TreeViews, so document calls such as AddIedFile reach the
 * tree. A scripted UI records every message box and supplies queued answers and file choices.
 * Small generated SCL files are written into a temporary directory and added under the selected
 * tree item, and the tests then check tree items, document records, slots and database rows.
 */
#include "CFileViewCore.h"
#include "CMainDoc.h"
#include "FileHelpers.h"
#include "MappingTables.h"
#include "ProjectDatabase.h"
#include "ProjectTreeRules.h"
#include "TestSupport.h"
#include "TreeViews.h"

#include <gtest/gtest.h>

namespace {

// Builds a connected access point whose IED varies only by name and type, the two values the
// type-rule cases compare; the addresses are the same for every call.
CConnectedAP Ap(const std::string& name, const std::string& type)
{
    return CConnectedAP(CIED(name, "Maker", type, ""), "10.0.0.1", "255.255.255.0", "10.0.0.254", "", "", "", "",
                        "", {});
}

// An SCL file whose IEDs (name, type) each have a server and a ConnectedAP of their own.
std::string SclWithIeds(const std::vector<std::pair<std::string, std::string>>& ieds)
{
    std::string text = "<?xml version=\"1.0\"?>\n<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\">\n"
                       "<Communication><SubNetwork name=\"S1\">\n";
    int host = 10;
    for (const auto& [name, type] : ieds)
        text += "<ConnectedAP iedName=\"" + name + "\" apName=\"P1\"><Address>"
                "<P type=\"IP\">192.168.0." + std::to_string(host++) + "</P>"
                "<P type=\"IP-SUBNET\">255.255.255.0</P><P type=\"IP-GATEWAY\">192.168.0.1</P>"
                "</Address></ConnectedAP>\n";
    text += "</SubNetwork></Communication>\n";
    for (const auto& [name, type] : ieds)
        text += "<IED name=\"" + name + "\" type=\"" + type + "\" manufacturer=\"Maker\">"
                "<AccessPoint name=\"P1\"><Server><Authentication/><LDevice inst=\"LD0\"/></Server></AccessPoint></IED>\n";
    return text + "</SCL>\n";
}

// One new project whose document reports to a tree core through TreeViews. Members are built in
// declaration order, so doc exists before tree takes it by reference.
class ProjectTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // NewProject runs before the views are attached; Clear then drops any message recorded
        // during setup, so each test sees only its own.
        doc.NewProject();
        views.tree = &tree;
        doc.SetViews(&views);
        ui->Clear();
    }
    // Detaches the views before the members are destroyed, because views is declared last and goes
    // first, and the document must not keep a pointer to it.
    void TearDown() override { doc.SetViews(nullptr); }

    // Texts of an item's direct children in tree order; the id must exist, since the result of
    // Find is dereferenced.
    std::vector<std::string> ChildTexts(int id) const
    {
        std::vector<std::string> texts;
        for (int child : tree.Find(id)->children)
            texts.push_back(tree.Find(child)->text);
        return texts;
    }
    // AddIedFile places the new file under the selected tree item, so the target is selected
    // first. Returns the file item's id, or 0 when the file was refused and no item shows its
    // path.
    int AddFile(const std::string& name, const std::vector<std::pair<std::string, std::string>>& ieds, int under)
    {
        tree.Select(under);
        const std::string path = dir.Write(name, SclWithIeds(ieds));
        doc.AddIedFile(path);
        return tree.FindByText(path);
    }
    // Marks the first free IED slot as configured for the named IED; does nothing when no slot is
    // free.
    void PlaceIed(const std::string& name)
    {
        for (auto& slot : doc.m_iedSlots)
            if (slot->state == SlotState::Free) {
                slot->state = SlotState::Configured;
                slot->deviceName = slot->sclIedName = name;
                return;
            }
    }

    TempDir dir;
    ScopedScriptedUi ui;
    ScopedMemoryProfile profile;
    CMainDoc doc;
    CFileViewCore tree{doc};
    TreeViews views;
};

}  // namespace

// An empty refusal means the name is accepted. Existing names clash regardless of letter case, a
// non-ASCII byte counts as a special character, and a lone underscore is refused for its leading
// underscore.
TEST(ProjectTreeRules, GroupNameRefusals)
{
    const std::vector<std::string> groups = {"Group_1", "Feeders"};
    const std::pair<const char*, const char*> cases[] = {
        {"feeders", TreeTexts::kNameExists},   {"GROUP_1", TreeTexts::kNameExists},
        {"", TreeTexts::kNameEmpty},           {"_Bay", TreeTexts::kNameUnderscore},
        {"1Bay", TreeTexts::kNameDigit},       {"Bay 1", TreeTexts::kNameSpace},
        {"Bay-1", TreeTexts::kNameSpecial},    {"Bay\xC3\xA9", TreeTexts::kNameSpecial},
        {"Bay%", TreeTexts::kNameSpecial},     {"Bay_1", ""},
        {"B", ""},                             {"_", TreeTexts::kNameUnderscore},
    };
    for (const auto& [name, refusal] : cases)
        EXPECT_STREQ(GroupNameRefusal(name, groups), refusal) << name;
}

// Per these cases only the first access point of each IED is compared, and the RIO600 type is
// passed over only as the last access point: placed first, as in the last case, the file still
// mismatches.
TEST(ProjectTreeRules, TypeRules)
{
    const CConnectedAP a1 = Ap("A", "Relay"), a2 = Ap("A", "Meter"), b = Ap("B", "Relay"), c = Ap("C", "Meter"),
                       rio = Ap("R", "RIO600");
    struct Case {
        std::vector<const CConnectedAP*> file;
        bool mismatch;
    };
    const Case files[] = {
        {{}, false},
        {{&a1, &b}, false},
        {{&a1, &c}, true},
        {{&a1, &a2, &b}, false},   // the second access point of an IED does not count
        {{&a1, &c, &rio}, false},  // the last access point is of the exempt type
        {{&rio, &a1}, true},
    };
    for (size_t i = 0; i < std::size(files); ++i)
        EXPECT_EQ(FileTypesMismatch(files[i].file), files[i].mismatch) << i;

    // The check list holds B, a relay in G1, and C, a meter with no group. A relay fits G1 and a
    // meter does not, RIO600 fits anywhere, G2 has no members to clash with, and with the empty
    // group name the relay is compared against C's meter.
    const std::vector<SCD_IED> checks = {{"f.scd", "B", &b, true, "G1"}, {"g.scd", "C", &c, false, ""}};
    EXPECT_FALSE(GroupTypeMismatch({&a1}, checks, "G1"));
    EXPECT_TRUE(GroupTypeMismatch({&c}, checks, "G1"));
    EXPECT_FALSE(GroupTypeMismatch({&rio}, checks, "G1"));
    EXPECT_FALSE(GroupTypeMismatch({&c}, checks, "G2"));
    EXPECT_TRUE(GroupTypeMismatch({&a1}, checks, ""));
}

TEST(ProjectTreeRules, NewGroupNamesAndTheLimit)
{
    // newProject goes in true and is cleared by the first name handed out.
    GroupNaming naming;
    bool newProject = true;
    EXPECT_EQ(naming.AddGroupName(false, newProject), "Group_1");
    EXPECT_FALSE(newProject);
    EXPECT_EQ(naming.AddGroupName(false, newProject), "Group_2");
    EXPECT_EQ(naming.AddGroupName(false, newProject), "Group_3");
    naming.RemoveGroupName("Group_1");
    // Numbering continues past the last name given rather than filling the gap left by Group_1.
    EXPECT_EQ(naming.AddGroupName(false, newProject), "Group_4");  // Group_2 and Group_3 are there
    // Twenty names are the limit: the next add returns an empty name and leaves the list at 20.
    while (naming.groupNames.size() < 20)
        EXPECT_FALSE(naming.AddGroupName(false, newProject).empty());
    EXPECT_EQ(naming.AddGroupName(false, newProject), "");
    EXPECT_EQ(naming.groupNames.size(), 20u);

    // A loaded project with mappings counts on from its loaded groups.
    GroupNaming loaded;
    // With mappings present the count goes on from the loaded groups: two loaded names give
    // Group_3 next, and new names are appended after the loaded ones in their loaded order.
    loaded.loadedGroupNames = loaded.groupNames = {"Group_2", "Group_1"};
    newProject = true;
    EXPECT_EQ(loaded.AddGroupName(true, newProject), "Group_3");
    EXPECT_EQ(loaded.AddGroupName(true, newProject), "Group_4");
    EXPECT_EQ(loaded.groupNames, (std::vector<std::string>{"Group_2", "Group_1", "Group_3", "Group_4"}));
}

// Seeds every group table with names that differ from A1 only by a suffix, a prefix, letter case
// or a wildcard character, plus an empty name; only exact matches may change.
TEST(MappingTables, RenameGroupMatchesTheOldNameExactlyInAllFourTables)
{
    ASSERT_TRUE(HaveTool("sqlite3"));
    TempDir dir;
    ScopedScriptedUi ui;
    const std::string path = dir / "North.db";
    {
        ProjectDatabase db(path, ProjectDatabase::OpenMode::Create);
        ASSERT_TRUE(db.CreateMappingTables().empty());
        for (const char* table : MappingTables::kGroupTables)
            for (const char* group : {"A1", "A10", "XA1", "a1", "A_", ""})
                ASSERT_TRUE(db.Execute(std::string("INSERT INTO ") + table + " (groupName, IEDName) VALUES (?1, 'R')",
                                       {std::string(group)}));
    }
    EXPECT_TRUE(MappingTables::RenameGroup(path, "A1", "B"));
    // "_" is no wildcard either.
    EXPECT_TRUE(MappingTables::RenameGroup(path, "A_", "C"));
    for (const char* table : MappingTables::kGroupTables) {
        std::string out;
        ASSERT_EQ(RunTool({"sqlite3", path, std::string("SELECT groupName FROM ") + table + " ORDER BY rowid"}, &out), 0);
        // Rows come back in insert order: A1 became B, A_ became C, and the final empty line is
        // the empty group name, which stays untouched.
        EXPECT_EQ(out, "B\nA10\nXA1\na1\nC\n\n") << table;
    }
    EXPECT_TRUE(ui->Messages().empty());

    // A failing table rolls every table back, with a message.
    ASSERT_EQ(RunTool({"sqlite3", path,
                       "CREATE TRIGGER refuse BEFORE UPDATE ON GOOSE BEGIN SELECT RAISE(ABORT, 'refused'); END"}),
              0);
    // The trigger aborts any update of GOOSE. TAGs still holding its one B row shows the rename is
    // undone across all tables, and the SQLite error text reaches the user's message.
    EXPECT_FALSE(MappingTables::RenameGroup(path, "B", "D"));
    std::string out;
    ASSERT_EQ(RunTool({"sqlite3", path, "SELECT count(*) FROM TAGs WHERE groupName = 'B'"}, &out), 0);
    EXPECT_EQ(out, "1\n");
    EXPECT_NE(ui->LastMessage().find("refused"), std::string::npos) << ui->LastMessage();

    // No database (a project without mappings yet), or one without the tables: nothing to do.
    EXPECT_TRUE(MappingTables::RenameGroup(dir / "none.db", "A", "B"));
    ASSERT_EQ(RunTool({"sqlite3", dir / "empty.db", "CREATE TABLE other (x)"}), 0);
    EXPECT_TRUE(MappingTables::RenameGroup(dir / "empty.db", "A", "B"));
}

// The fixed items exist right after NewProject, before any file is added.
TEST_F(ProjectTree, FixedItems)
{
    EXPECT_EQ(tree.Find(tree.RootItem())->text, "Devices & Configurations");
    EXPECT_TRUE(tree.Find(tree.RootItem())->bold);
    EXPECT_EQ(ChildTexts(tree.RootItem()),
              (std::vector<std::string>{"ControlLogix 5580 Controllers", "IEC 61850 Configurations"}));
    EXPECT_EQ(tree.Find(tree.ControllerModelItem())->text, "1756-L85E");
    EXPECT_EQ(tree.Find(tree.ControllerModelItem())->image, CFileViewCore::kControllerImage);
}

TEST_F(ProjectTree, AMultiIedFileListsItsIedsUnderItsFileItem)
{
    const std::string scl = SharedDir("scl");
    // Skips rather than fails when the shared sample files are absent.
    if (scl.empty())
        ORVANTA_SKIP() << "no shared SCL files";
    const std::string path = scl + "/open-scd--gsecontrol.scd";
    // The file with mixed type attributes is refused with the warning.
    std::string text = ReadFileText(path);
    const size_t at = text.find("name=\"IED2\" type=\"DummyIED\"");
    ASSERT_NE(at, std::string::npos);
    // 27 is the length of the searched text, so only IED2's type attribute is swapped, giving the
    // file two IED types.
    text.replace(at, 27, "name=\"IED2\" type=\"OtherIED\"");
    const std::string mixed = dir.Write("mixed.scd", text);
    tree.Select(tree.IecItem());
    // Refused outright: one warning, no tree item, and neither the record list nor the added-name
    // list grows.
    doc.AddIedFile(mixed);
    ASSERT_EQ(ui->Records().size(), 1u);
    EXPECT_EQ(ui->Records()[0].text, TreeTexts::kFileMismatch);
    EXPECT_EQ(ui->Records()[0].caption, "KVX38D-61850Z Configuration Manager");
    EXPECT_EQ(ui->Records()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(tree.FindByText(mixed), 0);
    EXPECT_TRUE(doc.m_icdFiles.empty());
    EXPECT_TRUE(doc.m_addedIedFileNames.empty());

    ui->Clear();
    doc.AddIedFile(path);
    EXPECT_TRUE(ui->Messages().empty()) << testing::PrintToString(ui->Messages());
    ASSERT_EQ(ChildTexts(tree.IecItem()), std::vector<std::string>{path});
    const int file = tree.FindByText(path);
    EXPECT_EQ(tree.Find(file)->image, CFileViewCore::kFileImage);
    // Each IED gets its own item under the file item, and its record keeps the file path and the
    // IP read from the file's ConnectedAP.
    EXPECT_EQ(ChildTexts(file), (std::vector<std::string>{"IED1", "IED2", "IED3"}));
    const CFileViewCore::Item* ied2 = tree.Find(tree.FindByText("IED2"));
    EXPECT_EQ(ied2->image, CFileViewCore::kIedImage);
    ASSERT_TRUE(ied2->record && ied2->record->accessPoint);
    EXPECT_EQ(ied2->record->sclFilePath, path);
    EXPECT_EQ(ied2->record->accessPoint->ip, "192.168.0.112");
    // One type-check entry per IED but one record and one added name per file; the added name is
    // the bare file name without its directory.
    EXPECT_EQ(tree.TypeCheckList().size(), 3u);
    EXPECT_EQ(doc.m_icdFiles.size(), 1u);
    EXPECT_EQ(doc.m_addedIedFileNames, std::vector<std::string>{"open-scd--gsecontrol.scd"});
}

TEST_F(ProjectTree, GroupsKeepOneTypeAndTheRebuildGathersTheirFiles)
{
    // Two adds in a new project give Group_1 and Group_2; a.scd and c.scd then make Group_1 a
    // relay group and b.scd makes Group_2 a meter group.
    tree.AddGroup();
    tree.AddGroup();
    const int g1 = tree.FindByText("Group_1"), g2 = tree.FindByText("Group_2");
    ASSERT_NE(g1, 0);
    const int f1 = AddFile("a.scd", {{"A1", "Relay"}}, g1);
    AddFile("b.scd", {{"B1", "Meter"}}, g2);
    AddFile("c.scd", {{"C1", "Relay"}, {"C2", "RIO600"}}, g1);
    EXPECT_TRUE(ui->Messages().empty()) << testing::PrintToString(ui->Messages());
    // A meter does not join the relays of Group_1; a RIO600 joins any group.
    EXPECT_EQ(AddFile("d.scd", {{"D1", "Meter"}}, g1), 0);
    EXPECT_EQ(ui->LastMessage(), TreeTexts::kTypeMismatch);
    EXPECT_NE(AddFile("e.scd", {{"E1", "RIO600"}}, g1), 0);
    // A file item or an IED item is no place for a file.
    EXPECT_EQ(AddFile("f.scd", {{"F1", "Relay"}}, f1), 0);
    EXPECT_EQ(ui->LastMessage(), TreeTexts::kNoPlaceForFile);
    // A refusal sets the document's refused flag. The four records are a, b, c and e in add order,
    // so index 2 is c.scd.
    EXPECT_TRUE(doc.m_bIedImportRefused);
    EXPECT_EQ(doc.m_icdFiles.size(), 4u);
    EXPECT_EQ(doc.m_icdFiles[2]->group, "Group_1");

    // With b.scd deleted, the rebuild keeps the group order, lists Group_1's files in add order,
    // and still shows b.scd with the missing-file image and no IED children.
    RemoveFile(dir / "b.scd");
    tree.RefreshTree();
    EXPECT_EQ(ChildTexts(tree.IecItem()), (std::vector<std::string>{"Group_1", "Group_2"}));
    const int group1 = tree.FindByText("Group_1");
    EXPECT_EQ(ChildTexts(group1), (std::vector<std::string>{dir / "a.scd", dir / "c.scd", dir / "e.scd"}));
    const int missing = tree.FindByText(dir / "b.scd");
    EXPECT_EQ(tree.Find(missing)->image, CFileViewCore::kMissingFileImage);
    EXPECT_TRUE(tree.Find(missing)->children.empty());
    EXPECT_EQ(tree.Groups().groupNames, (std::vector<std::string>{"Group_1", "Group_2"}));
    // The context menu follows the item's kind; IED items get none.
    EXPECT_EQ(tree.ContextMenuFor(missing), CFileViewCore::Menu::MissingFile);
    EXPECT_EQ(tree.ContextMenuFor(tree.FindByText(dir / "a.scd")), CFileViewCore::Menu::File);
    EXPECT_EQ(tree.ContextMenuFor(group1), CFileViewCore::Menu::Group);
    EXPECT_EQ(tree.ContextMenuFor(tree.IecItem()), CFileViewCore::Menu::Configurations);
    EXPECT_EQ(tree.ContextMenuFor(tree.FindByText("A1")), CFileViewCore::Menu::None);
    // Rebuilds do not pile up type-check records or access points.
    const size_t checks = tree.TypeCheckList().size();
    const size_t accessPoints = tree.AccessPointCount();
    tree.RefreshTree();
    tree.RefreshTree();
    EXPECT_EQ(tree.TypeCheckList().size(), checks);
    EXPECT_LE(tree.AccessPointCount(), accessPoints + 4);  // the records keep the first reading
    // Clearing both the file items and the type-check list releases every access point.
    tree.ClearIedFiles();
    tree.ClearTypeCheckList();
    EXPECT_EQ(tree.AccessPointCount(), 0u);
}

TEST_F(ProjectTree, RenameOfAGroupReachesRecordsSlotsAndDatabase)
{
    // With the project path set, the mapping database North.db beside it is the one the rename
    // edits; the Group_10 row checks that only whole names match.
    doc.SetProjectPath(dir / "North.prj");
    {
        ProjectDatabase db(dir / "North.db", ProjectDatabase::OpenMode::Create);
        ASSERT_TRUE(db.CreateMappingTables().empty());
        for (const char* group : {"Group_1", "Group_10"})
            ASSERT_TRUE(db.Execute("INSERT INTO TAGs (groupName, IEDName) VALUES (?1, 'A1')", {std::string(group)}));
    }
    tree.AddGroup();
    const int group = tree.FindByText("Group_1");
    AddFile("a.scd", {{"A1", "Relay"}}, group);
    // The placed slot records the group too, so the rename must reach it.
    PlaceIed("A1");
    doc.m_iedSlots[0]->group = "Group_1";
    ui->Clear();

    tree.Select(tree.FindByText("A1"));
    // Only group items can be renamed: not the selected IED, nor the configurations branch, nor an
    // IED label.
    EXPECT_FALSE(tree.CanRename());
    EXPECT_FALSE(tree.BeginLabelEdit(tree.IecItem()));
    EXPECT_FALSE(tree.BeginLabelEdit(tree.FindByText("A1")));
    tree.Select(group);
    ASSERT_TRUE(tree.CanRename());
    ASSERT_TRUE(tree.BeginLabelEdit(group));
    // A nullopt label means the edit was cancelled, and a refused name shows its refusal text;
    // neither renames.
    EXPECT_FALSE(tree.EndLabelEdit(group, std::nullopt));
    EXPECT_FALSE(tree.EndLabelEdit(group, std::string("1st")));
    EXPECT_EQ(ui->LastMessage(), TreeTexts::kNameDigit);
    // The rename asks first; Cancel leaves the old label.
    ui->QueueAnswer(MsgAnswer::Cancel);
    EXPECT_FALSE(tree.EndLabelEdit(group, std::string("Bay")));
    EXPECT_EQ(tree.Find(group)->text, "Group_1");

    // Ok renames the tree item, every record and slot of the group, the naming list and the drag
    // state. It updates only the exact Group_1 row in the database and saves the project, which is
    // then no longer modified.
    ui->QueueAnswer(MsgAnswer::Ok);
    EXPECT_TRUE(tree.EndLabelEdit(group, std::string("Bay")));
    EXPECT_EQ(ui->Records().back().text, TreeTexts::kRenameQuestion);
    EXPECT_EQ(ui->Records().back().buttons, MsgButtons::OkCancel);
    EXPECT_EQ(tree.Find(group)->text, "Bay");
    EXPECT_EQ(doc.m_icdFiles[0]->group, "Bay");
    EXPECT_EQ(doc.m_iedSlots[0]->group, "Bay");
    EXPECT_EQ(tree.Groups().groupNames, std::vector<std::string>{"Bay"});
    EXPECT_EQ(tree.Click(tree.FindByText("A1")).group, "Bay");
    std::string out;
    ASSERT_EQ(RunTool({"sqlite3", dir / "North.db", "SELECT groupName FROM TAGs ORDER BY rowid"}, &out), 0);
    EXPECT_EQ(out, "Bay\nGroup_10\n");
    EXPECT_TRUE(FileExists(dir / "North.prj"));
    EXPECT_FALSE(doc.IsModified());
    // The type rule goes with the new name.
    EXPECT_EQ(AddFile("m.scd", {{"M1", "Meter"}}, group), 0);
    EXPECT_EQ(ui->LastMessage(), TreeTexts::kTypeMismatch);
}

TEST_F(ProjectTree, RemoveIsRefusedWhileAnIedOfTheSelectionIsPlaced)
{
    tree.AddGroup();
    const int group = tree.FindByText("Group_1");
    AddFile("a.scd", {{"A1", "Relay"}}, group);
    const int b = AddFile("b.scd", {{"B1", "Relay"}, {"B2", "Relay"}}, group);
    // B2 is placed, so removal is refused for its file, for its group and for the whole
    // configurations branch.
    PlaceIed("B2");
    tree.Select(b);
    EXPECT_FALSE(tree.CanRemove());
    tree.Select(group);
    EXPECT_FALSE(tree.CanRemove());  // B2 is neither the first IED nor of the first file
    tree.Select(tree.IecItem());
    EXPECT_FALSE(tree.CanRemove());

    // Freeing the slot lifts the refusal. Removing b.scd drops its added name and both of its
    // type-check entries, leaving only A1's.
    doc.m_iedSlots[0]->state = SlotState::Free;
    tree.Select(b);
    ASSERT_TRUE(tree.CanRemove());
    tree.Remove();
    EXPECT_EQ(tree.FindByText(dir / "b.scd"), 0);
    EXPECT_EQ(doc.m_addedIedFileNames, std::vector<std::string>{"a.scd"});
    EXPECT_EQ(tree.TypeCheckList().size(), 1u);

    // Removing the group lets its files be added again.
    tree.Select(group);
    // Removing the group clears its files, names and checks, so a.scd is no longer a duplicate and
    // can be added again under the branch.
    tree.Remove();
    EXPECT_TRUE(tree.Find(tree.IecItem())->children.empty());
    EXPECT_TRUE(doc.m_icdFiles.empty());
    EXPECT_TRUE(doc.m_addedIedFileNames.empty());
    EXPECT_TRUE(tree.Groups().groupNames.empty());
    EXPECT_TRUE(tree.TypeCheckList().empty());
    EXPECT_NE(AddFile("a.scd", {{"A1", "Relay"}}, tree.IecItem()), 0);
}

TEST_F(ProjectTree, ClicksTellWhatADragPlaces)
{
    tree.AddGroup();
    // The first IED's name looks like the controllers branch label, yet its kind below is Ied: the
    // kind follows where an item sits, not its text.
    AddFile("a.scd", {{"ControlLogixRelay", "Relay"}}, tree.FindByText("Group_1"));
    AddFile("b.scd", {{"Free", "Relay"}}, tree.IecItem());
    using enum DeviceKind;
    const std::pair<std::string, DeviceKind> kinds[] = {
        {"Devices & Configurations", None}, {"ControlLogix 5580 Controllers", ControlLogix}, {"1756-L85E", L85E},
        {"IEC 61850 Configurations", None}, {"Group_1", None}, {dir / "a.scd", None}, {"ControlLogixRelay", Ied},
        {"Free", Ied}};
    for (const auto& [text, kind] : kinds)
        EXPECT_EQ(tree.Click(tree.FindByText(text)).kind, kind) << text;
    // The drag state of a grouped IED carries its group and file path; an IED directly under the
    // branch has an empty group.
    const CFileViewCore::DragState grouped = tree.Click(tree.FindByText("ControlLogixRelay"));
    EXPECT_TRUE(grouped.inGroup);
    EXPECT_EQ(grouped.group, "Group_1");
    EXPECT_EQ(grouped.sclFilePath, dir / "a.scd");
    const CFileViewCore::DragState free = tree.Click(tree.FindByText("Free"));
    EXPECT_FALSE(free.inGroup);
    EXPECT_EQ(free.group, "");
    // Groups carry no payload; the controller model item does, with its kind.
    EXPECT_FALSE(CFileViewCore::PayloadFor(tree.Click(tree.FindByText("Group_1"))));
    EXPECT_EQ(CFileViewCore::PayloadFor(tree.Click(tree.ControllerModelItem()))->kind, DeviceKind::L85E);

    // Dropped files: an SCL file (any letter case) is added, the project keeps its path.
    doc.SetProjectPath(dir / "North.prj");
    tree.Select(tree.IecItem());
    // A project file is not added as an IED file; the upper-case .SCD file is added, and the
    // project path stays as set.
    tree.FilesDropped({dir / "x.prj"});
    tree.FilesDropped({dir.Write("UP.SCD", SclWithIeds({{"Up1", "Relay"}}))});
    EXPECT_EQ(doc.m_icdFiles.back()->fileName, "UP.SCD");
    EXPECT_EQ(doc.GetProjectPath(), dir / "North.prj");
}

TEST_F(ProjectTree, EditPathMovesRecordsAndSlotsToTheChosenFile)
{
    // a.scd is added, placed, copied to a subdirectory under another name and deleted, so the
    // rebuild shows it as missing.
    AddFile("a.scd", {{"A1", "Relay"}}, tree.IecItem());
    PlaceIed("A1");
    doc.m_iedSlots[0]->sclFilePath = dir / "a.scd";
    const std::string moved = dir.Write("new/a2.scd", SclWithIeds({{"A1", "Relay"}}));
    RemoveFile(dir / "a.scd");
    tree.RefreshTree();
    // The queued file answers the chooser. The relocation updates the record's path and file name
    // and the slot's path, and the rebuilt tree lists A1 under the new path.
    ui->QueueFile(moved);
    EXPECT_EQ(tree.RelocateIedFile(dir / "a.scd"), moved);
    // The chooser is opened with the relocation filter.
    EXPECT_EQ(ui->Records().back().file.filter, TreeTexts::kRelocateFilter);
    EXPECT_EQ(doc.m_icdFiles[0]->path, moved);
    EXPECT_EQ(doc.m_icdFiles[0]->fileName, "a2.scd");
    EXPECT_EQ(doc.m_iedSlots[0]->sclFilePath, moved);
    EXPECT_EQ(ChildTexts(tree.FindByText(moved)), std::vector<std::string>{"A1"});
    // Cancelled: nothing moves, the tree is rebuilt all the same.
    ui->QueueFileCancel();
    EXPECT_EQ(tree.RelocateIedFile(moved), "");
    EXPECT_EQ(doc.m_icdFiles[0]->path, moved);
}
