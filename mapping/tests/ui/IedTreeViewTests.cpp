#include "CIEDTree.h"
#include "ControlTypeMap.h"
#include "TestSupport.h"
#include "TreeImages.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/utils.h>


namespace {

// The first leaf of the model that carries a record, in pre-order below the item.
TreeItem* FirstLeafWithRecord(CMultiTree& model, TreeItem* from)
{
    for (TreeItem* item = from; item; item = model.GetNextItemEx(item, CMultiTree::NextPreOrder)) {
        if (item->data && item->children.empty())
            return item;
    }
    return nullptr;
}

// The simpleIO IED of a real file loaded into a tree control in a frame.
class IedTreeView : public testing::Test {
protected:
    ScopedScriptedUi ui;
    ControlTypeMap controlTypes;
    CIEDTreeModel model{controlTypes};
    wxFrame* frame = nullptr;
    CIEDTree* tree = nullptr;

    void SetUp() override
    {
        const std::string dir = SharedDir("scl");
        if (dir.empty())
            ORVANTA_SKIP() << "no SCL files";
        frame = new wxFrame(nullptr, wxID_ANY, "IEC 61850 Mapping Tool", wxDefaultPosition, wxSize(520, 860));
        tree = new CIEDTree(frame, model);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(tree, 1, wxEXPAND);
        frame->SetSizer(sizer);
        std::string manufacturer = "libiec61850.com";
        ASSERT_TRUE(tree->LoadSclFile(dir + "/libiec61850--simpleIO_direct_control_goose.cid", "simpleIO", manufacturer));
        EXPECT_EQ(manufacturer, "LIBIEC61850.COM");
    }
    void TearDown() override
    {
        // The tree refers to the model: it goes first.
        delete frame;
    }
};

TEST_F(IedTreeView, ShowsAnIedFromItsFileDownToTheDataAttributes)
{
    ASSERT_TRUE(tree->GetRootItem().IsOk());
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "simpleIO");
    EXPECT_EQ(tree->ModelItem(tree->GetRootItem()), model.GetRootItem());
    EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), model.GetRootItem()->children.size());

    // The control of a breaker-like data object, opened down to its attributes.
    TreeItem* ld = model.FindLogicalDeviceItem("GenericIO");
    ASSERT_NE(ld, nullptr);
    TreeItem* ggio = model.FindChildItemByPrefix(ld, "GGIO1");
    ASSERT_NE(ggio, nullptr);
    TreeItem* spcso = model.FindChildItem(ggio, "SPCSO1");
    ASSERT_NE(spcso, nullptr);
    TreeItem* leaf = FirstLeafWithRecord(model, spcso);
    ASSERT_NE(leaf, nullptr);
    wxTreeItemId shown = tree->ShowModelItem(leaf);
    ASSERT_TRUE(shown.IsOk());
    EXPECT_EQ(tree->GetItemText(shown).utf8_string(), leaf->text);
    EXPECT_EQ(tree->GetItemImage(shown), leaf->image);
    wxTreeItemId spcsoItem = tree->ShowModelItem(spcso);
    tree->ExpandAllChildren(spcsoItem);
    EXPECT_TRUE(tree->ShowModelItem(spcso->children.back().get()).IsOk());
    tree->SelectItem(shown);
    EXPECT_EQ(model.GetCaretItem(), leaf);

    frame->Show();
    wxTheApp->Yield(true);
    tree->ScrollTo(spcsoItem);
    ShowForAWhile();
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(IedTreeView, ForwardsDragStartRightClickAndProperties)
{
    TreeDragState dragState;
    model.SetDragState(&dragState);
    ASSERT_FALSE(model.GetReports().empty());
    const TreeItem* report = model.GetReports().front().treeItem;
    ASSERT_FALSE(report->children.empty());

    // Drag start of a data object: the payload holds its leaves.
    TreeItem* ggio = model.FindChildItemByPrefix(model.FindLogicalDeviceItem("GenericIO"), "GGIO1");
    wxTreeItemId spcso = tree->ShowModelItem(model.FindChildItem(ggio, "SPCSO1"));
    // The control vetoes a drag unless a handler allows it.
    wxTreeEvent drag(wxEVT_TREE_BEGIN_DRAG, tree, spcso);
    drag.Veto();
    tree->ProcessWindowEvent(drag);
    EXPECT_TRUE(dragState.dragging);
    EXPECT_FALSE(model.GetPayload().empty());
    EXPECT_EQ(model.GetDragText(), "$SPCSO1$");
    EXPECT_FALSE(drag.IsAllowed()) << "no drop handler yet";

    // With a drop handler the release point reaches it in screen coordinates.
    wxPoint dropped(-1, -1);
    tree->SetDropHandler([&](const wxPoint& at) { dropped = at; });
    frame->Show();
    wxTreeEvent dragAgain(wxEVT_TREE_BEGIN_DRAG, tree, spcso);
    dragAgain.Veto();
    tree->ProcessWindowEvent(dragAgain);
    EXPECT_TRUE(dragAgain.IsAllowed());
    wxTreeEvent end(wxEVT_TREE_END_DRAG, tree, spcso);
    end.SetPoint(wxPoint(5, 7));
    tree->ProcessWindowEvent(end);
    EXPECT_EQ(dropped, tree->ClientToScreen(wxPoint(5, 7)));

    // Right click with a report selected shows its settings; Properties does the same.
    wxTreeItemId reportId = tree->ShowModelItem(report);
    ASSERT_TRUE(reportId.IsOk());
    tree->SelectItem(reportId);
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    tree->ProcessWindowEvent(right);
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->LastMessage(), CMultiTree::ReportInfoText(*report->children.front()->data));
    wxCommandEvent properties(wxEVT_MENU, CIEDTree::kPropertiesCommand);
    tree->ProcessWindowEvent(properties);
    EXPECT_EQ(ui->Messages().size(), 2u);
    EXPECT_EQ(tree->GetSelection(), reportId);
}

} // namespace
