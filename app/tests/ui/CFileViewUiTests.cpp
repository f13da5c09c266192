/*
 * Drives the real wxWidgets project tree pane and network view side by side in one frame, with
 * FakeFrame routing the document's view calls and frame services to them. The tests check what the
 * tree shows after an SCL file is added, and what dropping a tree item's drag payload on the
 * network view configures. They also cover the context menus each item offers, renaming and
 * removing a group through the tree's own label edit, and the relocation hook. The scripted UI
 * answers message boxes and file choosers, and the network view hooks are reset around each test
 * so none carry over.
 */
#include "CDevButton.h"
#include "CFileView.h"
#include "CMainDoc.h"
#include "CMainView.h"
#include "CMainViewDropTarget.h"
#include "CPLCButton.h"
#include "CViewTree.h"
#include "DeviceDragPayload.h"
#include "FramePanes.h"
#include "NetworkViewHooks.h"
#include "ProjectTreePane.h"
#include "WxTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <memory>

namespace {

// The main frame's part: the document's calls go to the tree and the network view.
class FakeFrame : public IFrameServices, public IDocumentViews {
public:
    // Shared by both device-button id interfaces, so the frame service and the document view read
    // the same id.
    int currentId = 0;
    // Set in SetUp after the document is attached; a document call reaching here before then would
    // dereference an empty pointer.
    std::unique_ptr<IProjectTreePane> tree;
    std::unique_ptr<INetworkView> view;

    int GetCurrentDeviceButtonId() const override { return currentId; }
    void SetCurrentDeviceButtonId(int controlId) override { currentId = controlId; }
    void RefreshTagList() override {}
    void RefreshProjectTree() override { tree->RefreshTree(); }

