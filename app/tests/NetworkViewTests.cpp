/*
 * Tests the network view: the layout of module, IED and controller buttons and the lines between
 * them, the rules for placing a dropped device in a document slot, the text form of drag payloads,
 * and the button actions that open GOOSE publishing and the mapping tool. The fixture gives each
 * test a new project wired to recording views, a scripted message UI and an in-memory profile, and
 * Drop places an IED built by AccessPoint. Work outside the view goes through NetworkViewHooks,
 * which tests set to record calls and ScopedHooks clears before and after each test.
 */
#include "CMainDoc.h"
#include "DeviceButtonActions.h"
#include "DeviceDragPayload.h"
#include "FileHelpers.h"
#include "NetworkViewHooks.h"
#include "NetworkViewLayout.h"
#include "OrvantaProfile.h"
#include "PlaceDroppedDevice.h"
#include "Profile.h"
#include "RecordingViews.h"
#include "ResourceImages.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Segment = NetworkViewLayout::Segment;

// Hooks set by a test and put back to none afterwards.
class ScopedHooks {
public:
    // Clearing on construction too means a test never sees hooks left by an earlier one.
    ScopedHooks() { GetNetworkViewHooks() = NetworkViewHooks(); }
    ~ScopedHooks() { GetNetworkViewHooks() = NetworkViewHooks(); }
    NetworkViewHooks* operator->() { return &GetNetworkViewHooks(); }
};

// A document whose open operation only records what it was asked to open.
class OpeningDoc : public CMainDoc {
public:
    std::vector<std::pair<std::string, bool>> opened;
    // Records the path and askForFolder instead of reading a file, so drop handling can be checked
    // without real projects.
    bool OpenProjectFile(const std::string& path, bool askForFolder) override
    {
        opened.emplace_back(path, askForFolder);
        return true;
    }
};

// Every field is fixed except the IED name, which also keys the single GSE entry for gcb01, so the
// group import hook can look it up.
CConnectedAP AccessPoint(const std::string& name)
{
    return CConnectedAP(CIED(name, "Maker", "Relay", "A relay"), "10.0.0.5", "255.255.0.0", "10.0.0.1", "1,3,9999,33",
                        "33", "0001", "0001", "0001",
                        GseAddressSnapshot(GseAddressMap{{name, {{"gcb01", "01-0C-CD-01-00-01"}}}}));
}

class NetworkViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // NewProject builds the slots from the profile, so a test that changes the maximum IED
        // count must call it again.
        doc.NewProject();
        doc.SetViews(&views);
    }

    // Places an IED as if it had been dropped; a non-empty group also sets inGroup. Returns the
    // control id of the slot taken, or -1 when refused.
    int Drop(const std::string& name, const std::string& group = std::string())
    {
        const CConnectedAP ap = AccessPoint(name);
        return PlaceDroppedDevice(doc, DeviceKind::Ied, group, !group.empty(), "/scl/" + name + ".cid", &ap);
    }

    ScopedScriptedUi ui;
    ScopedMemoryProfile profile;
    ScopedHooks hooks;
    RecordingViews views;
    // doc is declared last, so it is destroyed before the views it points to and before the UI,
    // profile and hooks.
    OpeningDoc doc;
};

}  // namespace

TEST(NetworkViewLayout, ButtonsStandAtTheirPlaces)
{
    EXPECT_EQ(NetworkViewLayout::ModuleButtonRect(), (CtlRect{60, 160, 160, 250}));
    // IED buttons step 60 pixels right per index and alternate between rows at y 260 and 350.
    // Controllers share those x positions with rows at 10 and 100. Index 39 gives 160 + 39 * 60 =
    // 2500.
    const struct {
        int index;
        CtlRect ied;
        CtlRect controller;
    } cases[] = {
        {0, {160, 260, 260, 350}, {160, 10, 260, 100}},
        {1, {220, 350, 320, 440}, {220, 100, 320, 190}},
        {2, {280, 260, 380, 350}, {280, 10, 380, 100}},
        {39, {2500, 350, 2600, 440}, {2500, 100, 2600, 190}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NetworkViewLayout::IedButtonRect(c.index), c.ied) << c.index;
        EXPECT_EQ(NetworkViewLayout::ControllerButtonRect(c.index), c.controller) << c.index;
    }
    // Control ids run on from 1066: IED 3 is 1066 + 3, and controller j after 40 IEDs is 1066 + 40
    // + j, so 1106 to 1115.
    EXPECT_EQ(NetworkViewLayout::IedControlId(3), 1069);
    EXPECT_EQ(NetworkViewLayout::ControllerControlId(40, 0), 1106);
    EXPECT_EQ(NetworkViewLayout::ControllerControlId(40, 9), 1115);
}

