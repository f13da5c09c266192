/*
 * Builds the network view and the tag list pane inside a plain wxFrame over a new project.
 * FakeFrame serves both as the views' frame services and as the document's views, so document
 * calls reach the two panes. SetUp clears the network-view hooks, writes a first column width and
 * attaches FakeFrame to the document before the panes are created. TearDown detaches it before the
 * window is deleted. The tests cover button ids, places and captions, selection and tag listing,
 * the mapping-tool hook, menus and deletion, drag-and-drop of devices and files, and rebuilding
 * after a project reset.
 */
#include "CBridgeButn.h"
#include "CDevButton.h"
#include "CDevTagView.h"
#include "CMainDoc.h"
#include "CMainView.h"
#include "CMainViewDropTarget.h"
#include "CPLCButton.h"
#include "ControlDrawing.h"
#include "DeviceDragPayload.h"
#include "FramePanes.h"
#include "NetworkViewHooks.h"
#include "NetworkViewLayout.h"
#include "OrvantaProfile.h"
#include "PlaceDroppedDevice.h"
#include "Profile.h"
#include "ProjectDatabase.h"
#include "ResourceImages.h"
#include "WxTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include <cstdlib>
#include <memory>

namespace {

// The main frame's part as the views see it: the current device, and the document's view calls
// passed on to the two panes.
class FakeFrame : public IFrameServices, public IDocumentViews {
public:
    // Holds the control id of the device button the view last selected, for example 1067 for the
    // second IED.
    int currentId = 0;
    // Counts tag-list refreshes, each of which is also passed on to the pane.
    int tagRefreshes = 0;
    // Set in SetUp to the view and pane created inside the test window.
    std::unique_ptr<INetworkView> view;
    std::unique_ptr<ITagListPane> tags;

    int GetCurrentDeviceButtonId() const override { return currentId; }
    void SetCurrentDeviceButtonId(int controlId) override { currentId = controlId; }
    void RefreshTagList() override
    {
        ++tagRefreshes;
        tags->RefreshTags();
    }
    void RefreshProjectTree() override {}

    int CurrentDeviceButtonId() const override { return currentId; }
    // The document's refresh requests are forwarded to the network view.
    void UpdateAllViews() override { view->RefreshView(); }
    void ClickDeviceButton(int controlId) override { view->ClickDeviceButton(controlId); }
    void ShowIedButton(int controlId, bool shown) override { view->ShowIedButton(controlId, shown); }
};

CConnectedAP AccessPoint(const std::string& name, const std::string& ip)
{
    // Every access point gets the same mask and gateway and an empty GOOSE address map.
    return CConnectedAP(CIED(name, "Maker", "Relay", ""), ip, "255.255.255.0", "192.168.0.1", "", "", "", "", "", {});
}

void Send(wxWindow* button, wxEventType type)
{
    // The event carries the button's id and the button as its object and is processed directly, as
    // a real click would be.
    wxCommandEvent event(type, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

class NetworkViewUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hooks set by an earlier test are cleared so that each test begins without any.
        GetNetworkViewHooks() = NetworkViewHooks();
        // The width is written before the pane is created, so its column 0 opens 260 pixels wide.
        AppProfile().WriteInt(OrvantaProfile::kNetView, "COL0", 260);
        doc.NewProject();
        doc.SetProjectName("Substation North");
        doc.SetProjectPath(dir / "North.prj");
        // The document must know its views before the panes are built, so that calls made during
        // creation reach them.
        doc.SetViews(&frame);

        window = new wxFrame(nullptr, wxID_ANY, "Dravken KVX38D-61850Z Configuration Manager", wxDefaultPosition,
                             wxSize(900, 720));
        frame.view.reset(CreateNetworkView(window, doc, frame));
        frame.tags.reset(CreateTagListPane(window, doc, frame));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // The view takes three parts of the height and the tag pane two.
        sizer->Add(frame.view->Window(), 3, wxEXPAND);
        sizer->Add(frame.tags->Window(), 2, wxEXPAND);
        window->SetSizer(sizer);
        view = dynamic_cast<CMainView*>(frame.view->Window());
        pane = dynamic_cast<CDevTagView*>(frame.tags->Window());
        ASSERT_NE(view, nullptr);
        ASSERT_NE(pane, nullptr);
    }
    void TearDown() override
    {
        // The document forgets the views first, so that nothing calls into them while the window
        // is being deleted.
        doc.SetViews(nullptr);
        // A test may already have deleted the window and set the pointer to null.
        if (window)
            delete window;
        GetNetworkViewHooks() = NetworkViewHooks();
    }

    void PlaceThreeIeds()
    {
        const std::pair<const char*, const char*> ieds[] = {
            {"Feeder_A", "192.168.0.11"}, {"Bay2_Relay", "192.168.0.12"}, {"Transformer1", "192.168.0.13"}};
        for (const auto& [name, ip] : ieds) {
            const CConnectedAP ap = AccessPoint(name, ip);
            // Each placement must return a positive value, otherwise the test stops.
            ASSERT_GT(PlaceDroppedDevice(doc, DeviceKind::Ied, "", false, dir / (std::string(name) + ".cid"), &ap), 0);
        }
    }

    TempDir dir;
    ScopedScriptedUi ui;
    ScopedMemoryProfile profile;
    CMainDoc doc;
    FakeFrame frame;
    wxFrame* window = nullptr;
    CMainView* view = nullptr;
    CDevTagView* pane = nullptr;
};

}  // namespace

