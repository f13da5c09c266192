/*
 * Tests the generator that turns a module configuration into an IEC 61850 SCL file for the IED.
 * Each test builds configuration text with the helpers below, and the CidFile fixture writes that
 * text to a temporary P.cfg and parses it. The fixture then writes the output file with fixed IP
 * settings, runs xmllint over it and queries it through pugixml XPath. The generator keeps its
 * parsed state between Parse and WriteCidFile, so a test must parse before writing and may write
 * more than once. The static MacText and MemberName conversions and the one-call Generate path are
 * checked directly.
 */
#include "CGenerateCIDFile.h"
#include "FileHelpers.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// A module configuration with the given server section (and text after the Ethernet class).
std::string Configuration(const std::string& server, const std::string& moduleName = "Plant",
                          const std::string& afterDriver = "")
{
    // The SNTP driver carries its own IEDName as a decoy. The tests expect the IED name of the
    // Server inside the IEC61850Z driver, so a parser that took the first IEDName in the file
    // would fail them. afterDriver lands after the Eth resource class closes, which is where
    // ParseStopsAtTheEndOfTheDriver puts malformed XML.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<DeviceConfig moduleName=\"" + moduleName + "\" productName=\"KV138D-61850Z\" ProjectSignature=\"SIG-1\">\n"
           "  <TagDB><types></types></TagDB>\n"
           "  <Resources>\n"
           "    <ResourceClass id=\"Eth\">\n"
           "      <ResourceInst id=\"0\">\n"
           "        <Driver id=\"SNTP\"><IEDName>NotThis</IEDName></Driver>\n"
           "        <Driver id=\"IEC61850Z\">\n"
           "          <RemoteAddressList></RemoteAddressList>\n" +
           server +
           "        </Driver>\n"
           "      </ResourceInst>\n"
           "    </ResourceClass>\n" +
           afterDriver +
           "  </Resources>\n"
           "</DeviceConfig>\n";
}

// One GSE network entry keyed by control block name. McastAdr is the decimal number the MAC
// address is built from. AppId and VlanId are decimal and come out in hexadecimal. VlanPr 4,
// MinTime 4 and MaxTime 2000 pass through unchanged.
std::string GseNet(const std::string& cb, const std::string& mcast, const std::string& appId = "3001",
                   const std::string& vlanId = "100")
{
    return "<GseNet cb=\"" + cb + "\"><Address><McastAdr>" + mcast + "</McastAdr><AppId>" + appId +
           "</AppId><VlanPr>4</VlanPr><VlanId>" + vlanId +
           "</VlanId></Address><MinTime>4</MinTime><MaxTime>2000</MaxTime></GseNet>\n";
}

// The TCP selectors reappear as the OSI-PSEL, OSI-SSEL and OSI-TSEL values of both connected
// access points. clnp receives the GseNet entries, and rest receives the GPubDS and GPubCB
// elements.
std::string Server(const std::string& clnp, const std::string& rest, const std::string& iedName = "QORV_61850Z")
{
    return "<Server><IEDName>" + iedName +
           "</IEDName><configRev>Sample</configRev><TCP><AP_Title>1 3 9999 33</AP_Title><AP_Invoke></AP_Invoke>"
           "<AE_Qualifier>33</AE_Qualifier><AE_Invoke></AE_Invoke><Psel>00000001</Psel><Ssel>0001</Ssel>"
           "<Tsel>0001</Tsel></TCP>\n<CLNP>" +
           clnp + "</CLNP>\n" + rest + "</Server>\n";
}

const std::string kOnePublication =
    Server(GseNet("G1", "42"), "<GPubDS ds=\"DS1\"><d f=\"B0000,s\" /><d f=\"I0001\" /></GPubDS>\n"
                               "<GPubCB cb=\"G1\" ds=\"DS1\" confRev=\"7\" gseID=\"id_G1\" dc=\"about G1\" />\n");