    int CurrentDeviceButtonId() const override { return currentId; }
    void UpdateAllViews() override { view->RefreshView(); }
    void ClickDeviceButton(int controlId) override { view->ClickDeviceButton(controlId); }
    void ShowIedButton(int controlId, bool shown) override { view->ShowIedButton(controlId, shown); }
    std::string SelectedTreeGroupText() const override { return tree->SelectedGroupText(); }
    void AddIedFileItems(const std::string& path, const std::string& name) override { tree->AddIedFileItems(path, name); }
    void AddTreeGroup() override { tree->AddGroup(); }
};

std::string TwoIedFile()
{
    return "<?xml version=\"1.0\"?>\n<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\">\n"
           "<Communication><SubNetwork name=\"S1\">\n"
           "<ConnectedAP iedName=\"Feeder_A\" apName=\"P1\"><Address><P type=\"IP\">10.2.0.21</P>"
           "<P type=\"IP-SUBNET\">255.255.0.0</P><P type=\"IP-GATEWAY\">10.2.0.1</P></Address></ConnectedAP>\n"
           "<ConnectedAP iedName=\"Feeder_B\" apName=\"P1\"><Address><P type=\"IP\">10.2.0.22</P>"
           "<P type=\"IP-SUBNET\">255.255.0.0</P><P type=\"IP-GATEWAY\">10.2.0.1</P></Address></ConnectedAP>\n"
           "</SubNetwork></Communication>\n"
           "<IED name=\"Feeder_A\" type=\"Relay\" manufacturer=\"Northwind\"><AccessPoint name=\"P1\"><Server>"
           "<Authentication/><LDevice inst=\"LD0\"/></Server></AccessPoint></IED>\n"
           "<IED name=\"Feeder_B\" type=\"Relay\" manufacturer=\"Northwind\"><AccessPoint name=\"P1\"><Server>"
           "<Authentication/><LDevice inst=\"LD0\"/></Server></AccessPoint></IED>\n"
           "</SCL>\n";
}

class FileViewUi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // After this reset, any relocation hook present comes only from the panes SetUp creates,
        // as the last test relies on.
        GetNetworkViewHooks() = NetworkViewHooks();
        doc.NewProject();
        doc.SetViews(&frame);
        window = new wxFrame(nullptr, wxID_ANY, "Device View", wxDefaultPosition, wxSize(1000, 600));
        frame.tree.reset(CreateProjectTreePane(window, doc, frame));
        frame.view.reset(CreateNetworkView(window, doc, frame));
        // Tree and network view share the width one to three.
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(frame.tree->Window(), 1, wxEXPAND);
        sizer->Add(frame.view->Window(), 3, wxEXPAND);
        window->SetSizer(sizer);
        window->Layout();
        // The concrete types are reached through the pane windows; a failed cast ends the test in
        // SetUp.
        pane = dynamic_cast<CFileView*>(frame.tree->Window());
        view = dynamic_cast<CMainView*>(frame.view->Window());
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(view, nullptr);
        tree = pane->Tree();
        core = &pane->Core();
    }
    void TearDown() override
    {
        // Detach the document, destroy the frame with its child windows, then run the events
        // queued by the destruction before the next test starts.
        doc.SetViews(nullptr);
        delete window;
        wxTheApp->ProcessPendingEvents();
        GetNetworkViewHooks() = NetworkViewHooks();
    }

    // Maps a core item found by its text to its wx tree item.
    wxTreeItemId Item(const std::string& text) const { return tree->ItemOf(core->FindByText(text)); }
    std::vector<std::string> ShownChildren(const wxTreeItemId& parent) const
    {
        std::vector<std::string> texts;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
             child = tree->GetNextChild(parent, cookie))
            texts.push_back(tree->GetItemText(child).utf8_string());
        return texts;
    }
    // What the tree's drag of this item carries, dropped on the network view.
    wxDragResult DragToView(const wxTreeItemId& item)
    {
        // Clicking sets the tree's drag state, and no payload means no drag starts, reported as
        // wxDragNone. Otherwise the payload is serialized in the custom format, copied into the
        // drop target's data object and delivered as a copy, the steps of a real drop without a
        // mouse.
        tree->ClickItem(item);
        const std::optional<DeviceDragPayload> payload = CFileViewCore::PayloadFor(tree->DragStateNow());
        if (!payload)
            return wxDragNone;
        std::unique_ptr<wxDataObject> offered(CMainViewDropTarget::CreateDeviceData(*payload));
        auto* target = dynamic_cast<CMainViewDropTarget*>(view->GetDropTarget());
        const wxDataFormat format(DeviceDragPayload::kFormat);
        std::vector<char> bytes(offered->GetDataSize(format));
        EXPECT_TRUE(offered->GetDataHere(format, bytes.data()));
        EXPECT_TRUE(target->GetDataObject()->SetData(format, bytes.size(), bytes.data()));
        return target->Deliver(wxDragCopy);
    }
    // Separators read "-" and disabled items get " (off)", so one vector captures a whole menu.
    std::vector<std::string> MenuLabels(wxMenu& menu) const
    {
        std::vector<std::string> labels;
        for (const wxMenuItem* item : menu.GetMenuItems())
            labels.push_back(item->IsSeparator() ? "-"
                                                 : item->GetItemLabelText().utf8_string()
                                                       + (item->IsEnabled() ? "" : " (off)"));
        return labels;
    }

    TempDir dir;
    ScopedScriptedUi ui;
    ScopedMemoryProfile profile;
    CMainDoc doc;
    FakeFrame frame;
    wxFrame* window = nullptr;
    CFileView* pane = nullptr;
    CMainView* view = nullptr;
    CViewTree* tree = nullptr;
    CFileViewCore* core = nullptr;
};

}  // namespace

