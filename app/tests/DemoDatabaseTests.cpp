#include "AOPcfgNoFileGen.h"
#include "CAopTimeSyncProperty.h"
#include "CGenerateCIDFile.h"
#include "CMainAppCore.h"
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

    // Opens the demo project and writes its module configuration.
    bool WriteConfiguration(const std::string& cfg)
    {
        doc.ResetProject();
        return doc.OpenProjectFile(dir / "Demo.prj", true) &&
               CModuleConfigWriter(doc, state, l5x).WriteModuleConfig(cfg);
    }

    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;
    ModuleConfigState state;
    L5xExportState l5x;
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
    const std::string cfg = dir / "Demo.cfg";
    ASSERT_TRUE(WriteConfiguration(cfg));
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
        // The backplane: the GOOSE subscription, the control and the published members in one
        // high-priority connection; the polled values and the report in a normal one.
        {"string(//Implicit/@conns)", "5"},
        {"count(//tag[starts-with(@n, 'StatusTessoltBP_ReconnectionCount_')])", "5"},
        {"count(//Connection)", "2"},
        {"count(//Connection[1]/Input/Map)", "1"},
        {"string(//Connection[1]/Input/Map[@o='4']/@n)", "DemoRelay$LD0$XCBR1$ST$Pos"},
        {"count(//Connection[1]/Output/Map)", "7"},
        {"string(//Connection[1]/Output/Map[@o='0']/@n)", "DemoRelay$LD0$XCBR1$CO$Pos$Oper"},
        {"string(//Connection[1]/Output/Map[@o='88']/@n)", "S.I0001"},
        {"string(//Connection[1]/Output/Map[@o='92']/@n)", "S.I0002"},
        {"string(//Connection[1]/Output/Map[@o='96']/@n)", "S.B0001"},
        {"string(//Connection[1]/Output/Map[@o='99']/@n)", "S.B0004"},
        {"string(//Connection[2]/@ReconnCnt)", "StatusTessoltBP_ReconnectionCount_002"},
        {"count(//Connection[2]/Input/Map)", "3"},
        {"string(//Connection[2]/Input/Map[@o='0']/@n)", "DemoRelay$LD0$XCBR1$ST$Loc"},
        {"string(//Connection[2]/Input/Map[@o='11']/@n)", "DemoRelay$LD0$XCBR1$ST$OpCnt$stVal"},
        {"string(//Connection[2]/Input/Map[@o='15']/@n)", "DemoRelay$LD0$MMXU1$MX$TotW"},
        {"count(//Explicit/Map)", "8"},
        {"string(//Explicit/Map[@iid='801']/@n)", "StatusIEC61850ZNode_Eth0_00"},
        {"count(//Explicit/Map[@iid='1024'])", "1"},
        {"count(//VLAN)", "1"},
        {"string(/DeviceConfig/Resources/ResourceClass[last()]/@id)", "Module"},
        {"string(//ResourceClass[@id='Module']/ResourceInst/Driver/@id)", "PlatformService"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XPath(cfg, c.expression), c.count) << c.expression;
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(l5x.ConnectionItems["Connection_002"],
              (std::vector<std::string>{"DemoRelay$LD0$XCBR1$ST$Loc$stVal#0#BOOL",
                                        "DemoRelay$LD0$XCBR1$ST$Loc$q#1#UINT",
                                        "DemoRelay$LD0$XCBR1$ST$Loc$t#3#DATETIME",
                                        "DemoRelay$LD0$XCBR1$ST$OpCnt$stVal#11#DINT",
                                        "DemoRelay$LD0$MMXU1$MX$TotW$mag$f#15#REAL",
                                        "DemoRelay$LD0$MMXU1$MX$TotW$q#19#UINT"}));
    EXPECT_EQ(state.HighPriorityConnectionRanges,
              (std::map<int, std::array<int, 6>>{{1, {0, 0, 0, 0, 0, 5}}}));
}