// The generator, the temporary folder and the loaded document live for one test, so the document
// returned by WriteChecked stays valid until the test ends.
class CidFile : public ::testing::Test {
protected:
    // Parses the configuration text and keeps the generator for writing.
    int Parse(const std::string& configuration)
    {
        // Parse takes a path, so the text goes to a file first; the same generator then serves
        // WriteCidFile and the accessors.
        const std::string cfg = dir.Write("P.cfg", configuration);
        return generator.Parse(cfg.c_str());
    }
    // Writes P.cid, checks it against the SCL schema and loads it.
    pugi::xml_node WriteChecked()
    {
        const std::string cid = dir / "P.cid";
        // The arguments are IP, gateway and mask in that order. The Address block lists them as
        // IP, subnet, gateway, as OnePublicationGivesItsAddressesMembersAndTypes checks.
        EXPECT_TRUE(generator.WriteCidFile(cid, "192.168.0.250", "192.168.0.1", "255.255.255.0"));
        CheckSchema(cid);
        EXPECT_TRUE(loaded.load_file(cid.c_str())) << cid;
        return loaded.child("SCL");
    }
    // Well-formed, and valid against the SCL schema when ../shared holds it.
    static void CheckSchema(const std::string& cid)
    {
        // Well-formedness is checked before the schema folder is looked up, so it runs even when
        // no schema is found.
        EXPECT_EQ(RunTool({"xmllint", "--noout", cid}), 0) << ReadFileText(cid);
        const std::string xsd = SharedDir("xsd");
        if (xsd.empty())
            ORVANTA_SKIP() << "../shared/xsd is missing";
        std::string out;
        EXPECT_EQ(RunTool({"xmllint", "--noout", "--schema", xsd + "/SCL-2007B.xsd", cid}, &out), 0) << out;
    }
    static std::vector<std::string> Values(const pugi::xpath_node_set& nodes)
    {
        std::vector<std::string> values;
        for (const pugi::xpath_node& node : nodes)
            values.push_back(node.attribute() ? node.attribute().value() : node.node().text().get());
        return values;
    }
    void SetUp() override
    {
        // Every fixture test writes through xmllint, so without the tool there is nothing to
        // check.
        if (!HaveTool("xmllint"))
            ORVANTA_SKIP() << "xmllint is missing";
    }

    TempDir dir;
    CGenerateCIDFile generator;
    pugi::xml_document loaded;
};

// MacText puts the number into the last two bytes as hexadecimal. 42 is 0x2A, giving 00-2A, and
// 511 is 0x1FF, giving 01-FF. Empty or non-numeric text gives 00-00. 65536 is 0x10000, whose high
// part prints as 100 instead of wrapping.
TEST(CidText, MulticastNumberAndMemberRewrite)
{
    const std::pair<const char*, const char*> macs[] = {
        {"42", "01-0C-CD-01-00-2A"}, {"1", "01-0C-CD-01-00-01"},   {"511", "01-0C-CD-01-01-FF"},
        {"", "01-0C-CD-01-00-00"},   {"x7", "01-0C-CD-01-00-00"},  {"65535", "01-0C-CD-01-FF-FF"},
        {"65536", "01-0C-CD-01-100-00"}};
    for (const auto& [text, mac] : macs)
        EXPECT_EQ(CGenerateCIDFile::MacText(text), mac) << text;
    // A leading B becomes Ind and the rest is kept, including ",s". Any other first character is
    // replaced by IntIn, so "X9" gives IntIn9, and an empty string gives just IntIn.
    const std::pair<const char*, const char*> members[] = {
        {"B0003,s", "Ind0003,s"}, {"I0012", "IntIn0012"}, {"X9", "IntIn9"}, {"", "IntIn"}};
    for (const auto& [f, member] : members)
        EXPECT_EQ(CGenerateCIDFile::MemberName(f), member) << f;
}