TEST_F(NetworkViewUi, ThreeIedsAndAControllerStandAtTheirPlacesWithTheirCaptions)
{
    PlaceThreeIeds();
    ShowForAWhile(window);

    ASSERT_EQ(view->IedButtons().size(), 40u);
    ASSERT_EQ(view->ControllerButtons().size(), 10u);
    for (int i = 0; i < 40; ++i) {
        CDevButton* button = view->IedButtons()[i];
        // IED buttons have ids 1066 to 1105. With 40 IED buttons, the first controller gets id
        // 1066 + 40 = 1106.
        EXPECT_EQ(button->GetId(), 1066 + i);
        EXPECT_EQ(doc.m_iedSlots[i]->button, button);
        // Only the three placed IEDs have visible buttons.
        EXPECT_EQ(button->IsShown(), i < 3) << i;
    }
    for (int i = 0; i < 3; ++i) {
        CDevButton* button = view->IedButtons()[i];
        EXPECT_EQ(button->GetRect(), ToWxRect(NetworkViewLayout::IedButtonRect(i)));
        // The main caption is the IP address and the second caption is the device name.
        EXPECT_EQ(button->GetLabel().utf8_string(), doc.m_iedSlots[i]->ipAddress);
        EXPECT_EQ(button->GetSecondCaption(), doc.m_iedSlots[i]->deviceName);
        EXPECT_EQ(button->GetPicture(), IDB_IED);
        EXPECT_TRUE(button->HasImages());
    }
    EXPECT_EQ(view->IedButtons()[2]->m_sclFilePath, dir / "Transformer1.cid");

    CPLCButton* controller = view->ControllerButtons()[0];
    EXPECT_TRUE(controller->IsShown());
    EXPECT_FALSE(view->ControllerButtons()[1]->IsShown());
    EXPECT_EQ(controller->GetId(), 1106);
    EXPECT_EQ(controller->GetRect(), ToWxRect(NetworkViewLayout::ControllerButtonRect(0)));
    EXPECT_EQ(controller->GetLabel().utf8_string(), "5580 Controller");
    EXPECT_EQ(controller->GetSecondCaption(), "ControlLogix");
    EXPECT_EQ(controller->GetPicture(), IDB_CONTROLLER);

    CBridgeButn* module = view->ModuleButton();
    EXPECT_EQ(doc.m_project.moduleButton, module);
    EXPECT_EQ(module->GetRect(), ToWxRect(NetworkViewLayout::ModuleButtonRect()));
    EXPECT_EQ(module->GetSecondCaption(), "Substation North");
    EXPECT_EQ(module->GetPicture(), IDB_MODULE);
    // The scrollable height reaches at least 440, so the lower rows of buttons can be reached.
    EXPECT_GE(view->GetVirtualSize().GetHeight(), 440);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(NetworkViewUi, ClickSelectsTheIedAndListsItsTagsDoubleClickOpensTheMappingToolOnce)
{
    {
        // The database exists only inside this block. Closing it before the IEDs are placed leaves
        // the rows readable by the pane.
        ProjectDatabase db(dir / "North.db", ProjectDatabase::OpenMode::Create);
        ASSERT_TRUE(db.CreateMappingTables().empty());
        for (const auto& [ied, path, parent] : {std::tuple{"Bay2_Relay", "LD0/XCBR1$ST$Pos$stVal", 1},
                                                std::tuple{"Bay2_Relay", "LD0/XCBR1$ST$Pos$q", 0},
                                                std::tuple{"Feeder_A", "LD0/MMXU1$MX$A$phsA$cVal$mag$f", 1}})
            ASSERT_TRUE(db.Execute("INSERT INTO TAGs (IEDName, MMSPath, tagName, dataType, isParent) VALUES (?1, ?2, ?3, 'Dbpos', ?4)",
                                   {std::string(ied), std::string(path), std::string(ied) + "_Tag", int64_t(parent)}));
    }
    std::vector<std::string> opened;
    GetNetworkViewHooks().openMappingTool = [&](CMainDoc&, int id, const std::string&, const std::string& name) {
        opened.push_back(std::to_string(id) + " " + name);
    };
    dir.Write("Bay2_Relay.cid", "<SCL/>");
    PlaceThreeIeds();

    CDevButton* second = view->IedButtons()[1];
    Send(second, wxEVT_BUTTON);
    // A click records the selected id in the frame, marks that button selected and puts the other
    // buttons back to the normal picture.
    EXPECT_EQ(frame.currentId, 1067);
    EXPECT_EQ(doc.GetSelectedIedName(), "Bay2_Relay");
    EXPECT_EQ(second->GetPicture(), IDB_IED_SELECTED);
    EXPECT_EQ(view->IedButtons()[0]->GetPicture(), IDB_IED);
    // Only parent rows are listed, so Bay2's q row, whose isParent is 0, does not appear.
    ASSERT_EQ(pane->GetItemCount(), 1);
    EXPECT_EQ(pane->GetItemText(0, 0).utf8_string(), "LD0/XCBR1$ST$Pos$stVal");
    EXPECT_EQ(pane->GetItemText(0, 1).utf8_string(), "Bay2_Relay_Tag");
    EXPECT_EQ(pane->GetItemText(0, 3).utf8_string(), "N/A");
    Send(second, wxEVT_BUTTON);
    // A second click on the same button lists the row once, not twice.
    EXPECT_EQ(pane->GetItemCount(), 1);

    // The second press of a double-click: the mapping tool opens once.
    Send(second, EVT_BUTTONST_DCLICK);
    // The hook receives the control id and the device name, here 1067 and "Bay2_Relay".
    EXPECT_EQ(opened, std::vector<std::string>{"1067 Bay2_Relay"});

    Send(view->IedButtons()[0], wxEVT_BUTTON);
    ASSERT_EQ(pane->GetItemCount(), 1);
    EXPECT_EQ(pane->GetItemText(0, 1).utf8_string(), "Feeder_A_Tag");
    EXPECT_EQ(second->GetPicture(), IDB_IED);

    // Columns: the stored width, else three times the heading's width; stored again at close.
    EXPECT_EQ(pane->GetColumnCount(), 4);
    // Column 0 takes the 260 written in SetUp. Column 2 has no stored width and takes three times
    // the width of its "Type" heading.
    EXPECT_EQ(pane->GetColumnWidth(0), 260);
    EXPECT_EQ(pane->GetColumnWidth(2), pane->GetTextExtent("Type").GetWidth() * 3);
    pane->SetColumnWidth(1, 155);
    // StoreColumnWidths writes each column's width under COL0 to COL3.
    frame.tags->StoreColumnWidths();
    EXPECT_EQ(AppProfile().GetInt(OrvantaProfile::kNetView, "COL1", 0), 155);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(NetworkViewUi, MenusOfferWhatThereIsAndDeleteMovesTheIedsUp)
{
    PlaceThreeIeds();
    std::unique_ptr<wxMenu> iedMenu(view->CreateIedMenu());
    ASSERT_EQ(iedMenu->GetMenuItemCount(), 5u);
    EXPECT_EQ(iedMenu->GetLabelText(CMainView::kConfigure), "Configure");
    // Configure and Properties are offered but disabled for these IEDs, while Delete is enabled.
    EXPECT_FALSE(iedMenu->IsEnabled(CMainView::kConfigure));
    EXPECT_TRUE(iedMenu->IsEnabled(CMainView::kDelete));
    EXPECT_FALSE(iedMenu->IsEnabled(CMainView::kProperties));

    std::unique_ptr<wxMenu> moduleMenu(view->ModuleButton()->CreateMenu());
    std::vector<std::string> texts;
    for (const wxMenuItem* item : moduleMenu->GetMenuItems()) {
        texts.push_back(item->GetItemLabelText().utf8_string());
        // With no hooks installed, every module command is disabled.
        EXPECT_FALSE(item->IsEnabled());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Properties", "GOOSE Publishing", "Diagnostics",
                                               "Explicit Messages Data Mapping"}));
    int properties = 0;
    GetNetworkViewHooks().openModuleProperties = [&](CMainDoc&) { ++properties; };
    // The menu is built again after the hook is set, because enabling is decided when the menu is
    // created.
    moduleMenu.reset(view->ModuleButton()->CreateMenu());
    EXPECT_TRUE(moduleMenu->IsEnabled(CBridgeButn::kProperties));
    EXPECT_FALSE(moduleMenu->IsEnabled(CBridgeButn::kDiagnostics));
    Send(view->ModuleButton(), EVT_BUTTONST_DCLICK);
    view->ModuleButton()->RunCommand(CBridgeButn::kProperties);
    // The double-click and the Properties command each call the hook once, which gives 2.
    EXPECT_EQ(properties, 2);

    ui->QueueAnswer(MsgAnswer::Yes);
    // After the Yes answer, deleting 1066 removes the first IED. The others move up one slot, so
    // Bay2_Relay is now in slot 0 and the third button is hidden.
    view->RunIedCommand(CMainView::kDelete, 1066);
    EXPECT_EQ(doc.CountDevices(DeviceKind::Ied), 2);
    EXPECT_EQ(doc.m_iedSlots[0]->deviceName, "Bay2_Relay");
    EXPECT_TRUE(view->IedButtons()[1]->IsShown());
    EXPECT_FALSE(view->IedButtons()[2]->IsShown());
    EXPECT_EQ(view->IedButtons()[0]->GetSecondCaption(), "Bay2_Relay");
}