TEST(NetworkViewLayout, LinesRunFromTheModuleToEachButton)
{
    EXPECT_TRUE(NetworkViewLayout::ConnectionLines(0, 0).empty());
    // Three IEDs: along y 200 to x 330, drops to 280, 360, 280; one controller: up to 100.
    const std::vector<Segment> expected = {
        {{140, 200}, {210, 200}}, {{210, 200}, {210, 280}},
        {{210, 200}, {270, 200}}, {{270, 200}, {270, 360}},
        {{270, 200}, {330, 200}}, {{330, 200}, {330, 280}},
        {{140, 200}, {210, 200}}, {{210, 200}, {210, 100}},
    };
    EXPECT_EQ(NetworkViewLayout::ConnectionLines(3, 1), expected);
    // Controllers reuse the same trunk along y 200. The second one's vertical ends at 188, just
    // inside the bottom (190) of its lower-row button, and the third's ends at 100.
    const auto controllers = NetworkViewLayout::ConnectionLines(0, 3);
    ASSERT_EQ(controllers.size(), 6u);
    EXPECT_EQ(controllers[3], (Segment{{270, 200}, {270, 188}}));
    EXPECT_EQ(controllers[5], (Segment{{330, 200}, {330, 100}}));
}

namespace {
// Edges count as inside, so a line ending on a button's border reaches it.
bool Inside(const CtlPoint& point, const CtlRect& rect)
{
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}
}  // namespace

// For every count of IEDs the profile allows and up to three controllers: the lines form one
// tree of horizontal and vertical pieces from the module button, each button has exactly one
// line ending in it, buttons of a row never overlap, and the scroll area holds every button once
// there are ten or more (below ten the last button reaches past the width by up to 18 pixels).
TEST_F(NetworkViewTest, LayoutHoldsForEveryNumberOfDevices)
{
    const CtlRect module = NetworkViewLayout::ModuleButtonRect();
    // Devices are added one at a time up to the profile's maximum, so each count is checked on the
    // same growing document.
    for (int ieds = 0; ieds <= OrvantaProfile::MaxNoIec(); ++ieds) {
        if (ieds > 0) {
            ASSERT_GT(Drop("IED" + std::to_string(ieds)), 0) << ui->LastMessage();
        }
        ASSERT_EQ(doc.CountDevices(DeviceKind::Ied), ieds);
        const CtlSize scroll = NetworkViewLayout::ScrollSize(doc);
        for (int controllers = 0; controllers <= 3; ++controllers) {
            SCOPED_TRACE(std::to_string(ieds) + " IEDs, " + std::to_string(controllers) + " controllers");
            std::vector<CtlRect> buttons;
            for (int i = 0; i < ieds; ++i)
                buttons.push_back(NetworkViewLayout::IedButtonRect(i));
            for (int j = 0; j < controllers; ++j)
                buttons.push_back(NetworkViewLayout::ControllerButtonRect(j));

            std::vector<CtlPoint> reached;
            std::vector<int> endsIn(buttons.size(), 0);
            for (const Segment& line : NetworkViewLayout::ConnectionLines(ieds, controllers)) {
                EXPECT_TRUE(line.from.x == line.to.x || line.from.y == line.to.y);
                const bool fromModule = Inside(line.from, module);
                // A piece must start in the module button or at the end of an earlier piece; this
                // is what keeps all lines one connected tree.
                EXPECT_TRUE(fromModule || std::find(reached.begin(), reached.end(), line.from) != reached.end());
                reached.push_back(line.to);
                // Only vertical pieces count as ending in a button, so a horizontal piece passing
                // along its edge is not counted.
                for (size_t b = 0; b < buttons.size(); ++b)
                    endsIn[b] += line.from.x == line.to.x && Inside(line.to, buttons[b]) ? 1 : 0;
            }
            for (size_t b = 0; b < buttons.size(); ++b)
                EXPECT_EQ(endsIn[b], 1) << "button " << b;
            // Index i and i + 2 share a row because rows alternate, so only those pairs need a gap
            // between them.
            for (int i = 0; i + 2 < ieds; ++i)
                EXPECT_LE(buttons[static_cast<size_t>(i)].right, buttons[static_cast<size_t>(i + 2)].left);
            for (int i = 0; i < ieds; ++i) {
                const CtlRect& button = buttons[static_cast<size_t>(i)];
                // Height is checked for every count. The width check starts at ten IEDs: one IED
                // gives width 242, while its button's right edge is 260.
                EXPECT_LE(button.bottom, scroll.height);
                if (ieds >= 10) {
                    EXPECT_LE(button.right, scroll.width) << "IED " << i;
                }
            }
        }
    }
}

