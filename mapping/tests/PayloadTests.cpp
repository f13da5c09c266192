/*
 * Checks the payload that CIEDTreeModel builds when a tree item is dragged. This covers the
 * MappedItem records for a data attribute, a data object, a control structure, and the members of
 * report and GOOSE control blocks, with their paths, type identifiers, control models and support
 * flags. The fixture loads the payload fixture as IED1 and selects it. Drag finds an item by its
 * labels, starts a drag on it and returns the model's payload, which each new drag replaces.
 */
#include "CIEDTreeModel.h"
#include "ControlTypeMap.h"
#include "PayloadFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class Payload : public testing::Test {
protected:
    ScopedScriptedUi ui;
    TempDir dir;
    ControlTypeMap controlTypes;
    CIEDTreeModel tree{controlTypes};

    void SetUp() override
    {
        std::string manufacturer = "Maker";
        ASSERT_TRUE(tree.LoadSclFile(dir.Write("ied.scd", PayloadFixtureScl("IED1")), "IED1", manufacturer));
        tree.SetSelectedIedName("IED1");
    }
    TreeItem* Find(const std::vector<std::string>& labels) const
    {
        return FindTreePath(tree, labels);
    }
    // Uses EXPECT rather than ASSERT, so an item that is not found or a refused drag is reported
    // while the test goes on.
    const std::vector<MappedItem*>& Drag(const std::vector<std::string>& labels)
    {
        TreeItem* item = Find(labels);
        EXPECT_NE(item, nullptr);
        EXPECT_TRUE(tree.BeginDrag(item));
        return tree.GetPayload();
    }
};

TEST_F(Payload, DataAttributeGivesPathsAndTypeOfItsDataObject)
{
    const auto& payload = Drag({"LD0", "XCBR1", "Pos", "stVal"});
    ASSERT_EQ(payload.size(), 1u);
    const MappedItem& item = *payload[0];
    // dataPath joins IED, LD, LN, FC, DO and DA with $. MmsPath joins IED and LD, then adds / and
    // the rest. The type identifier is IED, FC and the DO type DPC_1.
    EXPECT_EQ(item.dataPath, "IED1$LD0$XCBR1$ST$Pos$stVal");
    EXPECT_EQ(item.MmsPath(), "IED1LD0/XCBR1$ST$Pos$stVal");
    EXPECT_EQ(item.TypeIdentifier(), "IED1$ST$DPC_1");
    EXPECT_EQ(item.doName, "Pos");
    EXPECT_EQ(item.lnClass, "XCBR");
    EXPECT_EQ(item.lnInst, "1");
    EXPECT_TRUE(item.cdcSupported);
    EXPECT_FALSE(item.ControlBlockPayload());
    // The tree item's own record is updated in place.
    EXPECT_EQ(payload[0], Find({"LD0", "XCBR1", "Pos", "stVal"})->data.get());
}

TEST_F(Payload, DataObjectComesFirstThenItsItemsInTreeOrder)
{
    const auto& payload = Drag({"LD0", "XCBR1", "Pos"});
    ASSERT_GE(payload.size(), 4u);
    // The data object's own record comes first, with XX in the FC place. Its attributes follow in
    // template order: stVal, q, Oper.
    EXPECT_EQ(payload[0]->dataPath, "IED1$LD0$XCBR1$XX$Pos");
    EXPECT_EQ(payload[1]->dataPath, "IED1$LD0$XCBR1$ST$Pos$stVal");
    EXPECT_EQ(payload[2]->dataPath, "IED1$LD0$XCBR1$ST$Pos$q");
    EXPECT_EQ(payload[3]->dataPath, "IED1$LD0$XCBR1$CO$Pos$Oper");
}

TEST_F(Payload, ControlStructureAndControlModel)
{
    const auto& payload = Drag({"LD0", "XCBR1", "Pos", "Oper"});
    ASSERT_GE(payload.size(), 2u);
    EXPECT_EQ(payload[0]->TypeIdentifier(), "IED1$da$Oper_T");
    // Oper's type is written as IED, da and the DA type Oper_T. XCBR1's sbo-with-enhanced-security
    // becomes control model 4.
    EXPECT_EQ(payload[0]->ControlModel(), "4");
    // Leaves below Oper keep the control structure's type.
    EXPECT_EQ(payload[1]->dataPath, "IED1$LD0$XCBR1$CO$Pos$Oper$ctlVal");
    EXPECT_EQ(payload[1]->TypeIdentifier(), "IED1$da$Oper_T");
}

