/*
 * Tests `CIEDTreeModel`: filling a data object's subtree from DO and DA type templates, building
 * item paths, finding and walking items, drag payloads and texts, and report info shown on
 * right-click. `Flatten` turns a subtree into comparable rows. `IedTreeFill` builds IED1 / LD0 /
 * XCBR1 / Pos and expands it from hand-made templates, collecting the leaves in a `_DO_ENTRY`.
 * `IedTreeSearch` uses a fixed hand-built tree whose entry texts carry "name: description" forms.
 * `ControlTypeMap` supplies per-object control codes that the expansion reads.
 */
#include "CDAType.h"
#include "CDOType.h"
#include "CIEDTreeModel.h"
#include "ControlTypeMap.h"
#include "TestSupport.h"
#include "TreeImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// An entry as the tests compare it: depth below the data object, text, image, whether it
// carries a record and the record's tag path.
struct Shown {
    int depth;
    std::string text;
    int image;
    bool hasItem;
    std::string tagPath;
    // Compares all five fields, so any difference in depth, text, image, record or path fails the
    // test.
    bool operator==(const Shown&) const = default;
};

// Lets gtest print the differing rows readably when a vector comparison fails.
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.depth << " " << s.text << " img " << s.image << (s.hasItem ? " item " + s.tagPath : "");
}

// Pre-order and depth-first. The start item itself is left out, and its direct children have depth
// 0. Entries without a record show an empty tag path.
std::vector<Shown> Flatten(const TreeItem* item)
{
    std::vector<Shown> out;
    // A `std::function` is used so the lambda can call itself through the captured `walk`.
    std::function<void(const TreeItem*, int)> walk = [&](const TreeItem* current, int depth) {
        for (const auto& child : current->children) {
            out.push_back({depth, child->text, child->image, child->data != nullptr,
                           child->data ? child->data->tagPath : ""});
            walk(child.get(), depth + 1);
        }
    };
    walk(item, 0);
    return out;
}

// Type templates of the DPC edge case: Pos with stVal, q, Oper, ctlModel, plus SBOw.
struct DpcTemplates {
    CSclObjectMap doTypes;
    CSclObjectMap daTypes;
    // As the expected leaves show, `AddMember`'s fourth argument becomes the leaf's bType and the
    // fifth its FC. `Oper` and `SBOw` share `Oper_T`. `Origin_T` is created after `Oper_T` refers
    // to it, so the type is found only when the expansion runs.
    DpcTemplates()
    {
        CDOType* dpc = doTypes.CreateDOType("DPC_1");
        dpc->AddMember("DA", "stVal", "", "Dbpos", "ST", "0");
        dpc->AddMember("DA", "q", "", "Quality", "ST", "0");
        dpc->AddMember("DA", "Oper", "Oper_T", "Struct", "CO", "0");
        dpc->AddMember("DA", "SBOw", "Oper_T", "Struct", "CO", "0");
        dpc->AddMember("DA", "ctlModel", "", "Enum", "CF", "0");
        CDAType* oper = daTypes.CreateDAType("Oper_T");
        oper->AddBda("ctlVal", "BOOLEAN", "");
        oper->AddBda("origin", "Struct", "Origin_T");
        CDAType* origin = daTypes.CreateDAType("Origin_T");
        origin->AddBda("orCat", "Enum", "");
        origin->AddBda("orIdent", "Octet64", "");
    }
};

class IedTreeFill : public testing::Test {
protected:
    ScopedScriptedUi ui;
    // Declared before `tree` so it exists when `tree` is constructed from it.
    ControlTypeMap controlTypes;
    CIEDTreeModel tree{controlTypes};
    DpcTemplates templates;
    _DO_ENTRY doEntry{"Pos"};
    TreeItem* doItem = nullptr;