TEST(NetworkViewLayout, PicturesAndCaptions)
{
    // A selected IED uses a different picture, and L85E shares the generic controller's picture.
    EXPECT_EQ(NetworkViewLayout::IedBitmap(false), 318);
    EXPECT_EQ(NetworkViewLayout::IedBitmap(true), 2004);
    EXPECT_EQ(NetworkViewLayout::ControllerBitmap(DeviceKind::ControlLogix), 386);
    EXPECT_EQ(NetworkViewLayout::ControllerBitmap(DeviceKind::CompactLogix), 384);
    EXPECT_EQ(NetworkViewLayout::ControllerBitmap(DeviceKind::L85E), 388);
    EXPECT_EQ(NetworkViewLayout::ControllerBitmap(DeviceKind::Controller), 388);
    for (int id : {IDB_MODULE, IDB_IED, IDB_IED_SELECTED, IDB_COMPACTLOGIX, IDB_CONTROLLOGIX, IDB_CONTROLLER})
        EXPECT_NE(FindResourceImage(id), nullptr) << id;
    EXPECT_EQ(NetworkViewLayout::ControllerCaption(0), "5580 Controller");
    EXPECT_EQ(NetworkViewLayout::ControllerCaption(1), "Class 3");
}

TEST_F(NetworkViewTest, ScrollSizeFollowsTheConfiguredDevices)
{
    // Width grows by 62 per IED on top of 180, and an empty project is sized as for one IED;
    // height stays 440.
    EXPECT_EQ(NetworkViewLayout::ScrollSize(doc), (CtlSize{1 * 62 + 180, 440}));
    for (const char* name : {"A", "B", "C"})
        Drop(name);
    EXPECT_EQ(NetworkViewLayout::ScrollSize(doc), (CtlSize{3 * 62 + 180, 440}));
}

TEST_F(NetworkViewTest, DroppedIedNamesAreCheckedBeforeASlotIsTaken)
{
    const std::string forty(40, 'x');
    // Names of exactly 40 characters pass and 41 fail. Reserved names match the whole name in any
    // case, so NONE1 is placed. The first character must be a letter, which also refuses the empty
    // name. The second a1 is refused as a duplicate.
    const struct {
        std::string name;
        const char* refusal;   // "" = placed
    } cases[] = {
        {forty, ""},
        {forty + "y", DropTexts::kNameTooLong},
        {"none", DropTexts::kReservedName},
        {"Template", DropTexts::kReservedName},
        {"TEMPLATE", DropTexts::kReservedName},
        {"1abc", DropTexts::kNameNotLetter},
        {"_abc", DropTexts::kNameNotLetter},
        {"", DropTexts::kNameNotLetter},
        {"a1", ""},
        {"a1", DropTexts::kInUse},
        {"NONE1", ""},
    };
    int placed = 0;
    for (const auto& c : cases) {
        ui->Clear();
        const int id = Drop(c.name);
        if (*c.refusal) {
            EXPECT_EQ(id, -1) << c.name;
            EXPECT_EQ(ui->Messages(), std::vector<std::string>{c.refusal}) << c.name;
            // Every refusal box carries the program title as its caption.
            EXPECT_EQ(ui->Records().back().caption, ProgramTitle());
        } else {
            // Placed IEDs take consecutive ids from 1066 because each fills the next free slot.
            EXPECT_EQ(id, 1066 + placed) << c.name;
            EXPECT_TRUE(ui->Messages().empty()) << c.name;
            ++placed;
        }
    }
    EXPECT_EQ(doc.CountDevices(DeviceKind::Ied), placed);
    // Placing an IED also sets the document's mappings flag.
    EXPECT_TRUE(doc.m_bMappings);
}

