/*
 * Checks the demo project kept in the source tree from end to end. Each test copies the demo files
 * into a temporary folder and opens the project into a CMainDoc. The results are then inspected
 * with the sqlite3 and xmllint command-line tools: the tag database, the module configuration
 * written by CModuleConfigWriter, the CID file generated from that configuration, and the time
 * synchronisation settings. The tests are skipped when either tool is absent.
 */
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
    // A failing exit status is reported with the last argument, the file or the query, but the
    // output is still returned, so the comparison that follows also shows what came back.
    EXPECT_EQ(RunTool(argv, &output), 0) << argv.back();
    return output;
}

std::string XPath(const std::string& file, const std::string& expression)
{
    std::string out = ToolOutput({"xmllint", "--xpath", expression, file});
    // xmllint ends its result with a newline; removing it lets results compare to bare strings
    // such as "3".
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
        // The tests work on copies so written files land beside them without touching the source
        // tree; overwrite_existing keeps the copy from failing when a file is already there.
        for (const char* name : {"Demo.prj", "Demo.prx", "Demo.db", "DemoRelay.icd"})
            fs::copy_file(demo + name, dir / name, fs::copy_options::overwrite_existing);
    }

    // Opens the demo project and writes its module configuration.
    bool WriteConfiguration(const std::string& cfg)
    {
        // Resetting first makes each call start from an empty project; the writer runs only when
        // the open succeeds, because of the short-circuit.
        doc.ResetProject();
        return doc.OpenProjectFile(dir / "Demo.prj", true) &&
               CModuleConfigWriter(doc, state, l5x).WriteModuleConfig(cfg);
    }

    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    TempDir dir;
    CMainDoc doc;
    // Both are filled by the writer and read by the tests: state holds the high-priority
    // connection ranges and the explicit data list, l5x the items of each connection.
    ModuleConfigState state;
    L5xExportState l5x;
};

