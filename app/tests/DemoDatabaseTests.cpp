#include "CMainDoc.h"
#include "CModuleConfigWriter.h"
#include "TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::string ToolOutput(const std::vector<std::string>& argv)
{
    std::string output;
    EXPECT_EQ(RunTool(argv, &output), 0) << argv.back();
    return output;
}

std::string XPath(const std::string& file, const std::string& expression)
{
    std::string out = ToolOutput({"xmllint", "--xpath", expression, file});
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

class DemoDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("xmllint") || !HaveTool("sqlite3"))
            ORVANTA_SKIP() << "xmllint or sqlite3 is missing";
        const std::string demo = std::string(ORVANTA_SOURCE_DIR) + "/demo/";
        for (const char* name : {"Demo.prj", "Demo.prx", "Demo.db", "DemoRelay.icd"})
            fs::copy_file(demo + name, dir / name, fs::copy_options::overwrite_existing);
    }

    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
};

TEST_F(DemoDatabase, HoldsTheDemoMappingAndPublication)
{
    const std::string db = dir / "Demo.db";
    EXPECT_EQ(ToolOutput({"sqlite3", db, "SELECT tagName, isParent, isCmdTag FROM TAGs WHERE isParent <> 0"}),
              "DemoRelay$LD0$XCBR1$ST$Loc|1|1\n"
              "DemoRelay$LD0$XCBR1$ST$OpCnt$stVal|3|1\n"
              "DemoRelay$LD0$XCBR1$CO$Pos$Oper|1|1\n"
              "DemoRelay$LD0$MMXU1$MX$TotW|1|0\n"
              "DemoRelay$LD0$XCBR1$ST$Pos|1|0\n");
    EXPECT_EQ(ToolOutput({"sqlite3", db, "SELECT count(*) FROM TAGs WHERE isParent = 0"}), "12\n");
    EXPECT_EQ(ToolOutput({"sqlite3", db,
                          "SELECT tagName, rptname FROM REPORTS; SELECT tagName, gcref FROM GOOSE; "
                          "SELECT IEDname, ldInst, ldName FROM LDNAME; SELECT IEDname FROM IED; "
                          "SELECT Name, FCDAObjectCount FROM Dataset; SELECT TagName, Datatype FROM FCDAObject; "
                          "SELECT GooseName, DatasetName FROM GooseOjbects"}),
              "DemoRelay$LD0$MMXU1$MX$TotW|urcbMeasure\n"
              "DemoRelay$LD0$XCBR1$ST$Pos|DemoRelayLD0/LLN0$GO$gcbStatus\n"
              "DemoRelay|LD0|DemoRelayLD0\n"
              "QORV_61850Z\n"
              "DemoPublish|2\n"
              "B0001|BOOL\n"
              "I0001|INT\n"
              "DemoGoose|DemoPublish\n");
    // The package carries the database.
    EXPECT_EQ(XPath(dir / "Demo.prx", "count(/Project/File[@Type='db'])"), "1");
}

TEST_F(DemoDatabase, GivesAModuleConfigurationWithTheMappedTypesAndTags)
{
    CMainDoc doc;
    doc.ResetProject();
    ASSERT_TRUE(doc.OpenProjectFile(dir / "Demo.prj", true));
    ModuleConfigState state;
    L5xExportState l5x;
    const std::string cfg = dir / "Demo.cfg";
    ASSERT_TRUE(CModuleConfigWriter(doc, state, l5x).WriteModuleConfig(cfg));
    ASSERT_EQ(RunTool({"xmllint", "--noout", cfg}), 0);

    const struct {
        const char* expression;
        const char* count;
    } cases[] = {
        {"count(//types/type)", "5"},
        {"count(//type[@n='DemoSPS']/fld)", "3"},
        {"count(//type[@n='DemoOperDPC']/fld)", "5"},
        {"count(//type[@n='DemoOperDPC']/fld[@n='ctlVal' and @t='BOOL'])", "1"},
        {"count(//type[@n='DemoMV']/fld[@n='mag$f' and @t='REAL'])", "1"},
        {"count(//type[@n='DemoDPC']/fld)", "2"},
        {"count(//type[@n='Server61850DB']/fld)", "6"},
        {"count(//tags/tag[@t='DemoSPS' and @n='DemoRelay$LD0$XCBR1$ST$Loc'])", "1"},
        {"count(//tags/tag[@t='DINT' and @n='DemoRelay$LD0$XCBR1$ST$OpCnt$stVal'])", "1"},
        {"count(//tags/tag[@t='DemoOperDPC' and @n='DemoRelay$LD0$XCBR1$CO$Pos$Oper'])", "1"},
        {"count(//tags/tag[@t='DemoMV' and @n='DemoRelay$LD0$MMXU1$MX$TotW'])", "1"},
        {"count(//tags/tag[@t='DemoDPC' and @n='DemoRelay$LD0$XCBR1$ST$Pos'])", "1"},
        {"count(//tags/tag[@t='Server61850DB'])", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XPath(cfg, c.expression), c.count) << c.expression;
    EXPECT_TRUE(ui->Messages().empty());
}

} // namespace