    void SetUp() override
    {
        tree.SetIedName("IED1");
        TreeItem* root = tree.InsertEntry(nullptr, "IED1", ImageIed);
        TreeItem* ld = tree.InsertEntry(root, "LD0", ImageLogicalDevice);
        TreeItem* ln = tree.InsertEntry(ld, "XCBR1", ImageLogicalNode);
        doItem = tree.InsertEntry(ln, "Pos", ImageDataObject);
    }
    void Expand(const std::string& typeId)
    {
        // The domain "IED1LD0" is the IED and LD names joined. The entry is `doItem` and the
        // leaves go to `doEntry`.
        tree.ExpandDoType("IED1LD0", "XCBR1", "Pos", templates.doTypes, templates.daTypes, typeId, doItem, &doEntry, "");
    }
};

// `SBOw` is shown with the same subtree as `Oper`, but only `Oper`'s leaves carry records. Both
// structures still add their leaves to `doEntry`.
TEST_F(IedTreeFill, DoubleBreakerPositionGivesThePartsEntriesAndLeaves)
{
    Expand("DPC_1");
    const std::vector<Shown> expected = {
        {0, "stVal", 5, true, "XCBR1$ST$Pos$stVal"},
        {0, "q", 5, true, "XCBR1$ST$Pos$q"},
        {0, "Oper", 7, false, ""},
        {1, "ctlVal", 29, true, "XCBR1$CO$Pos$Oper$ctlVal"},
        {1, "origin", 0, false, ""},
        {2, "orCat", 29, true, "XCBR1$CO$Pos$Oper$origin$orCat"},
        {2, "orIdent", 29, true, "XCBR1$CO$Pos$Oper$origin$orIdent"},
        {0, "SBOw", 7, false, ""},
        {1, "ctlVal", 29, false, ""},
        {1, "origin", 0, false, ""},
        {2, "orCat", 29, false, ""},
        {2, "orIdent", 29, false, ""},
        {0, "ctlModel", 10, true, "XCBR1$CF$Pos$ctlModel"},
    };
    EXPECT_EQ(Flatten(doItem), expected);

    struct Leaf {
        std::string reference, dotted, fc, bType;
    };
    const std::vector<Leaf> leaves = {
        {"XCBR1$ST$Pos$stVal", "stVal", "ST", "Dbpos"},
        {"XCBR1$ST$Pos$q", "q", "ST", "Quality"},
        {"XCBR1$CO$Pos$Oper$ctlVal", "Oper.ctlVal", "CO", "BOOLEAN"},
        {"XCBR1$CO$Pos$Oper$origin$orCat", "Oper.origin.orCat", "CO", "Enum"},
        {"XCBR1$CO$Pos$Oper$origin$orIdent", "Oper.origin.orIdent", "CO", "Octet64"},
        {"XCBR1$CO$Pos$SBOw$ctlVal", "SBOw.ctlVal", "CO", "BOOLEAN"},
        {"XCBR1$CO$Pos$SBOw$origin$orCat", "SBOw.origin.orCat", "CO", "Enum"},
        {"XCBR1$CO$Pos$SBOw$origin$orIdent", "SBOw.origin.orIdent", "CO", "Octet64"},
        {"XCBR1$CF$Pos$ctlModel", "ctlModel", "CF", "Enum"},
    };
    // The leaves appear in template order, depth-first. The FC is put after the LN in the
    // reference, parts are joined by '$', and the dotted names are joined by '.'.
    ASSERT_EQ(doEntry.das.size(), leaves.size());
    for (size_t i = 0; i < leaves.size(); ++i) {
        SCOPED_TRACE(leaves[i].reference);
        EXPECT_EQ(doEntry.das[i]->referencePath, leaves[i].reference);
        EXPECT_EQ(doEntry.das[i]->dottedName, leaves[i].dotted);
        EXPECT_EQ(doEntry.das[i]->fc, leaves[i].fc);
        EXPECT_EQ(doEntry.das[i]->bType, leaves[i].bType);
        EXPECT_EQ(doEntry.das[i]->domain, "IED1LD0");
    }

    const MappedItem& stVal = *doItem->children[0]->data;
    // `fillText2` holds the domain and `fillText3` the basic type.
    EXPECT_EQ(stVal.fillText2, "IED1LD0");
    EXPECT_EQ(stVal.fillText3, "Dbpos");
    EXPECT_FALSE(stVal.isControlItem);
    EXPECT_FALSE(stVal.isControlBlockItem);
    EXPECT_FALSE(stVal.isGooseItem);

    // `children[2]` is `Oper` and its first child is `ctlVal`. The control model name is the
    // enclosing structure's name, and the number is "0" when the control map has no entry.
    const MappedItem& ctlVal = *doItem->children[2]->children[0]->data;
    EXPECT_TRUE(ctlVal.isControlItem);
    EXPECT_EQ(ctlVal.controlModelName, "Oper");
    EXPECT_EQ(ctlVal.fillText3, "BOOLEAN");
    EXPECT_EQ(ctlVal.controlModelNumber, "0");
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(IedTreeFill, ControlCodeIsLookedUpPerDataObjectNotCachedOnTheType)
{
    // The key is domain$LN$DO, so only XCBR1's Pos gets code 4.
    controlTypes.SetControlType("IED1LD0$XCBR1$Pos", 4);
    Expand("DPC_1");
    EXPECT_EQ(doItem->children[2]->children[0]->data->controlModelNumber, "4");

    // A second data object of the same type in another LN keeps its own code.
    TreeItem* other = tree.InsertEntry(doItem->parent->parent, "XCBR2", ImageLogicalNode);
    TreeItem* otherPos = tree.InsertEntry(other, "Pos", ImageDataObject);
    _DO_ENTRY otherEntry("Pos");
    tree.ExpandDoType("IED1LD0", "XCBR2", "Pos", templates.doTypes, templates.daTypes, "DPC_1", otherPos,
                      &otherEntry, "");
    EXPECT_EQ(otherPos->children[2]->children[0]->data->controlModelNumber, "0");
    // The shared template member keeps -1, so the code is not stored on the type.
    EXPECT_EQ(templates.doTypes.LookupAs<CDOType>("DPC_1")->GetMembers()[2]->controlModel, -1);
}

// Covers a struct array, a plain array, an unknown FC, SP data directly under the DO and inside a
// structure, a DA and an SDO whose types do not exist, and a valid SDO.
TEST_F(IedTreeFill, ArraysSetpointsUnknownConstraintsAndMissingTypes)
{
    CDOType* odd = templates.doTypes.CreateDOType("ODD");
    odd->AddMember("DA", "arr", "Origin_T", "Struct", "MX", "3");
    odd->AddMember("DA", "vals", "", "INT32", "MX", "4");
    odd->AddMember("DA", "vendor", "", "INT8", "ZZ", "0");
    odd->AddMember("DA", "setMag", "", "FLOAT32", "SP", "0");
    odd->AddMember("DA", "spStruct", "Oper_T", "Struct", "SP", "0");
    odd->AddMember("DA", "lost", "NO_SUCH_DA", "Struct", "ST", "0");
    odd->AddMember("SDO", "sub", "NO_SUCH_DO", "", "", "");
    odd->AddMember("SDO", "phs", "DPC_1", "", "", "");
    Expand("ODD");

    // Keeps only the entries directly below the data object.
    const std::vector<Shown> top = [&] {
        std::vector<Shown> shown;
        for (const Shown& s : Flatten(doItem))
            if (s.depth == 0)
                shown.push_back(s);
        return shown;
    }();
    const std::vector<Shown> expected = {
        {0, "arr", 6, false, ""},
        {0, "vals", 6, true, "XCBR1$MX$Pos$vals"},
        {0, "vendor", 0, true, "XCBR1$ZZ$Pos$vendor"},
        {0, "setMag", 8, true, "XCBR1$SP$Pos$setMag"},
        {0, "spStruct", 8, false, ""},
        {0, "lost", 5, false, ""},
        {0, "sub", 23, false, ""},
        {0, "phs", 23, false, ""},
    };
    EXPECT_EQ(top, expected);

    const TreeItem* arr = doItem->children[0].get();
    ASSERT_EQ(arr->children.size(), 2u);
    // The count goes into the path segment as "arr[3]" rather than making one child per element.
    // The children are `Origin_T`'s two members.
    EXPECT_EQ(arr->children[0]->data->tagPath, "XCBR1$MX$Pos$arr[3]$orCat");
    EXPECT_EQ(arr->children[0]->image, 0);
    EXPECT_FALSE(arr->children[0]->data->isControlItem);
    // An SP leaf in a structure is a control leaf; directly below the DO a data leaf.
    EXPECT_FALSE(doItem->children[3]->data->isControlItem);
    EXPECT_EQ(doItem->children[4]->children[0]->image, 29);
    EXPECT_TRUE(doItem->children[4]->children[0]->data->isControlItem);
    EXPECT_TRUE(doItem->children[5]->children.empty());
    EXPECT_TRUE(doItem->children[6]->children.empty());

    // A sub data object: its name leads the dotted names and joins the reference path.
    const TreeItem* phs = doItem->children[7].get();
    ASSERT_FALSE(phs->children.empty());
    EXPECT_EQ(phs->children[0]->data->tagPath, "XCBR1$ST$Pos$phs$stVal");
    bool found = false;
    for (const auto& leaf : doEntry.das)
        found = found || (leaf->dottedName == "phs.Oper.ctlVal" && leaf->referencePath == "XCBR1$CO$Pos$phs$Oper$ctlVal");
    EXPECT_TRUE(found);
}

// A DO that contains itself and a DA that contains itself are both expanded only to the depth
// bound, with a single message naming a `LOOP_` type. The leaf count stays between the two limits.
TEST_F(IedTreeFill, SelfReferringTypesStopAtTheDepthBoundWithOneMessage)
{
    CDOType* loop = templates.doTypes.CreateDOType("LOOP_DO");
    loop->AddMember("DA", "v", "", "INT32", "ST", "0");
    loop->AddMember("SDO", "again", "LOOP_DO", "", "", "");
    CDAType* loopDa = templates.daTypes.CreateDAType("LOOP_DA");
    loopDa->AddBda("x", "INT8", "");
    loopDa->AddBda("self", "Struct", "LOOP_DA");
    loop->AddMember("DA", "s", "LOOP_DA", "Struct", "MX", "0");
    Expand("LOOP_DO");
    EXPECT_EQ(ui->Messages().size(), 1u);
    EXPECT_NE(ui->LastMessage().find("LOOP_"), std::string::npos);
    EXPECT_LT(doEntry.das.size(), 10000u);
    EXPECT_GT(doEntry.das.size(), 10u);

    // Two references back to the type at every level still end soon.
    CDOType* fork = templates.doTypes.CreateDOType("FORK");
    fork->AddMember("DA", "v", "", "INT32", "ST", "0");
    fork->AddMember("SDO", "left", "FORK", "", "", "");
    fork->AddMember("SDO", "right", "FORK", "", "", "");
    // A DO with two self-references has one `v` leaf per node at each level, so it forms a full
    // binary tree with 2^kMaxTypeDepth − 1 leaves; a bound of 3 would give 1 + 2 + 4 = 7. No new
    // message appears here because the test expects one per load.
    ui->Clear();
    _DO_ENTRY forkEntry("Fork");
    TreeItem* forkItem = tree.InsertEntry(doItem->parent, "Fork", ImageDataObject);
    tree.ExpandDoType("IED1LD0", "XCBR1", "Fork", templates.doTypes, templates.daTypes, "FORK", forkItem, &forkEntry, "");
    EXPECT_TRUE(ui->Messages().empty()) << "one message per load";
    EXPECT_EQ(forkEntry.das.size(), (1u << CIEDTreeModel::kMaxTypeDepth) - 1);
}

// A hand-built tree: IED1 / LD0: Protection / XCBR1: Breaker / Pos / stVal, Oper / ctlVal, origin /
// orCat, and an entry under a log constraint image.
class IedTreeSearch : public testing::Test {
protected:
    ScopedScriptedUi ui;
    ControlTypeMap controlTypes;
    CIEDTreeModel tree{controlTypes};
    TreeItem *root, *ld, *ln, *pos, *stVal, *oper, *ctlVal, *orCat, *logged, *loggedLeaf, *ld2;

    // The LD and LN texts keep their descriptions after ": ". `Log` sits under image 17 and its
    // leaf text "x: y" has a colon of its own.
    void SetUp() override
    {
        root = tree.InsertEntry(nullptr, "IED1", ImageIed);
        ld = tree.InsertEntry(root, "LD0: Protection", ImageLogicalDevice);
        ln = tree.InsertEntry(ld, "XCBR1: Breaker", ImageLogicalNode);
        pos = tree.InsertEntry(ln, "Pos", ImageDataObject);
        stVal = tree.InsertEntry(pos, "stVal", 5, std::make_unique<MappedItem>());
        oper = tree.InsertEntry(pos, "Oper", 7);
        ctlVal = tree.InsertEntry(oper, "ctlVal", ImageControl, std::make_unique<MappedItem>());
        TreeItem* origin = tree.InsertEntry(oper, "origin", ImageIed);
        orCat = tree.InsertEntry(origin, "orCat", ImageControl, std::make_unique<MappedItem>());
        logged = tree.InsertEntry(pos, "Log", 17);
        loggedLeaf = tree.InsertEntry(logged, "x: y", ImageIed, std::make_unique<MappedItem>());
        ld2 = tree.InsertEntry(root, "MEAS", ImageLogicalDevice);
    }
};

// The FC comes from where the entry sits: `stVal` gives ST, everything under `Oper` gives CO, and
// the rest give XX. The LN's own text and the logged leaf's text go into the path uncut.
TEST_F(IedTreeSearch, BuildItemPathTable)
{
    struct Case {
        TreeItem* item;
        std::string path;
        std::string fc;
    };
    const Case cases[] = {
        {stVal, "IED1$LD0$XCBR1$ST$Pos$stVal", "ST"},
        {pos, "IED1$LD0$XCBR1$XX$Pos", "XX"},
        {ctlVal, "IED1$LD0$XCBR1$CO$Pos$Oper$ctlVal", "CO"},
        {orCat, "IED1$LD0$XCBR1$CO$Pos$Oper$origin$orCat", "CO"},
        {oper, "IED1$LD0$XCBR1$CO$Pos$Oper", "CO"},
        {loggedLeaf, "IED1$LD0$XCBR1$XX$Pos$Log$x: y", "XX"},
        {ln, "IED1$LD0$XCBR1: Breaker$XX", "XX"},
    };
    for (const Case& c : cases) {
        std::string path, fc;
        tree.BuildItemPath(c.item, path, fc);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(fc, c.fc);
    }
}

TEST_F(IedTreeSearch, FindOperationsAndPreOrderWalk)
{
    // A logical device matches only the whole name before ": ", so "LD" does not find "LD0".
    // `FindChildItem` compares the full text, and the prefix search matches the start of it.
    EXPECT_EQ(tree.FindLogicalDeviceItem("LD0"), ld);
    EXPECT_EQ(tree.FindLogicalDeviceItem("MEAS"), ld2);
    EXPECT_EQ(tree.FindLogicalDeviceItem("LD"), nullptr);
    EXPECT_EQ(tree.FindChildItem(ld, "XCBR1"), nullptr);
    EXPECT_EQ(tree.FindChildItem(ld, "XCBR1: Breaker"), ln);
    EXPECT_EQ(tree.FindChildItem(nullptr, "XCBR1"), nullptr);
    EXPECT_EQ(tree.FindChildItemByPrefix(ld, "XCBR"), ln);
    EXPECT_EQ(tree.FindChildItemByPrefix(ld, "XCBR2"), nullptr);

    std::vector<std::string> order;
    // Pre-order visits every item once, then the next sibling of an ancestor, ending with MEAS.
    // `ItemName` drops the text from the colon on.
    for (TreeItem* item = root; item; item = tree.GetNextItemEx(item, CMultiTree::NextPreOrder))
        order.push_back(CMultiTree::ItemName(item->text));
    const std::vector<std::string> expected = {"IED1", "LD0", "XCBR1", "Pos", "stVal", "Oper", "ctlVal",
                                               "origin", "orCat", "Log", "x", "MEAS"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(tree.GetNextItemEx(stVal, CMultiTree::NextParent), pos);
    EXPECT_EQ(tree.GetNextItemEx(root, CMultiTree::NextParent), nullptr);
    EXPECT_EQ(tree.GetNextItemEx(ld, CMultiTree::NextSibling), ld2);
    // A leading colon leaves the text whole, and the space before " : " is trimmed as well.
    EXPECT_EQ(CMultiTree::ItemName(":odd"), ":odd");
    EXPECT_EQ(CMultiTree::ItemName("brcbA01 : Reports"), "brcbA01");
}

TEST_F(IedTreeSearch, DragRefusalsShowTheirTextAndLeaveThePayloadEmpty)
{
    TreeItem* reports = tree.InsertEntry(ln, "Reports", ImageReports);
    TreeItem* goose = tree.InsertEntry(ln, "Goose", ImageGoose);
    struct Case {
        TreeItem* item;
        const char* message;
    };
    const Case cases[] = {
        {reports, "You must drag the desired report(s) one at a time."},
        {goose, "You must drag the desired GOOSE one at a time."},
        {ld, "You cannot drag an entire Logical Device in one move."},
        {ln, "You cannot drag an entire Logical Node in one move."},
    };
    TreeDragState state;
    tree.SetDragState(&state);
    // Each round first fills the payload with a good drag and resets the state. The refused drag
    // must then clear the payload, show its text, and still mark this tree as the dragging source.
    for (const Case& c : cases) {
        ui->Clear();
        tree.BeginDrag(stVal);
        ASSERT_FALSE(tree.GetPayload().empty());
        state = {};
        EXPECT_FALSE(tree.BeginDrag(c.item));
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(tree.GetPayload().empty());
        EXPECT_EQ(state.source, &tree);
        EXPECT_TRUE(state.dragging);
    }
}

TEST_F(IedTreeSearch, DraggingADataObjectTakesItsLeavesInTreeOrder)
{
    // The first payload record is a new one for Pos, not any leaf's record. After it come the
    // leaves' own records in tree order, the logged leaf included.
    EXPECT_TRUE(tree.BeginDrag(pos));
    // The dragged node first (with a record of the payload's own), then every item below it;
    // the leaves' own records among them in tree order.
    const std::vector<MappedItem*> expected = {stVal->data.get(), ctlVal->data.get(), orCat->data.get(),
                                               loggedLeaf->data.get()};
    const auto ownRecords = [&] {
        std::vector<MappedItem*> own;
        for (MappedItem* record : tree.GetPayload()) {
            if (std::find(expected.begin(), expected.end(), record) != expected.end())
                own.push_back(record);
        }
        return own;
    };
    ASSERT_FALSE(tree.GetPayload().empty());
    EXPECT_EQ(tree.GetPayload().front()->doName, "Pos");
    EXPECT_EQ(std::find(expected.begin(), expected.end(), tree.GetPayload().front()), expected.end());
    EXPECT_EQ(ownRecords(), expected);
    EXPECT_EQ(tree.GetDragText(), "$Pos$");
    EXPECT_EQ(tree.GetCaretItem(), pos);
    // The whole IED may be dragged even though an LD may not, and it carries the same leaf
    // records.
    EXPECT_TRUE(tree.BeginDrag(root));
    EXPECT_EQ(ownRecords(), expected);
    EXPECT_TRUE(ui->Messages().empty());

    TreeItem* reports = tree.InsertEntry(ln, "Reports", ImageReports);
    TreeItem* report = tree.InsertEntry(reports, "brcbA01 : Status", ImageReports);
    TreeItem* bare = tree.InsertEntry(reports, "brcbB", ImageReports);
    EXPECT_TRUE(tree.BeginDrag(report));
    // The drag text keeps the space before " : ". A report name without a colon gives "RPT/"
    // alone.
    EXPECT_EQ(tree.GetDragText(), "RPT/brcbA01 ");
    EXPECT_TRUE(tree.BeginDrag(bare));
    EXPECT_EQ(tree.GetDragText(), "RPT/");
}

// Builds one report member record. Only `buffered`, the buffer time and the overflow field vary,
// so each case in the text table shows which lines depend on them.
MappedItem ReportMember(bool buffered, const std::string& bufTime, const std::string& bufOvfl)
{
    MappedItem item;
    item.tagPath = "LLN0$ST$Mod$stVal";
    item.dataPath = "brcbA01";
    item.intgPd = 1000;
    item.rptId = "IED1LD0/LLN0$BR$brcbA";
    item.confRev = "3";
    item.buffered = buffered;
    item.bufTime = bufTime;
    item.triggerDchg = true;
    item.triggerGi = true;
    item.optionalFields[MappedItem::OptBufOvfl] = bufOvfl;
    item.optionalFields[MappedItem::OptConfigRef] = "true";
    item.optionalFields[MappedItem::OptDataRef] = "false";
    item.optionalFields[MappedItem::OptDataSet] = "true";
    item.optionalFields[MappedItem::OptEntryId] = "";
    item.optionalFields[MappedItem::OptReasonCode] = "true";
    item.optionalFields[MappedItem::OptSeqNum] = "false";
    item.optionalFields[MappedItem::OptTimeStamp] = "true";
    return item;
}

// The buffered line appears only when `buffered` is true, the `bufTime` line only when it is not
// empty, and the `bufOvfl` line only when not empty, placed first under "Optional Field". Only
// `dchg` and `gi` are shown as Enable, matching the two triggers set.
TEST(IedTreeReportInfo, TextTable)
{
    const std::string head = "Report Control Block"
                             "\n   tag name   \t\t : LLN0$ST$Mod$stVal"
                             "\n   name       \t\t : brcbA01"
                             "\n   datSet     \t\t : true"
                             "\n   intgPd     \t\t : 1000"
                             "\n   rptID      \t\t : IED1LD0/LLN0$BR$brcbA"
                             "\n   confRev    \t\t : 3";
    const std::string triggers = "\n\nTrigger Option"
                                 "\n   dchg       \t\t : Enable"
                                 "\n   dupd       \t\t : Disable"
                                 "\n   qchg       \t\t : Disable"
                                 "\n   gi         \t\t\t : Enable"
                                 "\n   period     \t\t : Disable"
                                 "\n\nOptional Field";
    const std::string tail = "\n   configRef  \t\t : true"
                             "\n   dataRef    \t\t : false"
                             "\n   dataset    \t\t : true"
                             "\n   entryID    \t\t : "
                             "\n   reasonCode \t\t : true"
                             "\n   seqNum     \t\t : false"
                             "\n   timestamp  \t\t : true";
    struct Case {
        MappedItem item;
        std::string expected;
    };
    const Case cases[] = {
        {ReportMember(false, "", ""), head + triggers + tail},
        {ReportMember(true, "", ""), head + "\n   buffered   \t\t : Yes" + triggers + tail},
        {ReportMember(true, "50", "true"),
         head + "\n   buffered   \t\t : Yes\n   bufTime    \t\t : 50" + triggers + "\n   bufOvfl    \t\t : true" + tail},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMultiTree::ReportInfoText(c.item), c.expected);
}

TEST_F(IedTreeSearch, PropertiesShowTheSelectedReportOnly)
{
    TreeItem* reports = tree.InsertEntry(ln, "Reports", ImageReports);
    TreeItem* report = tree.InsertEntry(reports, "brcbA01 : Status", ImageReports);
    TreeItem* empty = tree.InsertEntry(reports, "brcbB : x", ImageReports);
    tree.InsertEntry(report, "LLN0$ST$Mod$stVal", 5,
                     std::make_unique<MappedItem>(ReportMember(true, "", "")));

    // Right-clicking a report that has a member shows that member's info as one message and moves
    // the caret to the report.
    tree.SelectItem(report);
    tree.OnRightClick();
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->LastMessage(), CMultiTree::ReportInfoText(ReportMember(true, "", "")));
    EXPECT_EQ(tree.GetCaretItem(), report);

    ui->Clear();
    // A report without members, a data object, and no selection show nothing, whether by
    // right-click or by `OnProperties`.
    for (TreeItem* item : {empty, pos, static_cast<TreeItem*>(nullptr)}) {
        tree.SelectItem(item);
        tree.OnRightClick();
        tree.OnProperties();
    }
    EXPECT_TRUE(ui->Messages().empty());
}

} // namespace