TEST_F(NetworkViewUi, DroppedDevicesAndFilesArePlaced)
{
    // What the project tree's drag source offers reaches the view's drop target unchanged.
    auto* target = dynamic_cast<CMainViewDropTarget*>(view->GetDropTarget());
    ASSERT_NE(target, nullptr);
    const DeviceDragPayload payload =
        DeviceDragPayload::ForIed(dir / "Feeder B.cid", AccessPoint("Feeder_B", "10.1.1.7"), "", false);
    // The payload is serialised into the custom format's bytes and given to the target's data
    // object, just as a drag from the tree would deliver it.
    std::unique_ptr<wxDataObject> offered(CMainViewDropTarget::CreateDeviceData(payload));
    const wxDataFormat format(DeviceDragPayload::kFormat);
    std::vector<char> bytes(offered->GetDataSize(format));
    ASSERT_TRUE(offered->GetDataHere(format, bytes.data()));
    ASSERT_TRUE(target->GetDataObject()->SetData(format, bytes.size(), bytes.data()));
    // A successful placement answers wxDragCopy and shows IED button 0 with the payload's IP
    // address.
    EXPECT_EQ(target->Deliver(wxDragCopy), wxDragCopy);
    EXPECT_TRUE(view->IedButtons()[0]->IsShown());
    EXPECT_EQ(view->IedButtons()[0]->GetLabel().utf8_string(), "10.1.1.7");
    EXPECT_EQ(view->IedButtons()[0]->m_sclFilePath, dir / "Feeder B.cid");
    ASSERT_TRUE(target->GetDataObject()->SetData(format, bytes.size(), bytes.data()));
    // Dropping the same device a second time is refused with the in-use message and wxDragNone.
    EXPECT_EQ(target->Deliver(wxDragCopy), wxDragNone);
    EXPECT_EQ(ui->LastMessage(), DropTexts::kInUse);
    // Text that is not a device payload is rejected with -1.
    EXPECT_EQ(view->DeviceDropped("not a device"), -1);

    const std::string scl = dir.Write("relay.scd", "<SCL><IED name=\"R1\"/></SCL>");
    const std::string uri = "file://" + scl + "\r\n";
    ASSERT_TRUE(target->GetDataObject()->SetData(wxDF_FILENAME, uri.size(), uri.data()));
    EXPECT_EQ(target->Deliver(wxDragCopy), wxDragCopy);
    ASSERT_EQ(doc.m_icdFiles.size(), 1u);
    EXPECT_EQ(doc.m_icdFiles[0]->path, scl);
    // A dropped SCL file is added to the document's file list and leaves the project path
    // unchanged.
    EXPECT_EQ(doc.GetProjectPath(), dir / "North.prj");
}