TEST_F(CidFile, OnePublicationGivesItsAddressesMembersAndTypes)
{
    ASSERT_EQ(Parse(Configuration(kOnePublication)), 0);
    EXPECT_EQ(generator.ModuleName(), "Plant");
    EXPECT_EQ(generator.IedName(), "QORV_61850Z");
    const pugi::xml_node scl = WriteChecked();
    ASSERT_TRUE(scl);

    // The Private element carries the configuration's ProjectSignature, and the Header id is built
    // from moduleName.
    EXPECT_EQ(Values(scl.select_nodes("Private")), std::vector<std::string>{"SIG-1"});
    EXPECT_EQ(Values(scl.select_nodes("Header/@id")), std::vector<std::string>{"Server CID file for project: Plant"});
    const std::string subNetwork = "Communication/SubNetwork[@name='NONE'][@type='8-MMS']/";
    // C1 is the access point with the IP settings. S1 carries only the OSI selectors plus the GSE.
    EXPECT_EQ(Values(scl.select_nodes((subNetwork + "ConnectedAP[@apName='C1']/Address/P/@type").c_str())),
              (std::vector<std::string>{"IP", "IP-SUBNET", "IP-GATEWAY", "OSI-PSEL", "OSI-SSEL", "OSI-TSEL"}));
    EXPECT_EQ(Values(scl.select_nodes((subNetwork + "ConnectedAP[@apName='C1']/Address/P").c_str())),
              (std::vector<std::string>{"192.168.0.250", "255.255.255.0", "192.168.0.1", "00000001", "0001", "0001"}));
    EXPECT_EQ(Values(scl.select_nodes((subNetwork + "ConnectedAP[@apName='S1']/Address/P").c_str())),
              (std::vector<std::string>{"00000001", "0001", "0001"}));
    // 3001 is 0x0BB9, padded to four digits. 100 is 0x64, padded to three digits as 064. The MAC
    // comes from McastAdr 42.
    const std::string gse = subNetwork + "ConnectedAP[@apName='S1']/GSE[@ldInst='P1'][@cbName='G1']/";
    // APPID and VLAN-ID are the stored decimal numbers in hexadecimal.
    EXPECT_EQ(Values(scl.select_nodes((gse + "Address/P").c_str())),
              (std::vector<std::string>{"01-0C-CD-01-00-2A", "0BB9", "4", "064"}));
    // MinTime and MaxTime become elements with unit s and multiplier m, with their values
    // unchanged.
    EXPECT_EQ(Values(scl.select_nodes((gse + "*[@unit='s'][@multiplier='m']").c_str())),
              (std::vector<std::string>{"4", "2000"}));

    const pugi::xml_node ied = scl.child("IED");
    EXPECT_STREQ(ied.attribute("name").value(), "QORV_61850Z");
    const std::string ln0 = "AccessPoint[@name='S1']/Server/LDevice[@inst='P1']/LN0[@lnType='LN0_Qorv']/";
    // Dataset members keep their order; ",s" is not part of doName.
    EXPECT_EQ(Values(ied.select_nodes((ln0 + "DataSet[@name='DS1']/FCDA/@doName").c_str())),
              (std::vector<std::string>{"Ind0000", "IntIn0001"}));
    EXPECT_EQ(Values(ied.select_nodes((ln0 + "DataSet/FCDA/@daName").c_str())), std::vector<std::string>{"stVal"});
    EXPECT_EQ(Values(ied.select_nodes((ln0 + "DataSet/FCDA[@daName]/@doName").c_str())),
              std::vector<std::string>{"Ind0000"});
    // The control block maps confRev directly, gseID to appID and dc to desc.
    const pugi::xml_node control = ied.select_node((ln0 + "GSEControl").c_str()).node();
    EXPECT_STREQ(control.attribute("name").value(), "G1");
    EXPECT_STREQ(control.attribute("datSet").value(), "DS1");
    EXPECT_STREQ(control.attribute("confRev").value(), "7");
    EXPECT_STREQ(control.attribute("appID").value(), "id_G1");
    EXPECT_STREQ(control.attribute("desc").value(), "about G1");
    // The GGIO node type id ends with the IED name, so it differs from one IED to the next.
    EXPECT_TRUE(
        ied.select_node("AccessPoint[@name='S1']/Server/LDevice/LN[@lnClass='GGIO'][@lnType='GGIO_Qorv_QORV_61850Z']"));

    const pugi::xml_node ggio = scl.select_node("DataTypeTemplates/LNodeType[@id='GGIO_Qorv_QORV_61850Z']").node();
    // Four fixed data objects come first, then one per member. Ind members are typed SPS and IntIn
    // members INS.
    EXPECT_EQ(Values(ggio.select_nodes("DO/@name")),
              (std::vector<std::string>{"Mod", "Beh", "Health", "NamPlt", "Ind0000", "IntIn0001"}));
    EXPECT_EQ(Values(ggio.select_nodes("DO[position() > 4]/@type")),
              (std::vector<std::string>{"SPS_Qorv", "INS_Qorv"}));
    // The template ids come in a fixed order; only the GGIO node type varies, because it takes the
    // IED name.
    EXPECT_EQ(Values(scl.select_nodes("DataTypeTemplates/*/@id")),
              (std::vector<std::string>{"LN0_Qorv", "LPHD_Qorv", "GGIO_Qorv_QORV_61850Z", "ITCI_Qorv", "SPS_Qorv",
                                        "INS_Qorv", "Mod_Qorv", "Beh_Qorv", "Health_Qorv", "DPL_Qorv", "LPL_Qorv",
                                        "LPL_LLN0_Qorv", "Beh_ITCI_Qorv", "LPL_ITCI_Qorv", "CtlModelKind",
                                        "Qorv-KVX38D-61850Z-Beh", "Qorv-KVX38D-61850Z-Mod", "HealthKind",
                                        "BehaviourModeKind"}));
}

