/*
 * Tests the Ethernet resource section of the module configuration writer and the layout pass that
 * lists explicit data. The EthResource fixture builds a project through ExportFixture helpers and
 * extra SQL tables for certificates, GOOSE objects and dataset members. It writes P.cfg with
 * CModuleConfigWriter, checks that the file is well-formed, and checks that the file's explicit
 * names equal the list from LayoutList. Tests then query the file with XPath or search its text.
 * LayoutPass runs the list on its own to show that it matches the export, leaves the state
 * untouched and reports a damaged database the way the export does.
 */
#include "AOPcfgNoFileGen.h"
#include "CModuleConfigWriter.h"
#include "ExportFixture.h"
#include "FileHelpers.h"
#include "ProjectCodes.h"

namespace {

class EthResource : public ExportFixture {
protected:
    void SetUp() override
    {
        if (!HaveTool("xmllint"))
            ORVANTA_SKIP() << "xmllint is missing";
    }
    bool Write(const std::string& path)
    {
        db.reset();
        // A new writer is built for each write from the fixture's document and its two states, so
        // state left by one write is what the next write sees.
        return CModuleConfigWriter(doc, state, l5x).WriteModuleConfig(path);
    }
    std::string WriteChecked()
    {
        const std::string file = dir / "P.cfg";
        EXPECT_TRUE(Write(file));
        EXPECT_EQ(RunTool({"xmllint", "--noout", file}), 0);
        // Every written file must list the same explicit names as the layout pass, which keeps the
        // two in step.
        EXPECT_EQ(LayoutList(), ExplicitNames(file));
        return file;
    }
    void ExpectXPaths(const std::string& file, std::initializer_list<std::pair<std::string, std::string>> cases)
    {
        for (const auto& [expression, value] : cases)
            EXPECT_EQ(XPath(file, expression), value) << expression;
    }
    void AddCertificate(const std::string& name, const std::string& type, const std::string& subType,
                        const std::string& ied = "")
    {
        // Tables are created on first use, so a test that adds no certificates or GOOSE objects
        // has no such table at all.
        Exec("CREATE TABLE IF NOT EXISTS Security (CertificateName TEXT, Type TEXT, SubType TEXT, IEDName TEXT)");
        Exec("INSERT INTO Security VALUES (?1, ?2, ?3, ?4)", {name, type, subType, ied});
    }
    void AddGooseObject(const std::string& name, const std::string& dataset, const std::string& mac,
                        const std::string& vlanPriorityColumn = "0", const std::string& vlanIdColumn = "0")
    {
        Exec("CREATE TABLE IF NOT EXISTS GooseOjbects (GooseName TEXT, Description TEXT, DatasetName TEXT, "
             "GooseID TEXT, MinTime TEXT, MaxTime TEXT, ConfigRev TEXT, MacAddress TEXT, AppID TEXT, "
             "VlanPriority TEXT, VlanID TEXT)");
        // Description and GooseID are derived from the name, and MinTime 4, MaxTime 2000,
        // ConfigRev 7 and AppID 3001 are fixed. Outputs such as dc "about G1" and gseID "id_G1"
        // follow from this.
        Exec("INSERT INTO GooseOjbects VALUES (?1, 'about ' || ?1, ?2, 'id_' || ?1, '4', '2000', '7', ?3, "
             "'3001', ?4, ?5)",
             {name, dataset, mac, vlanPriorityColumn, vlanIdColumn});
    }
    void AddFcda(const std::string& dataset, const std::string& type, int count, int start, int isStVal)
    {
        Exec("CREATE TABLE IF NOT EXISTS FCDAObject (DatasetName TEXT, Datatype TEXT, DataCount INTEGER, "
             "StartOffset INTEGER, Is_stVal INTEGER, Is_kvx38d_61850z INTEGER)");
        // The last flag column is always 0 here.
        Exec("INSERT INTO FCDAObject VALUES (?1, ?2, ?3, ?4, ?5, 0)",
             {dataset, type, int64_t(count), int64_t(start), int64_t(isStVal)});
    }
    ModuleConfigState state;
    L5xExportState l5x;
};

TEST_F(EthResource, CertificatesGoWhereTheirTypeAndIedSay)
{
    AddConfiguredIeds(3);
    std::string file = WriteChecked();
    // With no certificates, three IEDs give four empty AuthCertList elements, and each remote
    // address gets the same default authentication block.
    ExpectXPaths(file, {{"count(//SSLCertList/*)", "0"},
                        {"count(//AuthCertList)", "4"},
                        {"count(//AuthCertList/*)", "0"},
                        {"count(//RemoteAddress)", "3"},
                        {"count(//RemoteAddress/Authentication[AuthMode='MACE' and AuthSignatureMethod='Auto' and "
                         "Hash='SHA256' and Encryption='SSL'])",
                         "3"}});

    AddCertificate("C:\\certs\\mod.pfx", "SSLCert", "PRIVATE");
    AddCertificate("D:\\keys\\ied3.pem", "AuthCert", "PUBLIC", "IED3");
    AddCertificate("ca.pem", "CACert", "CA");
    AddCertificate("x/../../etc/key.pem", "SSLCert", "PRIVATE", "IED2");
    AddCertificate("C:\\certs\\..", "SSLCert", "PRIVATE");
    AddCertificate("certs/", "AuthCert", "CA");
    AddCertificate("a\x01.pfx", "SSLCert", "");
    AddCertificate("own.pem", "AuthCert", "OTHER");
    file = WriteChecked();
    // SSL certificates keep only their file name under the local store folder whatever their IED,
    // so "x/../../etc/key.pem" becomes key.pem. A public AuthCert with an IED goes under that
    // IED's remote address with the remote folder. An AuthCert of another subtype stays
    // module-wide with its name unchanged, and the CA certificate appears nowhere.
    ExpectXPaths(file, {{"count(//SSLCertList/SSLCert)", "2"},
                        {"string(//SSLCertList/SSLCert[1])", "/usr/sisco/security/certstore/local/mod.pfx"},
                        {"string(//SSLCertList/SSLCert[1]/@Active)", "Yes"},
                        {"string(//SSLCertList/SSLCert[2])", "/usr/sisco/security/certstore/local/key.pem"},
                        {"count(//Security/Authentication/AuthCertList/AuthCert)", "1"},
                        {"string(//Security/Authentication/AuthCertList/AuthCert)", "own.pem"},
                        {"count(//RemoteAddress//AuthCert)", "1"},
                        {"string(//RemoteAddress[AR_Name='IED3']//AuthCert)",
                         "/usr/sisco/security/certstore/remote/ied3.pem"},
                        {"count(//*[contains(text(), 'ca.pem')])", "0"}});
    // Names ending in "..", ending in a separator, or holding a control character are dropped with
    // one warning each, in insertion order.
    EXPECT_EQ(ui->Messages(),
              (std::vector<std::string>{
                  "Warning: The certificate 'C:\\certs\\..' has no valid file name and is left out of the module "
                  "configuration.",
                  "Warning: The certificate 'certs/' has no valid file name and is left out of the module configuration.",
                  "Warning: The certificate 'a\x01.pfx' has no valid file name and is left out of the module "
                  "configuration."}));
}

TEST_F(EthResource, RemoteAddressesListTheirIedsData)
{
    AddConfiguredIeds(2);
    doc.m_iedSlots[2]->mmsPing = "30";
    doc.m_iedSlots[2]->apTitle = "1 3 9999 23";
    doc.m_iedSlots[2]->ipAddress = "10.0.0.7";
    doc.m_project.sntpUpdateMinutes = "15";
    AddTag("IED1$LD0$CSWI1$CO$Pos$Oper", "Oper", "", "SPC_1", 1, 1);
    Exec("UPDATE TAGs SET ctrlModel = 'sbo-with-enhanced-security'");
    AddTag("IED1$LD0$CSWI1$CO$Pos$Oper.ctlVal", "ctlVal", "BOOLEAN", "SPC_1", 0);
    AddTag("IED1$LD0$GGIO1$ST$Ind1$stVal", "x", "BOOLEAN", "", 3, 1);
    AddTag("IED1$LD0$GGIO1$ST$Ind2$stVal", "RPT/brcb01:LD0/GGIO1$ST$Ind2$stVal", "BOOLEAN", "", 3);
    AddTag("IED1$LD0$GGIO1$ST$Ind3$stVal", "RPT/brcb011:LD0/GGIO1$ST$Ind3$stVal", "BOOLEAN", "", 3);
    // The four report rows give three Report elements: the two adjacent brcb01 rows merge, and the
    // later brcb01 starts a new one.
    for (const char* report : {"brcb01", "brcb01", "brcb011", "brcb01"})
        Exec("INSERT INTO REPORTS (IEDname, tagName, rptname, domname, datapath, rptid, intpd, confrev, buffered, "
             "bufferedReport, trgopdchg, trgopqchg, trgopdupd, trgopintpd, trgopgi, dynattribute) VALUES "
             "('IED1', 't', ?1, 'IED1LD0', 'LLN0$BR$' || ?1, 'id_' || ?1, 5000, '3', 1, 0, 1, 1, 0, 1, 1, 'd')",
             {std::string(report)});
    // The GOOSE rows group the same way: X and Y share the first Goose, while Z and W each get
    // their own.
    for (const auto& [tag, id] : std::initializer_list<std::pair<const char*, const char*>>{
             {"X", "g1"}, {"Y", "g1"}, {"Z", "g2"}, {"W", "g1"}})
        Exec("INSERT INTO GOOSE (IEDname, tagName, rptid, datasetref, gcref, appid, mcmacadd, confrev) VALUES "
             "('IED1', ?1, ?2, 'ds_' || ?2, 'gc_' || ?2, '0021', '01-0C-CD-01-00-21', '1')",
             {std::string(tag), std::string(id)});
    Exec("INSERT INTO LDNAME (IEDname, ldInst, ldName) VALUES ('IED1', 'LD0', 'IED1LD0')");

    // The first remote address uses the default MMS ping of 12, which the writer also stores back
    // into the first IED slot. The second has no LDNAME rows, so it gets no LDNames, and its
    // Commands, Reports and Geese elements are empty.
    const std::string file = WriteChecked();
    // Ind3's report name starts with brcb01 but continues as brcb011, and it lands only under
    // brcb011, so matching takes the whole report name. The repeated brcb01 report again carries
    // Ind2.
    ExpectXPaths(file, {{"count(//ResourceClass[@id='Eth']/ResourceInst/Driver)", "2"},
                        {"string(//Driver[@id='SNTP']/SNTPSchedule/@updateMinutes)", "15"},
                        {"string(//Driver[@id='SNTP']/SNTPSchedule/@serverAddress)", "192.168.0.1"},
                        {"string(//Driver[@id='IEC61850Z']/@_statusIndex)", "3"},
                        {"string(//RemoteAddress[1]/MMSping)", "12"},
                        {"string(//RemoteAddress[2]/MMSping)", "30"},
                        {"string(//RemoteAddress[2]/AP_Title)", "1 3 9999 23"},
                        {"string(//RemoteAddress[2]/NetAddr)", "10.0.0.7"},
                        {"string(//RemoteAddress[2]/NetAddr/@Type)", "IPADDR"},
                        {"count(//RemoteAddress[1]/LDNames/LDN[@i='LD0' and @n='IED1LD0'])", "1"},
                        {"count(//RemoteAddress[2]/LDNames)", "0"},
                        {"count(//RemoteAddress[2]/*[self::Commands or self::Reports or self::Geese])", "3"},
                        {"count(//RemoteAddress[2]/*[self::Commands or self::Reports or self::Geese]/*)", "0"},
                        {"count(//RemoteAddress[1]/Commands/CmdTag)", "2"},
                        {"count(//RemoteAddress[1]/Reports/Report)", "3"},
                        {"string(//RemoteAddress[1]/Reports/Report[2]/@rptid)", "id_brcb011"},
                        {"string(//RemoteAddress[1]/Reports/Report[1]/RptTag/@tag)", "IED1$LD0$GGIO1$ST$Ind2$stVal"},
                        {"count(//RemoteAddress[1]/Reports/Report[1]/RptTag)", "1"},
                        {"string(//RemoteAddress[1]/Reports/Report[2]/RptTag/@tag)", "IED1$LD0$GGIO1$ST$Ind3$stVal"},
                        {"count(//RemoteAddress[1]/Reports/Report[3]/RptTag)", "1"},
                        {"count(//RemoteAddress[1]/Geese/Goose)", "3"},
                        {"count(//RemoteAddress[1]/Geese/Goose[1]/GseTag)", "2"},
                        {"string(//RemoteAddress[1]/Geese/Goose[2]/GseTag/@tag)", "Z"},
                        {"string(//RemoteAddress[1]/Geese/Goose[3]/GseTag/@tag)", "W"}});
    EXPECT_EQ(doc.m_iedSlots[0]->mmsPing, "12");
    const std::string text = ReadFileText(file);
    // The Oper tag carries write access and the control model set in TAGs, while the plain command
    // tag has no attributes. The ctlVal member gets no CmdTag of its own, which is why the count
    // above is 2.
    for (const char* line :
         {"<CmdTag tag=\"IED1$LD0$CSWI1$CO$Pos$Oper\" access=\"W\" ctltype=\"sbo-with-enhanced-security\" />",
          "<CmdTag tag=\"IED1$LD0$GGIO1$ST$Ind1$stVal\" />",
          "<Report domname=\"IED1LD0\" datapath=\"LLN0$BR$brcb01\" rptid=\"id_brcb01\" enable=\"Y\" intpd=\"5000\" "
          "confrev=\"3\" buffered=\"1\" bufferedReport=\"0\" trgopdchg=\"1\" trgopqchg=\"1\" trgopdupd=\"0\" "
          "trgopintpd=\"1\" trgopgi=\"1\" dyn=\"d\">",
          "<Goose datasetref=\"ds_g1\" gcref=\"gc_g1\" appid=\"0021\" mcmacaddr=\"01-0C-CD-01-00-21\" confrev=\"1\" "
          "enable=\"Y\">"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(EthResource, ServerSectionOfTheModulesGooseObjects)
{
    AddConfiguredIeds(1);
    std::string file = WriteChecked();
    // Without GOOSE objects no Server element is written, and RemoteAddressList stays the driver's
    // last child.
    ExpectXPaths(file, {{"count(//Server)", "0"},
                        {"name(//Driver[@id='IEC61850Z']/*[last()])", "RemoteAddressList"}});

    // G1 passes "100" as VlanPriority and "4" as VlanID. The file shows VlanPr 4 and VlanId 100,
    // so each column lands in the other's element.
    AddGooseObject("G1", "DS_b", "01-0C-CD-01-01-FF", "100", "4");
    AddGooseObject("G2", "DS_A", "01-0C-CD-01-00-2A");
    AddGooseObject("G3", "ds_c", "01-0C-CD-01-00-01");
    AddGooseObject("G4", "DS_A", "01-0C-CD-01-00-02");
    AddFcda("DS_A", "BOOL", 3, 5, 1);
    AddFcda("DS_b", "INT", 3, 5, 0);
    file = WriteChecked();
    // McastAdr is the MAC's last two groups as a number: 01-FF gives 511 and 00-2A gives 42.
    ExpectXPaths(file, {{"name(//Driver[@id='IEC61850Z']/*[last()])", "Server"},
                        {"string(//Server/IEDName)", "QORV_61850Z"},
                        {"string(//Server/configRev)", "Sample"},
                        {"count(//Server/GseNet | //Server/CLNP/GseNet)", "4"},
                        {"string(//GseNet[@cb='G1']/Address/McastAdr)", "511"},
                        {"string(//GseNet[@cb='G1']/Address/VlanPr)", "4"},
                        {"string(//GseNet[@cb='G1']/Address/VlanId)", "100"},
                        {"string(//GseNet[@cb='G2']/Address/McastAdr)", "42"},
                        {"string(//GseNet[@cb='G1']/MinTime)", "4"},
                        {"count(//GPubDS)", "3"},
                        {"string(//GPubDS[1]/@ds)", "DS_A"},
                        {"string(//GPubDS[2]/@ds)", "DS_b"},
                        {"string(//GPubDS[3]/@ds)", "ds_c"},
                        {"count(//GPubDS[3]/*)", "0"},
                        {"count(//GPubCB)", "4"}});
    const std::string text = ReadFileText(file);
    for (const char* part : {
             "<Server>\n"
             "            <IEDName>QORV_61850Z</IEDName>\n"
             "            <configRev>Sample</configRev>\n"
             "            <TCP>\n"
             "              <AP_Title>1 3 9999 33</AP_Title>\n"
             "              <AP_Invoke></AP_Invoke>\n"
             "              <AE_Qualifier>33</AE_Qualifier>\n"
             "              <AE_Invoke></AE_Invoke>\n"
             "              <Psel>00000001</Psel>\n"
             "              <Ssel>0001</Ssel>\n"
             "              <Tsel>0001</Tsel>\n"
             "            </TCP>\n"
             "            <CLNP>\n"
             "              <GseNet cb=\"G1\">\n"
             "                <Address>\n"
             "                  <McastAdr>511</McastAdr>\n"
             "                  <AppId>3001</AppId>\n"
             "                  <VlanPr>4</VlanPr>\n"
             "                  <VlanId>100</VlanId>\n"
             "                </Address>\n"
             "                <MinTime>4</MinTime>\n"
             "                <MaxTime>2000</MaxTime>\n"
             "              </GseNet>\n",
             "<GPubDS ds=\"DS_A\">\n"
             "              <d f=\"B0005,s\" />\n"
             "              <d f=\"B0006,s\" />\n"
             "              <d f=\"B0007,s\" />\n"
             "            </GPubDS>\n"
             "            <GPubDS ds=\"DS_b\">\n"
             "              <d f=\"I0005\" />\n"
             "              <d f=\"I0006\" />\n"
             "              <d f=\"I0007\" />\n"
             "            </GPubDS>\n"
             "            <GPubDS ds=\"ds_c\"></GPubDS>\n"
             "            <GPubCB cb=\"G1\" ds=\"DS_b\" confRev=\"7\" gseID=\"id_G1\" dc=\"about G1\" />\n"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
}

TEST_F(EthResource, MacAddressWithoutNumberStopsTheRun)
{
    AddGooseObject("G1", "DS1", "01-0C-CD-01-01-FF");
    AddGooseObject("Bad", "DS1", "01-0C-CD-01-0G-ZZ");
    const std::string existing = dir.Write("old.cfg", "<old/>\n");
    // The MAC check runs before anything is written, so the existing file keeps its content.
    EXPECT_FALSE(Write(existing));
    EXPECT_EQ(ReadFileText(existing), "<old/>\n");
    EXPECT_FALSE(Write(dir / "new.cfg"));
    // test -e exits 1 when the path is absent, so no new file was created either.
    EXPECT_EQ(RunTool({"test", "-e", dir / "new.cfg"}), 1);
    ASSERT_FALSE(ui->Messages().empty());
    EXPECT_EQ(ui->Messages().front(),
              "Error: The GOOSE object 'Bad' has the MAC address '01-0C-CD-01-0G-ZZ', which does not end in a "
              "hexadecimal number. The module configuration is not written.");

    // The number is the last two groups read as hexadecimal. Text without dashes is read whole, so
    // "1FF" gives 511. An empty string, a non-hexadecimal digit in those groups, or empty groups
    // give no number.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"01-0C-CD-01-00-2A", 42}, {"01-0C-CD-01-01-FF", 511}, {"1FF", 511}, {"", std::nullopt},
        {"01-0C-CD-01-0G-00", std::nullopt}, {"---", std::nullopt}};
    for (const auto& [mac, number] : cases)
        EXPECT_EQ(CModuleConfigWriter::MulticastAddressNumber(mac), number) << mac;
}

class LayoutPass : public EthResource {
protected:
    std::vector<std::string> Pass(const std::string& mode = "explicit") { return LayoutList(mode); }
};

TEST_F(LayoutPass, ListEqualsTheExportedExplicitEntries)
{
    // A project without tags gives an empty list.
    EXPECT_TRUE(Pass().empty());
    AddTag("IED1$LD0$LLN0$DC$NamPlt$vendor", "vendor", "VisString255", "", 3, 1);
    AddTag("IED1$LD0$LLN0$EX$Ext", "Ext", "", "EXT_T", 1, 1);
    AddTag("IED1$LD0$LLN0$EX$Ext.a", "a", "INT32", "EXT_T", 0);
    AddTag("IED1$LD0$LLN0$EX$Ext.b", "b", "INT32", "EXT_T", 0);
    AddTag("IED1$LD0$GGIO1$ST$Txt", "Txt", "", "TXT_T", 1);
    AddTag("IED1$LD0$GGIO1$ST$Txt.d", "d", "VisString32", "TXT_T", 0);
    AddTag("IED1$LD0$GGIO1$ST$Txt.v", "v", "INT32", "TXT_T", 0);
    AddTag("IED1$LD0$GGIO1$ST$Name", "Name", "VisString64", "", 3);
    AddReport("IED1$LD0$GGIO1$ST$Txt", "TXT_T");
    Exec("INSERT INTO GOOSE (IEDname, tagName) VALUES ('IED1', 'IED1$LD0$GGIO1$ST$Name')");
    AddCertificate("C:\\certs\\..", "SSLCert", "PRIVATE");  // not read by the pass: no message

    // The GOOSE tag comes first, then the DC and extended entries, then the members of the
    // reported structure. Structured tags appear only as their members.
    const std::vector<std::string> expected = {"IED1$LD0$GGIO1$ST$Name", "IED1$LD0$LLN0$DC$NamPlt$vendor",
                                               "IED1$LD0$LLN0$EX$Ext.a", "IED1$LD0$LLN0$EX$Ext.b",
                                               "IED1$LD0$GGIO1$ST$Txt.d", "IED1$LD0$GGIO1$ST$Txt.v"};
    EXPECT_EQ(Pass(), expected);
    EXPECT_TRUE(ui->Messages().empty());
    // An empty mode gives the same list as "explicit".
    EXPECT_EQ(Pass(""), expected);

    ASSERT_TRUE(Write(dir / "a.cfg"));
    EXPECT_EQ(ExplicitNames(dir / "a.cfg"), expected);
    // The copy shows that running the pass after a write leaves ExplicitDataList untouched, and
    // two writes then give identical files.
    const ModuleConfigState before = state;
    EXPECT_EQ(Pass(), expected);
    EXPECT_EQ(state.ExplicitDataList, before.ExplicitDataList);
    ASSERT_TRUE(Write(dir / "b.cfg"));
    EXPECT_EQ(ReadFileText(dir / "a.cfg"), ReadFileText(dir / "b.cfg"));
}

TEST_F(LayoutPass, BeyondTheConnectionLimitTheListIsStillWhole)
{
    // S has four Octet64 members; the 60 GOOSE rows of S below push the connections past the
    // limit.
    AddTag("S", "S", "", "BIG", 1);
    for (const char* m : {"a", "b", "c", "d"})
        AddTag(std::string("S.") + m, m, "Octet64", "BIG", 0);
    AddTag("IED1$LD0$LLN0$DC$NamPlt$vendor", "vendor", "VisString255", "", 3, 1);
    Db().RunTransaction("fill", [&] {
        for (int i = 0; i < 60; ++i)
            Exec("INSERT INTO GOOSE (IEDname, tagName) VALUES ('IED1', 'S')");
        return true;
    });
    // The export throws an ErrorCode for too many connections, while the pass does not throw and
    // still lists the vendor entry; S goes to connections, not to the list.
    EXPECT_THROW(Write(dir / "a.cfg"), ErrorCode);
    std::vector<std::string> list;
    EXPECT_NO_THROW(list = Pass());
    EXPECT_EQ(list, std::vector<std::string>{"IED1$LD0$LLN0$DC$NamPlt$vendor"});
}

// A damaged value in any table the pass reads: one message, no rows; the export of the same
// project stops with the same first sentence and writes no file.
TEST_F(LayoutPass, ADamagedDatabaseGivesOneMessageAndNoRows)
{
    AddTag("IED1$LD0$LLN0$DC$NamPlt$vendor", "vendor", "VisString255", "", 3, 1);
    AddTag("IED1$LD0$GGIO1$ST$Name", "Name", "VisString64", "", 3);
    Exec("INSERT INTO GOOSE (IEDname, tagName) VALUES ('IED1', 'IED1$LD0$GGIO1$ST$Name')");
    // These tables hold only the columns the pass reads, plus TagName, which the message uses to
    // name the row.
    Exec("CREATE TABLE GooseOjbects (GooseName TEXT, DatasetName TEXT, MacAddress TEXT)");
    Exec("CREATE TABLE FCDAObject (DatasetName TEXT, TagName TEXT, Datatype TEXT, DataCount INTEGER, "
         "StartOffset INTEGER, Is_stVal INTEGER, Is_kvx38d_61850z INTEGER)");
    Exec("INSERT INTO GooseOjbects VALUES ('G1', 'DS1', '01-0C-CD-01-00-01')");
    Exec("INSERT INTO FCDAObject VALUES ('DS1', 'I0003', 'INT', 1, 3, 0, 0)");
    ASSERT_EQ(Pass().size(), 2u);
    // A DataCount outside the allowed 1 to 105 marks the database as damaged.
    Exec("UPDATE FCDAObject SET DataCount = 2147483647");
    ui->Clear();
    EXPECT_TRUE(Pass().empty());
    const std::string damaged = "The project database is damaged: FCDAObject row 'I0003' has DataCount 2147483647 "
                                "(allowed 1 to 105).";
    // The pass and the export share the damage sentence but end it differently, and the pass shows
    // it with the error icon.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{damaged + " The Explicit Messages Data Mapping shows no rows."});
    EXPECT_EQ(ui->Records().back().icon, MsgIcon::Error);

    ui->Clear();
    // The export stops before creating the file.
    EXPECT_FALSE(Write(dir / "a.cfg"));
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{damaged + " Export Configuration was stopped."});
    EXPECT_FALSE(FileExists(dir / "a.cfg"));
}

}  // namespace