TEST_F(NetworkViewUi, NewProjectGivesFreshButtons)
{
    PlaceThreeIeds();
    // The limit written here makes the rebuild create 5 IED buttons with ids 1066 to 1070. The
    // first controller then gets 1066 + 5 = 1071.
    AppProfile().WriteInt(OrvantaProfile::kMapper, OrvantaProfile::kMaxNoIec, 5);
    doc.ResetProject();
    frame.view->RebuildButtons();
    ASSERT_EQ(view->IedButtons().size(), 5u);
    for (CDevButton* button : view->IedButtons())
        EXPECT_FALSE(button->IsShown());
    // The reset project takes the default name "Project 1", and the module button shows it.
    EXPECT_EQ(view->ModuleButton()->GetSecondCaption(), "Project 1");
    EXPECT_EQ(view->ControllerButtons()[0]->GetId(), 1071);

    // The records forget the buttons with the view.
    delete window;
    // The pointer is set to null so that TearDown does not delete the window a second time.
    window = nullptr;
    EXPECT_EQ(doc.m_project.moduleButton, nullptr);
    EXPECT_EQ(doc.m_iedSlots[0]->button, nullptr);
    EXPECT_EQ(doc.m_plcDevices[0]->button, nullptr);
    // The view object outlives its window and reports a null window once the window has been
    // deleted.
    EXPECT_EQ(frame.view->Window(), nullptr);
}