TEST_F(CidFile, LayoutIsTabsAndCrLfWithTheRootOverThreeLines)
{
    ASSERT_EQ(Parse(Configuration(kOnePublication)), 0);
    WriteChecked();
    const std::string text = ReadFileText(dir / "P.cid");
    // rfind starting at position 0 can only match at offset 0, so this is a prefix test on the
    // first lines of the file.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         "\r\n"
                         "<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\"\r\n"
                         "\t\tversion=\"2007\" revision=\"B\"\r\n"
                         "\t\t>\r\n"
                         "\t<Private type=\"DravkenTechnology_ProjectSignature_KVX38D-61850Z\">SIG-1</Private>\r\n"
                         "\t<Header id=\"Server CID file for project: Plant\" nameStructure=\"IEDName\" />\r\n"
                         "\t<Communication>\r\n"
                         "\t\t<SubNetwork name=\"NONE\" type=\"8-MMS\">\r\n"
                         "\t\t\t<ConnectedAP iedName=\"QORV_61850Z\" apName=\"C1\">\r\n"
                         "\t\t\t\t<Address>\r\n"
                         "\t\t\t\t\t<P type=\"IP\">192.168.0.250</P>\r\n",
                         0),
              0u)
        << text.substr(0, 400);
    // Dataset members sit six tabs deep, and each is written as a self-closed element on its own
    // line.
    EXPECT_NE(text.find("\t\t\t\t\t\t<FCDA ldInst=\"P1\" lnClass=\"GGIO\" lnInst=\"1\" fc=\"ST\" doName=\"Ind0000\" "
                        "daName=\"stVal\" />\r\n"),
              std::string::npos);
    // The file must end with the root's closing tag followed by CR LF, and nothing after it.
    EXPECT_TRUE(text.size() >= 8 && text.compare(text.size() - 8, 8, "</SCL>\r\n") == 0);
    // Every line end is CR LF and every line starts with tabs, never spaces.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        // A newline at offset 0 would have no CR before it, so the file must not start with an
        // empty line.
        ASSERT_GT(at, 0u);
        ASSERT_EQ(text[at - 1], '\r') << "line end at " << at;
        if (at + 1 < text.size()) {
            ASSERT_NE(text[at + 1], ' ') << "line after " << at;
        }
    }
    // od -c shows the same bytes.
    std::string dump;
    // The first 64 bytes must show the declaration's CR LF directly followed by the blank line's
    // CR LF, whatever ReadFileText does with line ends.
    ASSERT_EQ(RunTool({"od", "-c", "-N", "64", dir / "P.cid"}, &dump), 0);
    EXPECT_NE(dump.find("\\r  \\n  \\r  \\n"), std::string::npos) << dump;
}