TEST_F(DemoDatabase, HoldsTheDemoMappingAndPublication)
{
    // sqlite3 prints one row per line, with the columns separated by "|".
    const std::string db = dir / "Demo.db";
    // The roots in the forms a drop on the mapping grid gives them: a data object, a single value,
    // a control structure, and one root per dataset member of the report and of the GOOSE message.
    EXPECT_EQ(ToolOutput({"sqlite3", db, "SELECT MMSPath, tagName, DOType, isParent, isCmdTag FROM TAGs "
                                         "WHERE isParent <> 0"}),
              "DemoRelayLD0/XCBR1$ST$Loc|DemoRelay$LD0$XCBR1$ST$Loc|DemoRelay$ST$DemoSPS|1|1\n"
              "DemoRelayLD0/XCBR1$ST$OpCnt$stVal|DemoRelay$LD0$XCBR1$ST$OpCnt$stVal|DemoRelay$ST$DemoINS|3|1\n"
              "DemoRelayLD0/XCBR1$CO$Pos$Oper|DemoRelay$LD0$XCBR1$CO$Pos$Oper|DemoRelay$da$DemoOperDPC|1|1\n"
              "RPT/urcbMeasure01:DemoRelayLD0/MMXU1$MX$TotW$mag$f|DemoRelay$LD0$MMXU1$MX$TotW$mag$f|"
              "DemoRelay$da$DemoAnalogueValue|3|0\n"
              "RPT/urcbMeasure01:DemoRelayLD0/MMXU1$MX$TotW$q|DemoRelay$LD0$MMXU1$MX$TotW$q|DemoRelay$da$DemoMV|3|0\n"
              "GSE/gcbStatus:DemoRelayLD0/XCBR1$ST$Pos$stVal|DemoRelay$LD0$XCBR1$ST$Pos$stVal|DemoRelay$da$DemoDPC|3|0\n"
              "GSE/gcbStatus:DemoRelayLD0/XCBR1$ST$Pos$q|DemoRelay$LD0$XCBR1$ST$Pos$q|DemoRelay$da$DemoDPC|3|0\n");
    // Members: those of a data object after a "." below its root, those of a control whole.
    EXPECT_EQ(ToolOutput({"sqlite3", db, "SELECT tagName FROM TAGs WHERE isParent = 0"}),
              "DemoRelay$LD0$XCBR1$ST$Loc.stVal\n"
              "DemoRelay$LD0$XCBR1$ST$Loc.q\n"
              "DemoRelay$LD0$XCBR1$ST$Loc.t\n"
              "DemoRelay$LD0$XCBR1$CO$Pos$Oper$ctlVal\n"
              "DemoRelay$LD0$XCBR1$CO$Pos$Oper$origin$orCat\n"
              "DemoRelay$LD0$XCBR1$CO$Pos$Oper$origin$orIdent\n"
              "DemoRelay$LD0$XCBR1$CO$Pos$Oper$ctlNum\n"
              "DemoRelay$LD0$XCBR1$CO$Pos$Oper$T\n"
              "DemoRelay$LD0$XCBR1$CO$Pos$Oper$Test\n"
              "DemoRelay$LD0$XCBR1$CO$Pos$Oper$Check\n");
    // Several statements in one call print their rows one after another, in statement order, so
    // one expected string covers seven tables.
    EXPECT_EQ(ToolOutput({"sqlite3", db,
                          "SELECT tagName, rptname, nonIndexReportName FROM REPORTS; "
                          "SELECT tagName, gcref, appid, mcmacadd, gooseFullName FROM GOOSE; "
                          "SELECT count(*) FROM LDNAME; SELECT IEDname FROM IED; "
                          "SELECT Name, FCDAObjectCount FROM Dataset; "
                          "SELECT TagName, Datatype, Is_stVal, Is_kvx38d_61850z FROM FCDAObject; "
                          "SELECT GooseName, DatasetName FROM GooseOjbects"}),
              "DemoRelay$LD0$MMXU1$MX$TotW$mag$f|urcbMeasure01|LD0_LLN0_urcbMeasure\n"
              "DemoRelay$LD0$MMXU1$MX$TotW$q|urcbMeasure01|LD0_LLN0_urcbMeasure\n"
              "DemoRelay$LD0$XCBR1$ST$Pos$stVal|DemoRelayLD0/LLN0$GO$gcbStatus|DemoRelayStatus|01 0C CD 01 00 21|"
              "LD0_LLN0_gcbStatus\n"
              "DemoRelay$LD0$XCBR1$ST$Pos$q|DemoRelayLD0/LLN0$GO$gcbStatus|DemoRelayStatus|01 0C CD 01 00 21|"
              "LD0_LLN0_gcbStatus\n"
              "0\n"
              "QORV_61850Z\n"
              "DemoPublish|2\nDataset_1|0\nDataset_2|0\nDataset_3|0\nDataset_4|0\nDataset_5|0\nDataset_6|0\n"
              "Dataset_7|0\n"
              "B0001|BOOL|1|1\n"
              "I0001|INT|0|0\n"
              "DemoGoose|DemoPublish\n");
    // The package carries the database.
    EXPECT_EQ(XPath(dir / "Demo.prx", "count(/Project/File[@Type='db'])"), "1");
}