TEST_F(Payload, ControlModelFallsBackThroughTheDataObjectType)
{
    // CSWI1.Pos has no instance value; its type SPC_1 declares sbo-with-normal-security.
    const auto& payload = Drag({"LD0", "CSWI1", "Pos", "Oper"});
    ASSERT_FALSE(payload.empty());
    // SPC_1's sbo-with-normal-security gives control model 2.
    EXPECT_EQ(payload[0]->ControlModel(), "2");
    EXPECT_EQ(tree.FindLNodeTypeForDo("Pos", "CSWI"), "CSWI_T");
    // An unknown class falls back to XCBR_T, the first node type in the templates with a Pos. A
    // missing data object gives an empty id.
    EXPECT_EQ(tree.FindLNodeTypeForDo("Pos", "nothing"), "XCBR_T");
    EXPECT_EQ(tree.FindLNodeTypeForDo("Absent", "CSWI"), "");
}

TEST_F(Payload, UnsupportedClassMakesEveryRecordUnsupported)
{
    const auto& payload = Drag({"LD0", "MHAI1", "HA"});
    ASSERT_FALSE(payload.empty());
    // HA's type belongs to the unsupported class HMV, so every record of the drag is flagged,
    // while MMXU's TotW is not.
    for (const MappedItem* item : payload)
        EXPECT_FALSE(item->cdcSupported) << item->dataPath;
    const auto& other = Drag({"LD0", "MMXU1", "TotW"});
    ASSERT_FALSE(other.empty());
    for (const MappedItem* item : other)
        EXPECT_TRUE(item->cdcSupported) << item->dataPath;
}

TEST_F(Payload, ReportMembers)
{
    const auto& payload = Drag({"LD0", "LLN0", "Reports", "rpt1"});
    ASSERT_EQ(payload.size(), 2u);
    const MappedItem& first = *payload[0];
    EXPECT_EQ(first.KindText(), "RPT/rpt1");
    EXPECT_TRUE(first.ControlBlockPayload());
    EXPECT_TRUE(first.ReportNode());
    // The subscription name joins LD instance, LN and control block name with underscores. Members
    // carry the bare DO type DPC_1 instead of the IED$FC$ form of a tree drag, and ParentCode 1.
    EXPECT_EQ(first.SubscriptionName(), "LD0_LLN0_rpt1");
    EXPECT_EQ(first.ldInstance, "LD0");
    EXPECT_EQ(first.lnName, "XCBR1");
    EXPECT_EQ(first.doName, "Pos");
    EXPECT_EQ(first.daName, "stVal");
    EXPECT_EQ(first.TypeIdentifier(), "DPC_1");
    EXPECT_EQ(first.ParentCode(), 1);
    EXPECT_NE(first.dataSet, nullptr);
    EXPECT_EQ(payload[1]->lnName, "MMXU1");
    EXPECT_EQ(payload[1]->TypeIdentifier(), "MV_1");
    // A later drag frees the records the payload alone held.
    Drag({"LD0", "XCBR1", "Pos", "stVal"});
    EXPECT_EQ(tree.GetPayload().size(), 1u);
}

TEST_F(Payload, ReportWithWholeLogicalNodeKeepsTheMembersBefore)
{
    const auto& payload = Drag({"LD0", "LLN0", "Reports", "rpt2"});
    // DS2 has three entries. The third names no data object, so a message is shown and the two
    // entries before it remain.
    EXPECT_EQ(payload.size(), 2u);
    EXPECT_EQ(ui->Messages(),
              std::vector<std::string>{"The selection of datasets that include an entire logical node is not supported."});
}

TEST_F(Payload, GooseMembers)
{
    const auto& payload = Drag({"LD0", "LLN0", "Goose", "gcb1"});
    ASSERT_EQ(payload.size(), 2u);
    EXPECT_EQ(payload[0]->KindText(), "GSE/gcb1");
    EXPECT_TRUE(payload[0]->GooseNode());
    EXPECT_EQ(payload[0]->SubscriptionName(), "LD0_LLN0_gcb1");
    // LLN0 member: the type of its data object in the node type with id LLN0.
    EXPECT_EQ(payload[0]->lnName, "LLN0");
    EXPECT_EQ(payload[0]->TypeIdentifier(), "ENS_Mod");
    EXPECT_TRUE(payload[0]->cdcSupported);
    // HMV_1 is the unsupported harmonics type, so only this member is flagged.
    EXPECT_EQ(payload[1]->TypeIdentifier(), "HMV_1");
    EXPECT_FALSE(payload[1]->cdcSupported);
}

} // namespace