TEST_F(NetworkViewTest, PlacedIedFillsTheFirstFreeSlot)
{
    ASSERT_EQ(Drop("A"), 1066);
    // Clearing the modified flag and the recorded view calls isolates the second drop, which must
    // mark the document modified and update the views once.
    doc.SetModified(false);
    views.calls.clear();
    ASSERT_EQ(Drop("B", "Bay 1"), 1067);
    // The second drop lands in slot 1. Each field comes from the access point, the file path or
    // the group.
    const CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[1];
    EXPECT_EQ(slot.state, SlotState::Configured);
    EXPECT_EQ(slot.deviceName, "B");
    EXPECT_EQ(slot.sclIedName, "B");
    EXPECT_EQ(slot.manufacturer, "Maker");
    EXPECT_EQ(slot.sclFilePath, "/scl/B.cid");
    EXPECT_EQ(slot.group, "Bay 1");
    EXPECT_TRUE(slot.inGroup);
    EXPECT_EQ(slot.ipAddress, "10.0.0.5");
    EXPECT_EQ(slot.subnetMask, "255.255.0.0");
    EXPECT_EQ(slot.gateway, "10.0.0.1");
    EXPECT_EQ(slot.apTitle, "1,3,9999,33");
    EXPECT_EQ(slot.aeQualifier, "33");
    EXPECT_EQ(slot.psel + slot.ssel + slot.tsel, "000100010001");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(views.Count("update"), 1);

    // A name already on the view is refused even when a free slot stands before it.
    doc.m_iedSlots[0]->state = SlotState::Free;
    doc.m_iedSlots[0]->deviceName.clear();
    EXPECT_EQ(Drop("B"), -1);
    EXPECT_EQ(ui->LastMessage(), DropTexts::kInUse);
    EXPECT_EQ(ui->Records().back().icon, MsgIcon::Warning);
    // A new name takes the freed first slot again, id 1066.
    EXPECT_EQ(Drop("C"), 1066);
}

TEST_F(NetworkViewTest, GroupMembersAreImportedIntoTheDatabase)
{
    std::vector<std::string> imported;
    // The hook receives the group, the access point's GSE snapshot and the IED name. A, dropped
    // without a group, must not trigger it.
    hooks->importIedToDatabase = [&](CMainDoc&, const std::string& group, const GseAddressSnapshot& gse,
                                     const std::string& iedName) {
        imported.push_back(group + "/" + iedName + "/" + gse.at(iedName).at("gcb01"));
    };
    Drop("A");
    Drop("B", "Bay 1");
    EXPECT_EQ(imported, std::vector<std::string>{"Bay 1/B/01-0C-CD-01-00-01"});
}

TEST_F(NetworkViewTest, NoFreeSlotPlacesNothing)
{
    // With the maximum lowered to 2, NewProject builds two slots.
    AppProfile().WriteInt(OrvantaProfile::kMapper, OrvantaProfile::kMaxNoIec, 2);
    doc.NewProject();
    ASSERT_EQ(doc.m_iedSlots.size(), 2u);
    Drop("A");
    Drop("B");
    ui->Clear();
    // PlaceDroppedDevice itself shows nothing when no slot is free.
    EXPECT_EQ(Drop("C"), -1);
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(doc.CountDevices(DeviceKind::Ied), 2);

    // From the project tree the full view is refused with a box first.
    const DeviceDragPayload payload = DeviceDragPayload::ForIed("/scl/C.cid", AccessPoint("C"), "", false);
    EXPECT_EQ(DropDeviceOnView(doc, payload), -1);
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{DropTexts::kMaxIeds});
}