TEST_F(DemoDatabase, GivesAModuleConfigurationWithTheMappedTypesAndTags)
{
    const std::string cfg = dir / "Demo.cfg";
    ASSERT_TRUE(WriteConfiguration(cfg));
    // The file must be well-formed XML first, or every XPath check below would fail.
    ASSERT_EQ(RunTool({"xmllint", "--noout", cfg}), 0);

    // Each case pairs an XPath expression with its expected text, a count() or a string() result.
    // Output offsets step by 4 from 88 to 92 and by 1 from 96 to 99.
    const struct {
        const char* expression;
        const char* count;
    } cases[] = {
        {"count(//types/type)", "3"},
        {"count(//type[@n='DemoRelay$ST$DemoSPS']/fld)", "3"},
        {"count(//type[@n='DemoRelay$da$DemoOperDPC']/fld)", "7"},
        {"count(//type[@n='DemoRelay$da$DemoOperDPC']/fld[@n='ctlVal' and @t='BOOL'])", "1"},
        {"count(//type[@n='DemoRelay$da$DemoOperDPC']/fld[@n='origin$orIdent' and @d0='64'])", "1"},
        {"count(//type[@n='Server61850DB']/fld)", "6"},
        {"count(//tags/tag[@t='DemoRelay$ST$DemoSPS' and @n='DemoRelay$LD0$XCBR1$ST$Loc'])", "1"},
        {"count(//tags/tag[@t='DINT' and @n='DemoRelay$LD0$XCBR1$ST$OpCnt$stVal'])", "1"},
        {"count(//tags/tag[@t='DemoRelay$da$DemoOperDPC' and @n='DemoRelay$LD0$XCBR1$CO$Pos$Oper'])", "1"},
        {"count(//tags/tag[@t='REAL' and @n='DemoRelay$LD0$MMXU1$MX$TotW$mag$f'])", "1"},
        {"count(//tags/tag[@t='UBYTE' and @n='DemoRelay$LD0$XCBR1$ST$Pos$stVal' and @x='513'])", "1"},
        {"count(//tags/tag[@t='Server61850DB'])", "1"},
        // The backplane: the GOOSE subscription, the control and the published members in one
        // high-priority connection; the polled values and the report in a normal one.
        {"string(//Implicit/@conns)", "5"},
        {"count(//tag[starts-with(@n, 'StatusTessoltBP_ReconnectionCount_')])", "5"},
        {"count(//Connection)", "2"},
        {"count(//Connection[1]/Input/Map)", "2"},
        {"string(//Connection[1]/Input/Map[@o='4']/@n)", "DemoRelay$LD0$XCBR1$ST$Pos$stVal"},
        {"string(//Connection[1]/Input/Map[@o='6']/@n)", "DemoRelay$LD0$XCBR1$ST$Pos$q"},
        {"count(//Connection[1]/Output/Map)", "7"},
        {"string(//Connection[1]/Output/Map[@o='0']/@n)", "DemoRelay$LD0$XCBR1$CO$Pos$Oper"},
        {"string(//Connection[1]/Output/Map[@o='88']/@n)", "S.I0001"},
        {"string(//Connection[1]/Output/Map[@o='92']/@n)", "S.I0002"},
        {"string(//Connection[1]/Output/Map[@o='96']/@n)", "S.B0001"},
        {"string(//Connection[1]/Output/Map[@o='99']/@n)", "S.B0004"},
        {"string(//Connection[2]/@ReconnCnt)", "StatusTessoltBP_ReconnectionCount_002"},
        {"count(//Connection[2]/Input/Map)", "4"},
        {"string(//Connection[2]/Input/Map[@o='0']/@n)", "DemoRelay$LD0$XCBR1$ST$Loc"},
        {"string(//Connection[2]/Input/Map[@o='11']/@n)", "DemoRelay$LD0$XCBR1$ST$OpCnt$stVal"},
        {"string(//Connection[2]/Input/Map[@o='15']/@n)", "DemoRelay$LD0$MMXU1$MX$TotW$mag$f"},
        {"string(//Connection[2]/Input/Map[@o='19']/@n)", "DemoRelay$LD0$MMXU1$MX$TotW$q"},
        // The IED's report instance and GOOSE message, each with the tags of its dataset.
        {"string(//Report/@datapath)", "LLN0$RP$urcbMeasure01"},
        {"count(//Report/RptTag)", "2"},
        {"string(//Goose/@appid)", "DemoRelayStatus"},
        {"count(//Goose/GseTag)", "2"},
        {"count(//LDNames)", "0"},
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
    // Items read as name#offset#type. The offsets show how the layout advances: Loc's t sits at 3
    // and the next tag at 11, so it spans 8 bytes; the DINT runs from 11 to 15 and the REAL from
    // 15 to 19.
    EXPECT_EQ(l5x.ConnectionItems["Connection_002"],
              (std::vector<std::string>{"DemoRelay$LD0$XCBR1$ST$Loc$stVal#0#BOOL",
                                        "DemoRelay$LD0$XCBR1$ST$Loc$q#1#UINT",
                                        "DemoRelay$LD0$XCBR1$ST$Loc$t#3#DATETIME",
                                        "DemoRelay$LD0$XCBR1$ST$OpCnt$stVal#11#DINT",
                                        "DemoRelay$LD0$MMXU1$MX$TotW$mag$f#15#REAL",
                                        "DemoRelay$LD0$MMXU1$MX$TotW$q#19#UINT"}));
    // Only the first connection has an entry, and its six numbers are compared as stored.
    EXPECT_EQ(state.HighPriorityConnectionRanges,
              (std::map<int, std::array<int, 6>>{{1, {0, 1, 0, 0, 0, 5}}}));
}

TEST_F(DemoDatabase, ConfigurationEqualsTheReviewedFileAndTheLayoutPass)
{
    const std::string cfg = dir / "Demo.cfg";
    ASSERT_TRUE(WriteConfiguration(cfg));

    // The reviewed file lives in the source tree and must itself be well-formed.
    const std::string expectedFile = std::string(ORVANTA_SOURCE_DIR) + "/app/tests/data/DemoConfiguration.cfg";
    EXPECT_EQ(RunTool({"xmllint", "--noout", expectedFile}), 0);
    std::string expected = ReadFileText(expectedFile);
    const std::string placeholder = "@SIGNATURE@";
    // The reviewed file holds @SIGNATURE@ where the opened project's signature goes; the
    // placeholder must occur in it, and only its first occurrence is replaced.
    expected.replace(expected.find(placeholder), placeholder.size(), doc.m_project.signature);
    std::string written = ReadFileText(cfg);
    // One newline is added when the written file lacks a final one, so it can compare equal to the
    // reviewed text.
    if (!written.empty() && written.back() != '\n')
        written += '\n';
    EXPECT_EQ(written, expected);

    // The layout pass reads the process-wide document, which is set only around ComputeLayout and
    // cleared before the checks.
    SetProjectDocument(&doc);
    AOPcfgNoFileGen pass;
    pass.ComputeLayout("explicit");
    SetProjectDocument(nullptr);
    EXPECT_EQ(pass.ExplicitDataList(), state.ExplicitDataList);
    // Each entry of the explicit data list must appear as one Map with iid 1024 and an aid of at
    // least 10.
    EXPECT_EQ(XPath(cfg, "count(//Explicit/Map[@iid='1024' and @aid >= 10])"),
              std::to_string(pass.ExplicitDataList().size()));
}

TEST_F(DemoDatabase, ItsPublicationGivesAValidCidWithTheModulesAddresses)
{
    const std::string cfg = dir / "Demo.cfg";
    ASSERT_TRUE(WriteConfiguration(cfg));
    // A fresh core with no extension registered, so the CID receives the default module addresses.
    const CMainAppCore app;
    const std::string cid = dir / "Demo.cid";
    const CGenerateCIDFile::Outcome outcome = CGenerateCIDFile::Generate(
        cfg, cid, app.m_moduleIpAddress, app.m_moduleGateway, app.m_moduleSubnetMask);
    EXPECT_EQ(outcome.parseResult, 0);
    // The error text is printed when the CID is not written.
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
    // The APP ID 31 is written as four hex digits, 0x001F = 31, and the VLAN ID as three digits.
    EXPECT_EQ(address("S1", "APPID"), "001F");
    EXPECT_EQ(address("S1", "VLAN-ID"), "001");
    EXPECT_EQ(XPath(cid, "count(//*[local-name()='FCDA'])"), "6");
    EXPECT_EQ(XPath(cid, "string(//*[local-name()='GSEControl']/@datSet)"), "DemoPublish");

    const std::string xsd = SharedDir("xsd");
    // Only the schema validation depends on the shared xsd folder; the checks above have already
    // run when it is skipped.
    if (xsd.empty())
        ORVANTA_SKIP() << "../shared/xsd is missing";
    EXPECT_EQ(RunTool({"xmllint", "--noout", "--schema", xsd + "/SCL-2007B.xsd", cid}), 0);
}

} // namespace

TEST_F(DemoDatabase, TimeSynchSettingsOfThePropertiesReachTheConfiguration)
{
    ASSERT_TRUE(doc.OpenProjectFile(dir / "Demo.prj", true));
    CAopTimeSyncProperty page(doc);
    // With VLAN enabled, the written configuration must show enable as 1.
    page.vlanEnable = true;
    // Each Type call returns the text it accepted, here the input unchanged.
    EXPECT_EQ(page.TypeVlanId("100"), "100");
    EXPECT_EQ(page.TypeVlanPriority("4"), "4");
    // Saving stores the settings in the document, and the writer called afterwards must carry them
    // into the VLAN element.
    ASSERT_TRUE(page.SaveTimeSync());
    const std::string cfg = dir / "out.cfg";
    ASSERT_TRUE(CModuleConfigWriter(doc, state, l5x).WriteModuleConfig(cfg));
    EXPECT_EQ(XPath(cfg, "string(//VLAN/@enable)"), "1");
    EXPECT_EQ(XPath(cfg, "string(//VLAN/@vLanId)"), "100");
    EXPECT_EQ(XPath(cfg, "string(//VLAN/@priority)"), "4");
}
