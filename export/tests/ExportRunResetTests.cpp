// An export run starts from an empty Logix working state, whatever an earlier run left in it.
#include "CModuleConfigWriter.h"
#include "ExportFixture.h"

namespace {

// Only the fixture's project, path and database are needed.
class ExportRunReset : public ExportFixture {};

TEST_F(ExportRunReset, ConfigurationRunEmptiesTheLogixWriterLists)
{
    // Fills each list and map, and sets a nonzero DataTypeCount, the way a run on an IED "OLD"
    // would leave them.
    L5xExportState l5x;
    l5x.ConnectedItems = {"OLD$LD0$LLN0$ST$Beh$stVal*INT*2"};
    l5x.DistinctTypeEntries = {"OLD$LD0$LLN0$ST$Beh$stVal*INT*2"};
    l5x.InstanceItems.resize(1);
    l5x.ParsedTypeItems.resize(1);
    l5x.InstanceIeds = {"OLD"};
    l5x.TypeRoots = {"OLD"};
    l5x.TypeLds["OLD"] = {"LD0"};
    l5x.TypeLns["OLD$LD0"] = {"LLN0"};
    l5x.TypeDos["OLD$LD0$LLN0"] = {"ST$Beh"};
    l5x.TypeLeaves["OLD$LD0$LLN0$ST$Beh"] = {"$stVal#INT#2"};
    l5x.LeafTypeNames["OLD$LD0$LLN0$ST$Beh"] = "OLD$LD0$LLN0$ST$Beh";
    l5x.IedConnectionEntries["OLD"] = {"x"};
    l5x.IedConnections["OLD"] = {"Connection_001"};
    l5x.DataTypeCount = 3968;

    ModuleConfigState state;
    // The writer works on this same l5x, so after a successful configuration run every list and
    // map filled above must be empty and the count back to 0.
    ASSERT_TRUE(CModuleConfigWriter(doc, state, l5x).WriteModuleConfig(dir / "P.cfg"));
    EXPECT_TRUE(l5x.ConnectedItems.empty());
    EXPECT_TRUE(l5x.DistinctTypeEntries.empty() && l5x.InstanceItems.empty() && l5x.ParsedTypeItems.empty());
    EXPECT_TRUE(l5x.InstanceIeds.empty() && l5x.TypeRoots.empty() && l5x.TypeLds.empty() && l5x.TypeLns.empty()
                && l5x.TypeDos.empty() && l5x.TypeLeaves.empty() && l5x.LeafTypeNames.empty());
    EXPECT_TRUE(l5x.IedConnectionEntries.empty() && l5x.IedConnections.empty());
    EXPECT_EQ(l5x.DataTypeCount, 0);
}

}  // namespace