TEST_F(CidFile, SharedMembersGiveOneDataObjectAndUnknownControlBlocksAreIgnored)
{
    // Ghost names a control block with no GseNet entry and a dataset that does not exist. G2 uses
    // the upper values 65535 and 4095.
    const std::string server =
        Server(GseNet("G1", "1") + GseNet("G2", "511", "65535", "4095"),
               "<GPubDS ds=\"DS_A\"><d f=\"I0002\" /><d f=\"B0001,s\" /></GPubDS>\n"
               "<GPubDS ds=\"DS_b\"><d f=\"B0001,s\" /><d f=\"I0000\" /></GPubDS>\n"
               "<GPubCB cb=\"Ghost\" ds=\"DS_X\" confRev=\"9\" gseID=\"ghost\" dc=\"none\" />\n"
               "<GPubCB cb=\"G1\" ds=\"DS_A\" confRev=\"1\" gseID=\"id_G1\" dc=\"first\" />\n"
               "<GPubCB cb=\"G2\" ds=\"DS_b\" confRev=\"2\" gseID=\"id_G2\" dc=\"second\" />\n",
               "IED_7");
    ASSERT_EQ(Parse(Configuration(server)), 0);
    // Ghost is dropped during parsing, which leaves G1 and G2.
    ASSERT_EQ(generator.ControlBlocks().size(), 2u);
    const pugi::xml_node scl = WriteChecked();
    EXPECT_EQ(Values(scl.select_nodes("Communication//GSE/Address/P[@type='MAC-Address']")),
              (std::vector<std::string>{"01-0C-CD-01-00-01", "01-0C-CD-01-01-FF"}));
    // 65535 and 4095 print as FFFF and FFF, and McastAdr 511 prints as 01-FF.
    EXPECT_EQ(Values(scl.select_nodes("Communication//GSE[@cbName='G2']/Address/P")),
              (std::vector<std::string>{"01-0C-CD-01-01-FF", "FFFF", "4", "FFF"}));
    // FCDAs keep each dataset's member order, so Ind0001 is listed once per dataset.
    EXPECT_EQ(Values(scl.select_nodes("IED//DataSet/FCDA/@doName")),
              (std::vector<std::string>{"IntIn0002", "Ind0001", "Ind0001", "IntIn0000"}));
    EXPECT_EQ(Values(scl.select_nodes("IED//GSEControl/@datSet")), (std::vector<std::string>{"DS_A", "DS_b"}));
    // Ind0001 is in both datasets but yields one data object. The members are listed with Ind
    // before IntIn and then by number, not in dataset order.
    EXPECT_EQ(Values(scl.select_nodes("DataTypeTemplates/LNodeType[@id='GGIO_Qorv_IED_7']/DO[position() > 4]/@name")),
              (std::vector<std::string>{"Ind0001", "IntIn0000", "IntIn0002"}));

    // Writing again gives the same file: the collected members keep their ",s".
    const std::string first = ReadFileText(dir / "P.cid");
    // A second write from the same parsed state must give byte-identical output.
    WriteChecked();
    EXPECT_EQ(ReadFileText(dir / "P.cid"), first);
}

TEST_F(CidFile, SpecialCharactersAreEscaped)
{
    const std::string server =
        Server(GseNet("G1", "42"), "<GPubDS ds=\"DS1\"><d f=\"B0000,s\" /></GPubDS>\n"
                                   "<GPubCB cb=\"G1\" ds=\"DS1\" confRev=\"1\" gseID=\"a&amp;b\" "
                                   "dc=\"x &amp; &lt;y&gt; &quot;z&quot;\" />\n");
    // Parse decodes the entities, so ModuleName holds plain characters; the writer must escape
    // them again for the file to load.
    ASSERT_EQ(Parse(Configuration(server, "A&amp;B &lt;1&gt; &quot;q&quot;")), 0);
    EXPECT_EQ(generator.ModuleName(), "A&B <1> \"q\"");
    const pugi::xml_node scl = WriteChecked();
    EXPECT_STREQ(scl.child("Header").attribute("id").value(), "Server CID file for project: A&B <1> \"q\"");
    const pugi::xml_node control = scl.select_node("IED//GSEControl").node();
    // pugixml decodes the written entities, so matching plain text here shows they were escaped
    // once and correctly.
    EXPECT_STREQ(control.attribute("desc").value(), "x & <y> \"z\"");
    EXPECT_STREQ(control.attribute("appID").value(), "a&b");
}