TEST_F(DemoDatabase, ConfigurationEqualsTheReviewedFileAndTheLayoutPass)
{
    const std::string cfg = dir / "Demo.cfg";
    ASSERT_TRUE(WriteConfiguration(cfg));

    const std::string expectedFile = std::string(ORVANTA_SOURCE_DIR) + "/app/tests/data/DemoConfiguration.cfg";
    EXPECT_EQ(RunTool({"xmllint", "--noout", expectedFile}), 0);
    std::string expected = ReadFileText(expectedFile);
    const std::string placeholder = "@SIGNATURE@";
    expected.replace(expected.find(placeholder), placeholder.size(), doc.m_project.signature);
    std::string written = ReadFileText(cfg);
    if (!written.empty() && written.back() != '\n')
        written += '\n';
    EXPECT_EQ(written, expected);

    SetProjectDocument(&doc);
    AOPcfgNoFileGen pass;
    pass.ComputeLayout("explicit");
    SetProjectDocument(nullptr);
    EXPECT_EQ(pass.ExplicitDataList(), state.ExplicitDataList);
    EXPECT_EQ(XPath(cfg, "count(//Explicit/Map[@iid='1024' and @aid >= 10])"),
              std::to_string(pass.ExplicitDataList().size()));
}

TEST_F(DemoDatabase, ItsPublicationGivesAValidCidWithTheModulesAddresses)
{
    const std::string cfg = dir / "Demo.cfg";
    ASSERT_TRUE(WriteConfiguration(cfg));
    const CMainAppCore app;
    const std::string cid = dir / "Demo.cid";
    const CGenerateCIDFile::Outcome outcome = CGenerateCIDFile::Generate(
        cfg, cid, app.m_moduleIpAddress, app.m_moduleGateway, app.m_moduleSubnetMask);
    EXPECT_EQ(outcome.parseResult, 0);
    ASSERT_TRUE(outcome.written) << outcome.error;

    const auto address = [&](const std::string& ap, const std::string& type) {
        return XPath(cid, "string(//*[local-name()='ConnectedAP'][@apName='" + ap +
                              "']//*[local-name()='P'][@type='" + type + "'])");
    };
    EXPECT_EQ(address("C1", "IP"), "192.168.0.250");
    EXPECT_EQ(address("C1", "IP-SUBNET"), "255.255.255.0");
    EXPECT_EQ(address("C1", "IP-GATEWAY"), "192.168.0.1");
    // The demo's publication: MAC 01-0C-CD-01-00-31, APP ID 31 and VLAN ID 1 as typed.
    EXPECT_EQ(address("S1", "MAC-Address"), "01-0C-CD-01-00-31");
    EXPECT_EQ(address("S1", "APPID"), "001F");
    EXPECT_EQ(address("S1", "VLAN-ID"), "001");
    EXPECT_EQ(XPath(cid, "count(//*[local-name()='FCDA'])"), "6");
    EXPECT_EQ(XPath(cid, "string(//*[local-name()='GSEControl']/@datSet)"), "DemoPublish");

    const std::string xsd = SharedDir("xsd");
    if (xsd.empty())
        ORVANTA_SKIP() << "../shared/xsd is missing";
    EXPECT_EQ(RunTool({"xmllint", "--noout", "--schema", xsd + "/SCL-2007B.xsd", cid}), 0);
}

} // namespace

TEST_F(DemoDatabase, TimeSynchSettingsOfThePropertiesReachTheConfiguration)
{
    ASSERT_TRUE(doc.OpenProjectFile(dir / "Demo.prj", true));
    CAopTimeSyncProperty page(doc);
    page.vlanEnable = true;
    EXPECT_EQ(page.TypeVlanId("100"), "100");
    EXPECT_EQ(page.TypeVlanPriority("4"), "4");
    ASSERT_TRUE(page.SaveTimeSync());
    const std::string cfg = dir / "out.cfg";
    ASSERT_TRUE(CModuleConfigWriter(doc, state, l5x).WriteModuleConfig(cfg));
    EXPECT_EQ(XPath(cfg, "string(//VLAN/@enable)"), "1");
    EXPECT_EQ(XPath(cfg, "string(//VLAN/@vLanId)"), "100");
    EXPECT_EQ(XPath(cfg, "string(//VLAN/@priority)"), "4");
}