TEST_F(FileViewUi, DraggedIedAndControllerFillTheFirstFreePlaces)
{
    // The file lands under the selected configurations branch, which is then expanded.
    tree->SelectItem(Item("IEC 61850 Configurations"));
    const std::string path = dir.Write("bay.scd", TwoIedFile());
    doc.AddIedFile(path);
    ASSERT_TRUE(ui->Messages().empty()) << testing::PrintToString(ui->Messages());
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "Devices & Configurations");
    EXPECT_EQ(ShownChildren(Item("IEC 61850 Configurations")), std::vector<std::string>{path});
    EXPECT_EQ(ShownChildren(Item(path)), (std::vector<std::string>{"Feeder_A", "Feeder_B"}));
    EXPECT_EQ(tree->GetItemImage(Item("Feeder_B")), CFileViewCore::kIedImage);
    EXPECT_TRUE(tree->IsExpanded(Item("IEC 61850 Configurations")));
    ShowForAWhile(window);

    // Feeder_B fills slot 0, the first free one, taking manufacturer and addresses from the file,
    // and its button shows its IP.
    EXPECT_EQ(DragToView(Item("Feeder_B")), wxDragCopy);
    const CMainDoc::_IED_DEVICE& slot = *doc.m_iedSlots[0];
    EXPECT_EQ(slot.state, SlotState::Configured);
    EXPECT_EQ(slot.deviceName, "Feeder_B");
    EXPECT_EQ(slot.manufacturer, "Northwind");
    EXPECT_EQ(slot.ipAddress, "10.2.0.22");
    EXPECT_EQ(slot.subnetMask, "255.255.0.0");
    EXPECT_EQ(slot.gateway, "10.2.0.1");
    EXPECT_EQ(slot.sclFilePath, path);
    EXPECT_TRUE(view->IedButtons()[0]->IsShown());
    EXPECT_EQ(view->IedButtons()[0]->GetLabel().utf8_string(), "10.2.0.22");

    doc.m_plcDevices[0]->state = SlotState::Free;  // no controller yet
    // The controller item's drop fills the freed controller slot with the model's kind.
    EXPECT_EQ(DragToView(Item("1756-L85E")), wxDragCopy);
    EXPECT_EQ(doc.m_plcDevices[0]->state, SlotState::Configured);
    EXPECT_EQ(doc.m_plcDevices[0]->kind, DeviceKind::L85E);
    EXPECT_TRUE(view->ControllerButtons()[0]->IsShown());
    // A file or a group carries nothing.
    EXPECT_EQ(DragToView(Item(path)), wxDragNone);

    // The file's IED is in use: Remove is offered but disabled.
    std::unique_ptr<wxMenu> menu(pane->CreateContextMenu(Item(path)));
    ASSERT_TRUE(menu);
    EXPECT_EQ(MenuLabels(*menu), (std::vector<std::string>{"Display", "Edit Path", "-", "Remove (off)"}));
    menu.reset(pane->CreateContextMenu(Item("IEC 61850 Configurations")));
    EXPECT_EQ(MenuLabels(*menu), (std::vector<std::string>{"Add IED", "Add Group",
                                                           "Point to a different subdirectory ... (off)"}));
    EXPECT_FALSE(pane->CreateContextMenu(Item("Feeder_A")));
}

TEST_F(FileViewUi, GroupsAreMadeRenamedAndRemovedInTheTree)
{
    // The group is added through the pane's command; the file then goes under the selected group.
    pane->RunCommand(CFileView::ID_ADD_GROUP);
    ASSERT_TRUE(Item("Group_1").IsOk());
    tree->SelectItem(Item("Group_1"));
    doc.AddIedFile(dir.Write("bay.scd", TwoIedFile()));
    EXPECT_EQ(doc.m_icdFiles[0]->group, "Group_1");

    // The label edit of the tree ends in the rename.
    std::unique_ptr<wxMenu> menu(pane->CreateContextMenu(Item("Group_1")));
    EXPECT_EQ(MenuLabels(*menu), (std::vector<std::string>{"Add IED", "Rename", "-", "Remove"}));
    // ID_RENAME opens the tree's edit control, and pending events run so the edit has begun before
    // the value changes. ChangeValue sets the text without a change event, and EndEditLabel with
    // false commits rather than cancels, ending in the core's rename; the queued Ok answers its
    // question.
    pane->RunCommand(CFileView::ID_RENAME);
    wxTextCtrl* edit = tree->GetEditControl();
    ASSERT_NE(edit, nullptr);
    wxTheApp->ProcessPendingEvents();
    edit->ChangeValue("Bay_North");
    ui->QueueAnswer(MsgAnswer::Ok);
    tree->EndEditLabel(Item("Group_1"), false);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(ui->LastMessage(), TreeTexts::kRenameQuestion);
    ASSERT_TRUE(Item("Bay_North").IsOk());
    EXPECT_EQ(tree->GetItemText(Item("Bay_North")), "Bay_North");
    EXPECT_EQ(doc.m_icdFiles[0]->group, "Bay_North");

    tree->SelectItem(Item("Bay_North"));
    // Removing the group removes its file record as well.
    pane->RunCommand(CFileView::ID_REMOVE);
    EXPECT_TRUE(ShownChildren(Item("IEC 61850 Configurations")).empty());
    EXPECT_TRUE(doc.m_icdFiles.empty());
}

TEST_F(FileViewUi, EditPathIsTheNetworkViewsRelocation)
{
    // The hook is set once the panes are made in SetUp; it opens the file chooser for the lost
    // path and returns the chosen file.
    ASSERT_TRUE(GetNetworkViewHooks().relocateIedFile);
    const std::string moved = dir.Write("moved/bay.scd", TwoIedFile());
    ui->QueueFile(moved);
    EXPECT_EQ(GetNetworkViewHooks().relocateIedFile(doc, "/gone/bay.scd"), moved);
}