TEST_F(NetworkViewTest, ControllerTakesTheFirstDeviceOnlyWhileItIsFree)
{
    int rebuilt = 0;
    hooks->rebuildControllerMapRows = [&](CMainDoc&) { ++rebuilt; };
    // A new project starts with the first controller slot configured as a generic Controller.
    CMainDoc::CPLC_Device& first = *doc.m_plcDevices.front();
    ASSERT_EQ(first.state, SlotState::Configured);
    // While that slot is configured it is not replaced: the result is -1 and the kind stays
    // Controller.
    EXPECT_EQ(PlaceDroppedDevice(doc, DeviceKind::CompactLogix, "", false, "", nullptr), -1);
    EXPECT_EQ(first.kind, DeviceKind::Controller);

    first.state = SlotState::Free;
    // Once the slot is freed, the drop takes it and returns its id. Only the kind changes, the
    // name stays ControlLogix, and the rebuild hook runs once. The test expects the device to be
    // counted under ControlLogix.
    EXPECT_EQ(DropDeviceOnView(doc, DeviceDragPayload::ForController(DeviceKind::CompactLogix)), first.id);
    EXPECT_EQ(first.state, SlotState::Configured);
    EXPECT_EQ(first.kind, DeviceKind::CompactLogix);
    EXPECT_EQ(first.name, "ControlLogix");
    EXPECT_EQ(rebuilt, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(CountShownDevices(doc, DeviceKind::ControlLogix), 1);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(NetworkViewTest, DroppedFilesGoThroughTheDocument)
{
    TempDir dir;
    const std::string scl = dir.Write("relay.CID", "<SCL><IED name=\"R1\"/></SCL>");
    // An SCL file in the drop is loaded, and the .prj in the same drop is not opened, so the
    // project path stays empty.
    OpenDroppedFiles(doc, {scl, dir / "other.prj"});
    ASSERT_EQ(doc.m_icdFiles.size(), 1u);
    EXPECT_EQ(doc.m_icdFiles[0]->path, scl);
    EXPECT_TRUE(doc.opened.empty());
    EXPECT_EQ(doc.GetProjectPath(), "");

    // A lone .prj is opened with askForFolder false, any other file with true, and an empty list
    // does nothing.
    OpenDroppedFiles(doc, {dir / "a.prj"});
    OpenDroppedFiles(doc, {dir / "b.cfg"});
    OpenDroppedFiles(doc, {});
    const std::vector<std::pair<std::string, bool>> expected = {{dir / "a.prj", false}, {dir / "b.cfg", true}};
    EXPECT_EQ(doc.opened, expected);
}

TEST(DeviceDragPayload, TravelsAsTextAndRefusesDamagedText)
{
    // The path, group and GSE block name hold spaces, backslashes, tabs and newlines, so the
    // escaping in Encode and Decode is exercised.
    DeviceDragPayload payload = DeviceDragPayload::ForIed("/a b/x\\y\tz.cid", AccessPoint("R1"), "Bay\n1", true);
    payload.accessPoint.gseAddresses = GseAddressSnapshot(GseAddressMap{{"R1", {{"gcb\t2", "01-0C-CD-01-00-02"}}}});
    const std::optional<DeviceDragPayload> back = DeviceDragPayload::Decode(payload.Encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, DeviceKind::Ied);
    EXPECT_EQ(back->sclFilePath, payload.sclFilePath);
    EXPECT_EQ(back->group, "Bay\n1");
    EXPECT_TRUE(back->inGroup);
    const CConnectedAP& ap = back->accessPoint;
    EXPECT_EQ(ap.ied.name, "R1");
    EXPECT_EQ(ap.ied.manufacturer, "Maker");
    EXPECT_EQ(ap.ied.type, "Relay");
    EXPECT_EQ(ap.ip + ap.subnet + ap.gateway, "10.0.0.5255.255.0.010.0.0.1");
    EXPECT_EQ(ap.apTitle + "|" + ap.aeQualifier + "|" + ap.psel + ap.ssel + ap.tsel, "1,3,9999,33|33|000100010001");
    EXPECT_EQ(ap.gseAddresses.ToMap(), payload.accessPoint.gseAddresses.ToMap());
    EXPECT_EQ(ap.gseAddresses.size(), 1u);

    // Unknown keys are skipped, and kind 7 decodes as ControlLogix.
    EXPECT_EQ(DeviceDragPayload::Decode("kind\t7\nfuture\tfield\n")->kind, DeviceKind::ControlLogix);
    // Refused: empty text, text with no kind line, kind 5, a kind with trailing characters, a key
    // without a value, an unknown escape, and a gse line with only two fields.
    for (const char* bad : {"", "group\tx\n", "kind\t5\n", "kind\t4x\n", "kind\n", "kind\t4\ngroup\ta\\q\n",
                            "kind\t4\ngse\ta\tb\n"})
        EXPECT_FALSE(DeviceDragPayload::Decode(bad)) << bad;
}

TEST_F(NetworkViewTest, GoosePublishingNeedsAProjectPath)
{
    int opened = 0;
    int saves = 0;
    bool saveSucceeds = false;
    hooks->openGoosePublishing = [&](CMainDoc&) { ++opened; };
    // The save hook sets a project path only when saveSucceeds is true, as a completed Save As
    // would.
    hooks->saveProjectAs = [&](CMainDoc& d) {
        ++saves;
        if (saveSucceeds)
            d.SetProjectPath("/p/Project.prj");
        return saveSucceeds;
    };

    // Cancel on the OK/Cancel box refuses without trying to save.
    ui->QueueAnswer(MsgAnswer::Cancel);
    DeviceButtonActions::OpenGoosePublishing(doc);
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{ButtonTexts::kGooseNeedsProject, ButtonTexts::kGooseRefused}));
    EXPECT_EQ(ui->Records()[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(saves, 0);

    ui->Clear();
    // OK tries Save As; when that fails, the refusal follows and publishing does not open.
    ui->QueueAnswer(MsgAnswer::Ok);
    DeviceButtonActions::OpenGoosePublishing(doc);
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{ButtonTexts::kGooseNeedsProject, ButtonTexts::kGooseRefused}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(opened, 0);

    ui->Clear();
    saveSucceeds = true;
    // With no answer queued, the call still reaches the save, which now succeeds and sets the
    // path, so publishing opens.
    DeviceButtonActions::OpenGoosePublishing(doc);
    EXPECT_EQ(opened, 1);
    ui->Clear();
    // With a project path set, publishing opens without any box or save.
    DeviceButtonActions::OpenGoosePublishing(doc);
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(saves, 2);
}

TEST_F(NetworkViewTest, MappingToolOpensForAnIedWhoseFileIsThere)
{
    TempDir dir;
    const std::string file = dir.Write("a.cid", "<SCL><IED name=\"A\"/></SCL>\n");
    Drop("A");
    // The slot is pointed at a file that does not exist.
    doc.m_iedSlots[0]->sclFilePath = dir / "gone.cid";
    doc.SetProjectPath(dir / "Project.prj");
    // With no relocate hook set, the action fails without a message.
    EXPECT_FALSE(DeviceButtonActions::OpenMappingTool(doc, 1066));
    EXPECT_TRUE(ui->Messages().empty());

    std::vector<std::string> opened;
    hooks->openMappingTool = [&](CMainDoc&, int id, const std::string& path, const std::string& name) {
        opened.push_back(std::to_string(id) + " " + path + " " + name);
    };
    std::string relocated;
    hooks->relocateIedFile = [&](CMainDoc&, const std::string&) { return relocated; };

    // Answering No to the missing-file box stops there.
    ui->QueueAnswer(MsgAnswer::No);
    EXPECT_FALSE(DeviceButtonActions::OpenMappingTool(doc, 1066));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{ButtonTexts::kIedFileMissing});
    EXPECT_FALSE(DeviceButtonActions::OpenMappingTool(doc, 1066));  // Yes, but not relocated
    // Once relocation returns the real file, the tool opens with the slot's id, that path and the
    // IED name. The slot keeps the new path, and A becomes the selected IED.
    relocated = file;
    EXPECT_TRUE(DeviceButtonActions::OpenMappingTool(doc, 1066));
    EXPECT_EQ(opened, std::vector<std::string>{"1066 " + file + " A"});
    EXPECT_EQ(doc.m_iedSlots[0]->sclFilePath, file);
    EXPECT_EQ(doc.GetSelectedIedName(), "A");
}