TEST_F(CidFile, ParseStopsAtTheEndOfTheDriver)
{
    // Malformed XML after the driver is never read; a second server there is not collected.
    const std::string after = "    <ResourceClass id=\"Module\"><Server><IEDName>Other</IEDName></Server>"
                              "<Broken attr=no-quotes></ResourceClass>\n";
    // The broken element comes after the IEC61850Z driver closes, so Parse still returns 0, and
    // the Server under the Module class is never collected.
    ASSERT_EQ(Parse(Configuration(kOnePublication, "Plant", after)), 0);
    EXPECT_EQ(generator.IedName(), "QORV_61850Z");
    EXPECT_EQ(generator.ControlBlocks().size(), 1u);
    WriteChecked();

    // A failure inside the section keeps what came before it, and the file is still written.
    const std::string broken =
        Server(GseNet("G1", "42"), "<GPubDS ds=\"DS1\"><d f=\"I0001\" /></GPubDS>\n"
                                   "<GPubCB cb=\"G1\" ds=\"DS1\" confRev=\"1\" gseID=\"id\" dc=\"\" />\n"
                                   "<GPubDS ds=\"DS2\"><d f=no-quotes /></GPubDS>\n");
    const std::string cfg = dir.Write("Broken.cfg", Configuration(broken));
    // Generate parses and writes in one call and reports both results. A negative parse result
    // does not stop the write.
    const CGenerateCIDFile::Outcome outcome =
        CGenerateCIDFile::Generate(cfg, dir / "Broken.cid", "10.0.0.2", "10.0.0.1", "255.0.0.0");
    EXPECT_LT(outcome.parseResult, 0);
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(outcome.error, "");
    CheckSchema(dir / "Broken.cid");
    // grep -c exits 0 when at least one line matches, so this checks that a DataSet was written;
    // DS2 failed before it was stored.
    EXPECT_EQ(RunTool({"grep", "-c", "<DataSet ", dir / "Broken.cid"}), 0);
    std::string count;
    RunTool({"grep", "-c", "<FCDA ", dir / "Broken.cid"}, &count);
    // Only the single member of DS1 reaches the file.
    EXPECT_EQ(count, "1\n");
}

TEST_F(CidFile, WithoutControlBlockNoFileIsWrittenOrTouched)
{
    // An empty server section gives no control blocks, and without control blocks there is nothing
    // to write.
    ASSERT_EQ(Parse(Configuration("")), 0);
    EXPECT_FALSE(generator.WriteCidFile(dir / "new.cid", "1.2.3.4", "1.2.3.1", "255.0.0.0"));
    EXPECT_FALSE(FileExists(dir / "new.cid"));
    const std::string existing = dir.Write("old.cid", "<old/>\r\n");
    struct stat before {};
    ASSERT_EQ(stat(existing.c_str(), &before), 0);
    const CGenerateCIDFile::Outcome outcome =
        CGenerateCIDFile::Generate(dir / "P.cfg", existing, "1.2.3.4", "1.2.3.1", "255.0.0.0");
    EXPECT_EQ(outcome.parseResult, 0);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.error, "");
    struct stat after {};
    ASSERT_EQ(stat(existing.c_str(), &after), 0);
    EXPECT_EQ(ReadFileText(existing), "<old/>\r\n");
    // Unchanged content, modification time and inode together show that the file was neither
    // rewritten nor replaced by a new file.
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(CidFile, AFileThatCannotBeCreatedIsReportedToTheCaller)
{
    ASSERT_EQ(Parse(Configuration(kOnePublication)), 0);
    // A folder where the file should be.
    const std::string folder = dir / "Taken.cid";
    // Writing a file inside Taken.cid makes it a folder, so opening that path as a file fails.
    dir.Write("Taken.cid/keep", "x");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(generator.WriteCidFile(folder, "1.2.3.4", "1.2.3.1", "255.0.0.0"));
    // The failure is reported only through the return value and LastError; nothing is printed.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(generator.LastError(), "Error opening " + folder + " file");
    EXPECT_EQ(ReadFileText(folder + "/keep"), "x");

    // A later write to a good path clears the error.
    EXPECT_TRUE(generator.WriteCidFile(dir / "Good.cid", "1.2.3.4", "1.2.3.1", "255.0.0.0"));
    // LastError is reset at the start of each write, not only after a failure.
    EXPECT_EQ(generator.LastError(), "");
    CheckSchema(dir / "Good.cid");
}

} // namespace
