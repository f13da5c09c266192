/*
 * Tests CIEDTreeModel's SCL loading on small texts built by Scl around a fixed DataTypeTemplates
 * block. The fixture writes each text to ied.scd and loads it into one tree bound to one
 * ControlTypeMap, so each load replaces the previous one. ScopedScriptedUi records messages and
 * wait-cursor calls for checking. The tests cover file and parse errors, vendor codes, tree
 * labels, per-load maps, GOOSE addresses and limits, report instances and records, control-model
 * keys, dynamic report settings and drag refusal.
 */
#include "CDataSet.h"
#include "CIEDTreeModel.h"
#include "ControlTypeMap.h"
#include "LdNames.h"
#include "TestSupport.h"
#include "TreeImages.h"

#include <gtest/gtest.h>

namespace {

// INC_T's ctlModel has a value and DPC_T's has none, which gives 1 for Mod and 0 for Pos in the
// control maps. DPC_T's Oper and ctlModel are in CO and CF, so an ST FCDA on Pos selects only
// stVal and q.
const char* const kTemplates = R"(
<DataTypeTemplates>
  <LNodeType id="LLN0_T" lnClass="LLN0"><DO name="Mod" type="INC_T"/><DO name="NamPlt" type="LPL_T"/></LNodeType>
  <LNodeType id="XCBR_T" lnClass="XCBR"><DO name="Mod" type="INC_T"/><DO name="Pos" type="DPC_T"/></LNodeType>
  <LNodeType id="MMXU_T" lnClass="MMXU"><DO name="TotW" type="MV_T"/></LNodeType>
  <DOType id="INC_T" cdc="INC"><DA name="stVal" bType="INT32" fc="ST"/><DA name="q" bType="Quality" fc="ST"/>
    <DA name="ctlModel" bType="Enum" fc="CF"><Val>direct-with-normal-security</Val></DA></DOType>
  <DOType id="DPC_T" cdc="DPC"><DA name="stVal" bType="Dbpos" fc="ST"/><DA name="q" bType="Quality" fc="ST"/>
    <DA name="Oper" bType="Struct" type="Oper_T" fc="CO"/><DA name="ctlModel" bType="Enum" fc="CF"/></DOType>
  <DOType id="MV_T" cdc="MV"><DA name="mag" bType="Struct" type="AV_T" fc="MX"/><DA name="q" bType="Quality" fc="MX"/></DOType>
  <DOType id="LPL_T" cdc="LPL"><DA name="vendor" bType="VisString255" fc="DC"/>
    <DA name="ldNs" bType="VisString255" fc="EX"><Val>IEC 61850-7-4:2007</Val></DA></DOType>
  <DAType id="Oper_T"><BDA name="ctlVal" bType="BOOLEAN"/><BDA name="origin" bType="Struct" type="Origin_T"/></DAType>
  <DAType id="Origin_T"><BDA name="orCat" bType="Enum"/></DAType>
  <DAType id="AV_T"><BDA name="f" bType="FLOAT32"/></DAType>
</DataTypeTemplates>)";

// One IED "IED1" with LD0 (LLN0 carrying ln0Body) and LD MEAS; xcbrBody goes into XCBR1.
std::string Scl(const std::string& root, const std::string& ln0Body, const std::string& xcbrBody = "",
                 const std::string& communication = "", const std::string& iedServices = "")
{
    // root goes into the SCL start tag as attributes, communication comes before the IED, and
    // iedServices goes inside the IED before the AccessPoint. LD0 has a desc, which becomes part
    // of its label, and MEAS has an ldName, which edition-2 loads store as a functional name.
    return "<?xml version=\"1.0\"?>\n<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\" " + root + ">" + communication +
           "<IED name=\"IED1\" manufacturer=\"Maker\">" + iedServices +
           "<AccessPoint name=\"AP1\"><Server>"
           "<LDevice inst=\"LD0\" desc=\"Protection\"><LN0 lnClass=\"LLN0\" inst=\"\" lnType=\"LLN0_T\">" + ln0Body +
           "</LN0><LN lnClass=\"XCBR\" inst=\"1\" lnType=\"XCBR_T\" desc=\"Breaker\">" + xcbrBody + "</LN>"
           "<LN prefix=\"P\" lnClass=\"MMXU\" inst=\"1\" lnType=\"MMXU_T\"/></LDevice>"
           "<LDevice inst=\"MEAS\" ldName=\"Metering\"><LN0 lnClass=\"LLN0\" inst=\"\" lnType=\"LLN0_T\"/></LDevice>"
           "</Server></AccessPoint></IED>" + kTemplates + "</SCL>\n";
}

const char* const kEd1 = "version=\"2007\"";
// The revision attribute is what makes a text edition 2 here; kEd1 has the version alone.
const char* const kEd2 = "version=\"2007\" revision=\"B\"";

// Two FCDAs naming whole data objects: Pos gives stVal and q, and TotW gives mag.f and q. A block
// on this set therefore has four members with boundaries 0, 2 and 4.
const char* const kStatusSet =
    "<DataSet name=\"Status\"><FCDA ldInst=\"LD0\" lnClass=\"XCBR\" lnInst=\"1\" doName=\"Pos\" fc=\"ST\"/>"
    "<FCDA ldInst=\"LD0\" prefix=\"P\" lnClass=\"MMXU\" lnInst=\"1\" doName=\"TotW\" fc=\"MX\"/></DataSet>";

class IedLoader : public testing::Test {
protected:
    ScopedScriptedUi ui;
    TempDir dir;
    ControlTypeMap controlTypes;
    CIEDTreeModel tree{controlTypes};

    // Every load writes the same file name and reuses the fixture's tree and control map.
    bool Load(const std::string& text, const std::string& iedName = "IED1", std::string manufacturer = "Maker")
    {
        return tree.LoadSclFile(dir.Write("ied.scd", text), iedName, manufacturer);
    }
    std::vector<std::string> ReportNames() const
    {
        std::vector<std::string> names;
        for (const auto& report : tree.GetReports())
            names.push_back(report.name);
        return names;
    }
    std::vector<std::string> ChildTexts(const TreeItem* item) const
    {
        std::vector<std::string> texts;
        for (const auto& child : item->children)
            texts.push_back(child->text);
        return texts;
    }
    // LLN0 is the first child of LD0's item, as the label test shows.
    TreeItem* Ln0() const { return tree.FindLogicalDeviceItem("LD0")->children[0].get(); }
};

TEST_F(IedLoader, MissingMalformedAndUnknown)
{
    std::string manufacturer = "abb";
    // A missing file fails quietly, with no message and no wait cursor.
    EXPECT_FALSE(tree.LoadSclFile(dir / "none.scd", "IED1", manufacturer));
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(ui->WaitCursorCount(), 0);

    EXPECT_FALSE(Load("<SCL><IED name=\"IED1\"></SCL>"));
    ASSERT_EQ(ui->Messages().size(), 1u);
    // A parse error is reported once, as XML Parse Error with a hex code, ' : ' and details. The
    // wait cursor it showed is taken down again.
    EXPECT_EQ(ui->LastMessage().rfind("XML Parse Error 0x", 0), 0u) << ui->LastMessage();
    EXPECT_NE(ui->LastMessage().find(" : "), std::string::npos);
    EXPECT_EQ(ui->WaitCursorDepth(), 0);
    EXPECT_EQ(ui->WaitCursorCount(), 1);

    // Text that claims UTF-8 and is not: refused as a parse error.
    ui->Clear();
    std::string latin1 = Scl(kEd1, "");
    // The byte is written as two escapes because a hex escape takes every following hex digit and
    // c is one. A lone 0xE9 followed by an ASCII letter is not valid UTF-8.
    latin1.replace(latin1.find("Protection"), 10, "Prot\xE9\x63tion");
    EXPECT_FALSE(Load(latin1));
    ASSERT_EQ(ui->Messages().size(), 1u);
    EXPECT_EQ(ui->LastMessage().rfind("XML Parse Error 0x101 : Invalid UTF-8 text at offset ", 0), 0u)
        << ui->LastMessage();

    ui->Clear();
    EXPECT_FALSE(Load(Scl(kEd1, ""), "IED9"));
    // An IED name absent from the file leaves no tree and no message, and LoadIedModel reports
    // kLoadAborted for it.
    EXPECT_EQ(tree.LoadIedModel("IED9"), CIEDTreeModel::kLoadAborted);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(ui->WaitCursorDepth(), 0);
}

TEST(IedLoaderVendor, ManufacturerTable)
{
    // Each case is a manufacturer, the expected vendor code and the upper-case text VendorOf
    // leaves in its argument. SCHNEIDER SELECT gets 2, like SEL, not 1.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"Schneider Electric", 1, "SCHNEIDER ELECTRIC"}, {"ABB AB", 3, "ABB AB"}, {"SEL", 2, "SEL"},
        {"Siemens", 0, "SIEMENS"}, {"SCHNEIDER SELECT", 2, "SCHNEIDER SELECT"}, {"merlin gerin", 1, "MERLIN GERIN"},
    };
    for (const auto& [manufacturer, vendor, upper] : cases) {
        std::string text = manufacturer;
        EXPECT_EQ(CIEDTreeModel::VendorOf(text), vendor) << manufacturer;
        EXPECT_EQ(text, upper);
    }
}

TEST_F(IedLoader, TreeLabelsModelAndFunctionalNames)
{
    // The stale entry shows that loading replaces g_mapLdNames rather than adding to it.
    g_mapLdNames = {{"stale", "entry"}};
    ASSERT_TRUE(Load(Scl(kEd2, "<DOI name=\"NamPlt\"/>")));
    const TreeItem* root = tree.GetRootItem();
    EXPECT_EQ(root->text, "IED1");
    // A label adds the desc after ': ' when there is one. MEAS has only an ldName, which does not
    // go into the label.
    EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"LD0: Protection", "MEAS"}));
    EXPECT_EQ(ChildTexts(root->children[0].get()), (std::vector<std::string>{"LLN0", "XCBR1: Breaker", "PMMXU1"}));
    EXPECT_EQ(ChildTexts(Ln0()), (std::vector<std::string>{"Mod", "NamPlt"}));
    EXPECT_EQ(tree.GetLdMap().GetIedName(), "IED1");
    ASSERT_NE(tree.GetLdMap().Lookup("LD0"), nullptr);
    ASSERT_NE(tree.GetLdMap().Lookup("LD0")->Lookup("PMMXU1"), nullptr);
    EXPECT_TRUE(tree.IsEdition2File());
    // Only MEAS has an ldName, so it alone is in the map after this edition-2 load.
    EXPECT_EQ(g_mapLdNames, (std::map<std::string, std::string>{{"MEAS", "Metering"}}));
    EXPECT_EQ(tree.GetIedName(), "IED1");

    // The per-load maps: DO name and node type indexes of this load only.
    EXPECT_EQ(tree.GetDoTypes().at("Pos"), "DPC_T");
    EXPECT_EQ(tree.GetLnTypeDos().at("MMXU_T").at("TotW"), "MV_T");
    EXPECT_EQ(tree.GetCtlModels().at("INC_T"), 1);
    ASSERT_EQ(tree.GetDaCtls().size(), 1u);
    EXPECT_EQ(tree.GetDaCtls()[0].doTypeId, "DPC_T");
    // Control map keys here are the IED, LN class and DO for Pos with value 0, and the type id
    // INC_T with its ctlModel value 1.
    EXPECT_EQ(controlTypes.Values().at("IED1$XCBR$Pos"), 0);
    EXPECT_EQ(controlTypes.Values().at("INC_T"), 1);

    ControlTypeMap otherTypes;
    CIEDTreeModel other(otherTypes);
    std::string manufacturer = "x";
    std::string text = Scl(kEd1, "");
    size_t at;
    // Replaces every occurrence; both strings are 10 characters long, so the fixed replace length
    // fits.
    while ((at = text.find("name=\"Pos\"")) != std::string::npos)
        text.replace(at, 10, "name=\"Loc\"");
    ASSERT_TRUE(other.LoadSclFile(dir.Write("other.scd", text), "IED1", manufacturer));
    // The second tree keeps its own per-load maps, so Pos from the first tree does not appear in
    // them.
    EXPECT_EQ(other.GetDoTypes().count("Pos"), 0u);
    EXPECT_TRUE(g_mapLdNames.empty()) << "an edition-1 file has no functional names";
}

TEST_F(IedLoader, GseAddressesFromCommunicationAndPrivateReference)
{
    // IED2's GSE entry is not taken, since only the loaded IED's ConnectedAP supplies addresses.
    const std::string communication =
        "<Communication><SubNetwork name=\"N\"><ConnectedAP iedName=\"IED1\" apName=\"AP1\">"
        "<GSE ldInst=\"LD0\" cbName=\"GCB1\"><Address><P type=\"MAC-Address\">01-0C-CD-01-00-01</P></Address></GSE>"
        "</ConnectedAP><ConnectedAP iedName=\"IED2\" apName=\"AP1\">"
        "<GSE ldInst=\"LD0\" cbName=\"GCB9\"><Address><P type=\"MAC-Address\">01-0C-CD-01-00-09</P></Address></GSE>"
        "</ConnectedAP></SubNetwork></Communication>";
    // GCB1 takes its address from Communication and GCB2 from a Private GseRef of type
    // SchneiderElectric-IED-GseRef. GCB3's Private has another type, and GCB4's GseRef names LD1
    // with a one-byte value; neither gives an address.
    const std::string ln0 = std::string(kStatusSet) +
        "<GSEControl name=\"GCB1\" datSet=\"Status\" appID=\"A1\" confRev=\"2\" desc=\"Trip\"/>"
        "<GSEControl name=\"GCB2\" datSet=\"Status\"><Private type=\"SchneiderElectric-IED-GseRef\">"
        "<GseRef ldInst=\"LD0\" cbName=\"GCB2\"><Address><P type=\"MAC-Address\">01-0C-CD-01-00-02</P></Address>"
        "</GseRef></Private></GSEControl>"
        "<GSEControl name=\"GCB3\" datSet=\"Status\"><Private type=\"Other\"><GseRef ldInst=\"LD0\" cbName=\"GCB3\">"
        "<Address><P type=\"MAC-Address\">01-0C-CD-01-00-03</P></Address></GseRef></Private></GSEControl>"
        "<GSEControl name=\"GCB4\" datSet=\"Status\"><Private type=\"SchneiderElectric-IED-GseRef\">"
        "<GseRef ldInst=\"LD1\" cbName=\"GCB4\"><Address><P type=\"MAC-Address\">01</P></Address></GseRef>"
        "</Private></GSEControl>";
    ASSERT_TRUE(Load(Scl(kEd1, ln0, "", communication)));
    // Addresses are keyed ldInst_cbName and stored with spaces instead of dashes.
    EXPECT_EQ(tree.GetGseAddresses().at("LD0_GCB1"), "01 0C CD 01 00 01");
    EXPECT_EQ(tree.GetGseAddresses().count("LD0_GCB9"), 0u);
    ASSERT_EQ(tree.GetGse().size(), 4u);
    const auto& gse = tree.GetGse();
    EXPECT_EQ(gse[0].macAddress, "01 0C CD 01 00 01");
    EXPECT_EQ(gse[1].macAddress, "01 0C CD 01 00 02");
    EXPECT_EQ(gse[2].macAddress, "");
    EXPECT_EQ(gse[3].macAddress, "");
    EXPECT_EQ(gse[0].dataSetReference, "IED1LD0/LLN0$Status");
    EXPECT_EQ(gse[0].controlBlockReference, "IED1LD0/LLN0$GO$GCB1");
    EXPECT_EQ(gse[0].controlBlockKey, "LD0_LLN0_GCB1");
    EXPECT_EQ(gse[0].appId, "A1");
    EXPECT_EQ(gse[0].confRev, "2");
    EXPECT_EQ(gse[0].treeItem->text, "GCB1 : Trip");
    // Without a desc the label ends in ' :' with no trailing space, unlike a report's label.
    EXPECT_EQ(gse[1].treeItem->text, "GCB2 :");
    // The dataset is found by block name and is the one keyed LD0_LLN0_Status.
    EXPECT_EQ(tree.FindGseDataSet("GCB2"), tree.GetDataSets().LookupAs<CDataSet>("LD0_LLN0_Status"));
    EXPECT_EQ(tree.FindGseDataSet("GCB7"), nullptr);

    // Members: Pos gives stVal and q, TotW gives mag.f and q, each with the block's texts.
    const TreeItem* block = gse[0].treeItem;
    EXPECT_EQ(ChildTexts(block), (std::vector<std::string>{"XCBR1$ST$Pos$stVal", "XCBR1$ST$Pos$q",
                                                           "PMMXU1$MX$TotW$mag$f", "PMMXU1$MX$TotW$q"}));
    const MappedItem& member = *block->children[2]->data;
    // blockNumber1 and blockNumber2 bound the members of the FCDA that produced this entry: TotW's
    // members are indexes 2 and 3, so the range is 2 to 4.
    EXPECT_EQ(block->children[2]->image, 6);
    EXPECT_TRUE(member.isGooseItem);
    EXPECT_TRUE(member.isControlBlockItem);
    EXPECT_EQ(member.blockNumber1, 2);
    EXPECT_EQ(member.blockNumber2, 4);
    EXPECT_EQ(member.members.size(), 4u);
    EXPECT_EQ(member.members[2].dottedName, "mag.f");
    EXPECT_EQ(member.fillText3, "FLOAT32");
    EXPECT_EQ(member.fillText2, "IED1LD0");
    EXPECT_EQ(member.gooseTexts[MappedItem::GooseControlBlockRef], "IED1LD0/LLN0$GO$GCB1");
    EXPECT_EQ(member.gooseTexts[MappedItem::GooseMacAddress], "01 0C CD 01 00 01");
    EXPECT_EQ(member.gooseTexts[MappedItem::GooseAppId], "A1");
    EXPECT_EQ(member.gooseTexts[MappedItem::GooseDatSet], "Status");
    // All four blocks use the two-FCDA set, giving 4 × 2 = 8 entries in block order, so index 1 is
    // the first block's TotW.
    EXPECT_EQ(tree.GetGooseFcdas().size(), 8u);
    EXPECT_EQ(tree.GetGooseFcdas()[1]->pathText, "PMMXU1$MX$TotW");
    EXPECT_EQ(tree.GetGooseFcdas()[1]->datasetText, "LD0_LLN0_Status");
}

TEST_F(IedLoader, GooseLimitDuplicatesAndEmptyBranch)
{
    // Builds 150 FCDAs: 0 and 1 repeat Pos.stVal, 119 is Pos.q, 120 is TotW, and the rest name DOs
    // that XCBR_T does not have.
    std::string big = "<DataSet name=\"Big\">";
    for (int i = 0; i < 150; ++i) {
        if (i == 0 || i == 1)
            big += "<FCDA ldInst=\"LD0\" lnClass=\"XCBR\" lnInst=\"1\" doName=\"Pos\" daName=\"stVal\" fc=\"ST\"/>";
        else if (i == 119)
            big += "<FCDA ldInst=\"LD0\" lnClass=\"XCBR\" lnInst=\"1\" doName=\"Pos\" daName=\"q\" fc=\"ST\"/>";
        else if (i == 120)
            big += "<FCDA ldInst=\"LD0\" prefix=\"P\" lnClass=\"MMXU\" lnInst=\"1\" doName=\"TotW\" fc=\"MX\"/>";
        else
            big += "<FCDA ldInst=\"LD0\" lnClass=\"XCBR\" lnInst=\"1\" doName=\"None" + std::to_string(i) + "\" fc=\"ST\"/>";
    }
    big += "</DataSet>";
    ASSERT_TRUE(Load(Scl(kEd1, big + "<GSEControl name=\"G1\" datSet=\"Big\"/><GSEControl name=\"G2\" datSet=\"Big\"/>"
                                     "<GSEControl name=\"G3\" datSet=\"Gone\"/>")));
    // Both blocks pass the limit, but the warning is shown only once.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Warning: Some GOOSE message Attributes exceed limitation. "
                                                       "Those attributes will not be configurable."});
    EXPECT_EQ(ui->Records()[0].icon, MsgIcon::Warning);
    const auto& gse = tree.GetGse();
    ASSERT_EQ(gse.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        // The repeated stVal appears once, q at index 119 is kept and TotW at index 120 is not, so
        // only the first 120 FCDAs are read.
        EXPECT_EQ(ChildTexts(gse[i].treeItem), (std::vector<std::string>{"XCBR1$ST$Pos$stVal", "XCBR1$ST$Pos$q"}));
        EXPECT_EQ(gse[i].treeItem->children[1]->data->blockNumber1, 1);
        EXPECT_EQ(gse[i].treeItem->children[1]->data->blockNumber2, 2);
    }
    EXPECT_TRUE(gse[2].treeItem->children.empty());
    // 240 is 120 FCDAs for each of the two blocks on Big; G3's missing set adds none.
    EXPECT_EQ(tree.GetGooseFcdas().size(), 240u);

    ui->Clear();
    // Blocks without datSet still create the Reports and Goose branches under LLN0, empty and with
    // no message.
    ASSERT_TRUE(Load(Scl(kEd1, "<GSEControl name=\"G1\"/><ReportControl name=\"R1\"/>")));
    EXPECT_EQ(ChildTexts(Ln0()), (std::vector<std::string>{"Mod", "NamPlt", "Reports", "Goose"}));
    EXPECT_TRUE(Ln0()->children[2]->children.empty());
    EXPECT_TRUE(Ln0()->children[3]->children.empty());
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(IedLoader, ReportInstancesByEditionAndRptEnabled)
{
    struct Case {
        const char* root;
        std::string control;
        std::vector<std::string> names;
        std::string message;
    };
    const std::string base = "<ReportControl name=\"brcbA\" datSet=\"Status\" desc=\"Events\" buffered=\"true\"";
    const std::string range = "Report Enabled Max value is out of permissible range (1-99) for 'brcbA'";
    // Edition 1 numbers instances 01 to max only when RptEnabled has a max, while edition 2
    // numbers them even without RptEnabled. indexed="false" gives the plain name to the unbuffered
    // block, but the buffered one (base sets buffered="true") is still numbered. A max outside 1
    // to 99 or not a number drops the block with a message, and a block without datSet is left out
    // silently.
    const Case cases[] = {
        {kEd1, base + "/>", {"brcbA"}, ""},
        {kEd1, base + "><RptEnabled max=\"3\"/></ReportControl>", {"brcbA01", "brcbA02", "brcbA03"}, ""},
        {kEd1, base + "><RptEnabled max=\"1\"/></ReportControl>", {"brcbA01"}, ""},
        {kEd1, base + "><RptEnabled/></ReportControl>", {"brcbA"}, ""},
        {kEd1, base + "><RptEnabled max=\"0\"/></ReportControl>", {}, range},
        {kEd1, base + "><RptEnabled max=\"100\"/></ReportControl>", {}, range},
        {kEd1, base + "><RptEnabled max=\"many\"/></ReportControl>", {}, range},
        {kEd2, base + "/>", {"brcbA01"}, ""},
        {kEd2, "<ReportControl name=\"brcbA\" datSet=\"Status\" indexed=\"false\"><RptEnabled max=\"5\"/></ReportControl>",
         {"brcbA"}, ""},
        {kEd2, base + " indexed=\"false\"><RptEnabled max=\"2\"/></ReportControl>", {"brcbA01", "brcbA02"}, ""},
        {kEd1, "<ReportControl name=\"noSet\"/>", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        ui->Clear();
        // LD0 needs the edition-2 namespace for the edition-2 rules.
        ASSERT_TRUE(Load(Scl(c.root, std::string(kStatusSet) + "<DOI name=\"NamPlt\"/>" + c.control)));
        EXPECT_EQ(ReportNames(), c.names);
        EXPECT_EQ(ui->LastMessage(), c.message);
    }

    ui->Clear();
    // 99, the top of the range, gives brcbA01 to brcbA99.
    std::string many = base + "><RptEnabled max=\"99\"/></ReportControl>";
    ASSERT_TRUE(Load(Scl(kEd1, std::string(kStatusSet) + many)));
    ASSERT_EQ(tree.GetReports().size(), 99u);
    const auto& last = tree.GetReports().back();
    EXPECT_EQ(last.name, "brcbA99");
    EXPECT_EQ(last.reportReference, "LLN0$BR$brcbA99");
    EXPECT_EQ(last.instanceKey, "LD0_LLN0_brcbA99");
    // instanceKey names one instance; reportKey names the control block shared by all 99.
    EXPECT_EQ(last.reportKey, "LD0_LLN0_brcbA");
    EXPECT_EQ(last.instanceCount, 99);
    EXPECT_TRUE(last.indexed);
    EXPECT_EQ(last.treeItem->text, "brcbA99 : Events");
}

TEST_F(IedLoader, ReportRecordTriggersAndMembers)
{
    const std::string ln0 = std::string(kStatusSet) +
        "<ReportControl name=\"brcbA\" datSet=\"Status\" desc=\"Events\" buffered=\"true\" rptID=\"R-A\" "
        "intgPd=\"5000\" bufTime=\"50\" confRev=\"7\"><OptFields seqNum=\"true\" dataSet=\"true\" bufOvfl=\"false\"/>"
        "</ReportControl>"
        "<ReportControl name=\"urcb\" datSet=\"Status\" intgPd=\"x\"><TrgOps/></ReportControl>"
        "<ReportControl name=\"lost\" datSet=\"Gone\" rptID=\"R-L\"><RptEnabled max=\"2\"/></ReportControl>";
    // Gone is defined in XCBR1, not in LLN0 where the lost block lives, so it does not count as
    // the block's dataset.
    ASSERT_TRUE(Load(Scl(kEd1, ln0, "<DataSet name=\"Gone\"/>")));
    // One message per instance of the lost block, naming its rptID and instance.
    EXPECT_EQ(ui->Messages(), (std::vector<std::string>{
                                  "The Report named R-L\\lost01 ...\nis missing it's dataset and will not be available.",
                                  "The Report named R-L\\lost02 ...\nis missing it's dataset and will not be available."}));
    const auto& reports = tree.GetReports();
    ASSERT_EQ(reports.size(), 4u);
    const auto& a = reports[0];
    EXPECT_EQ(a.name, "brcbA");
    EXPECT_EQ(a.reportReference, "LLN0$BR$brcbA");
    EXPECT_EQ(a.treeItem->text, "brcbA : Events");
    EXPECT_EQ(a.domain, "IED1LD0");
    EXPECT_EQ(a.dataSetKey, "LD0_LLN0_Status");
    EXPECT_EQ(a.intgPd, 5000);
    // With no TrgOps element, dchg, qchg, dupd and period are on and gi is off. An empty TrgOps,
    // as on urcb, turns gi on and the others off.
    EXPECT_TRUE(a.triggerDchg && a.triggerQchg && a.triggerDupd && a.triggerPeriod);
    EXPECT_FALSE(a.triggerGi);
    EXPECT_EQ(a.optionalFields[MappedItem::OptSeqNum], "true");
    EXPECT_EQ(a.optionalFields[MappedItem::OptBufOvfl], "false");
    const auto& u = reports[1];
    // BR is used for the buffered block and RP for the unbuffered one.
    EXPECT_EQ(u.reportReference, "LLN0$RP$urcb");
    // The non-numeric intgPd reads as 0.
    EXPECT_EQ(u.intgPd, 0);
    EXPECT_FALSE(u.triggerDchg || u.triggerQchg || u.triggerDupd || u.triggerPeriod);
    EXPECT_TRUE(u.triggerGi);
    EXPECT_EQ(u.treeItem->text, "urcb : ");
    EXPECT_EQ(reports[2].dataset, nullptr) << "a dataset of the same name in another LN is not its own";
    EXPECT_TRUE(reports[2].treeItem->children.empty());

    // Two FCDAs of two members each: boundaries 0,2,4.
    const TreeItem* entry = a.treeItem;
    ASSERT_EQ(entry->children.size(), 4u);
    const MappedItem& third = *entry->children[2]->data;
    EXPECT_EQ(entry->children[2]->text, "PMMXU1$MX$TotW$mag$f");
    EXPECT_EQ(third.dataPath, "brcbA");
    EXPECT_EQ(third.tagPath, "PMMXU1$MX$TotW$mag$f");
    // reportText lists the member boundaries of the dataset's FCDAs, 0, 2 and 4, and this entry's
    // own range is 2 to 4.
    EXPECT_EQ(third.reportText, "0,2,4");
    EXPECT_EQ(third.blockNumber1, 2);
    EXPECT_EQ(third.blockNumber2, 4);
    EXPECT_TRUE(third.isControlBlockItem);
    EXPECT_FALSE(third.isGooseItem);
    EXPECT_TRUE(third.buffered);
    EXPECT_EQ(third.rptId, "R-A");
    EXPECT_EQ(third.bufTime, "50");
    EXPECT_EQ(third.confRev, "7");
    EXPECT_EQ(third.intgPd, 5000);
    EXPECT_EQ(third.reportReference, "LLN0$BR$brcbA");
    EXPECT_EQ(third.domain, "IED1LD0");

    // The report's settings are what Properties shows for it.
    ui->Clear();
    // SelectItem takes a non-const item, while the entry here is only read.
    tree.SelectItem(const_cast<TreeItem*>(entry));
    tree.OnProperties();
    // Properties shows the text that ReportInfoText builds from the first member's data.
    EXPECT_EQ(ui->LastMessage(), CMultiTree::ReportInfoText(*entry->children[0]->data));
}

TEST_F(IedLoader, ControlReferencesOfTheBreakerExample)
{
    const std::string xcbr =
        "<DOI name=\"Pos\"><DAI name=\"ctlModel\"><Val>direct-with-normal-security</Val></DAI></DOI>"
        "<DOI name=\"Mod\"><DAI name=\"ctlModel\"/></DOI>"
        "<DOI name=\"Loc\"><DAI name=\"ctlModel\"><Val>status-only</Val></DAI></DOI>";
    ASSERT_TRUE(Load(Scl(kEd1, "", xcbr)));
    const auto& values = controlTypes.Values();
    // Pos set to direct-with-normal-security registers its domain key and the CO, SP, ST and CF
    // forms of Oper, SBOw and Cancel, all with value 1.
    for (const char* key : {"IED1LD0$XCBR1$Pos", "XCBR1$CO$Pos$Oper", "XCBR1$CO$Pos$SBOw", "XCBR1$CO$Pos$Cancel",
                            "XCBR1$SP$Pos$Oper", "XCBR1$SP$Pos$SBOw", "XCBR1$SP$Pos$Cancel", "XCBR1$CO$Pos",
                            "XCBR1$ST$Pos", "XCBR1$CF$Pos"}) {
        ASSERT_EQ(values.count(key), 1u) << key;
        EXPECT_EQ(values.at(key), 1) << key;
    }
    // Mod without a value: the ctlModel of the node type's Mod type.
    EXPECT_EQ(values.at("IED1LD0$XCBR1$Mod"), 1);
    EXPECT_EQ(values.count("XCBR1$CO$Loc"), 0u) << "status only is not registered";

    // The control leaf of Pos carries its instance's code.
    TreeItem* xcbrItem = tree.FindChildItemByPrefix(tree.FindLogicalDeviceItem("LD0"), "XCBR1");
    // The Oper leaf under Pos holds the instance's control model number and name.
    TreeItem* oper = tree.FindChildItem(tree.FindChildItem(xcbrItem, "Pos"), "Oper");
    ASSERT_NE(oper, nullptr);
    EXPECT_EQ(oper->children[0]->data->controlModelNumber, "1");
    EXPECT_EQ(oper->children[0]->data->controlModelName, "Oper");
}

TEST_F(IedLoader, DynamicReportSettings)
{
    const std::string services =
        "<Services><ReportSettings rptID=\"Dyn\" datSet=\"Conf\" bufTime=\"Dyn\"/></Services>";
    std::string text = Scl(kEd1, "", "", "", services);
    // A second Services block is placed inside the AccessPoint before Server, with different Dyn
    // attributes from the IED-level one.
    text.replace(text.find("<Server>"), 8,
                 "<Services><ReportSettings datSet=\"Dyn\" rptID=\"Dyn\" intgPd=\"Fix\"/></Services><Server>");
    ASSERT_TRUE(Load(text));
    // The result lists the Dyn attributes of the AccessPoint's ReportSettings in document order;
    // the IED-level rptID and bufTime do not appear.
    EXPECT_EQ(tree.GetDynSettings(), "datSet,rptID");
}

TEST_F(IedLoader, DraggingAGooseBlockWithAWholeLogicalNodeIsRefused)
{
    // The FCDA has no doName, so it selects the whole XCBR1 node.
    const std::string ln0 = "<DataSet name=\"Whole\"><FCDA ldInst=\"LD0\" lnClass=\"XCBR\" lnInst=\"1\" fc=\"ST\"/>"
                            "</DataSet><GSEControl name=\"gcb01\" datSet=\"Whole\"/>";
    ASSERT_TRUE(Load(Scl(kEd1, ln0)));
    ASSERT_EQ(tree.GetGse().size(), 1u);
    EXPECT_FALSE(tree.BeginDrag(tree.GetGse()[0].treeItem));
    EXPECT_EQ(ui->LastMessage(), "The selection of datasets that include an entire logical node is not supported.");
    // The refused drag leaves the payload empty.
    EXPECT_TRUE(tree.GetPayload().empty());
}

} // namespace

namespace {

// This unnamed namespace is the same one as above in this file, so the IedLoader fixture is
// visible here.
TEST_F(IedLoader, NodeTypeControlKeysByVendor)
{
    ASSERT_TRUE(Load(Scl(kEd1, ""), "IED1", "ABB Oy"));
    // ABB Oy gives vendor 3, under which node-type control keys start with the LN's desc.
    EXPECT_EQ(tree.GetVendor(), 3);
    // The LN's desc stands for its node type; Mod's type has a ctlModel value, Pos's has none.
    EXPECT_EQ(controlTypes.Values().at("Breaker$CO$Mod$Oper"), 1);
    EXPECT_EQ(controlTypes.Values().at("Breaker$CO$Pos$Oper"), 0);
    // MMXU has no desc, so its key starts with $.
    EXPECT_EQ(controlTypes.Values().at("$CO$TotW$Oper"), 0) << "an LN type without a desc";
    EXPECT_EQ(controlTypes.Values().count("$XCBR$CO$"), 0u);

    // Reloading with Siemens (vendor 0) into the same tree and map switches the keys to the
    // $class$CO$ form.
    ASSERT_TRUE(Load(Scl(kEd1, ""), "IED1", "Siemens"));
    EXPECT_EQ(tree.GetVendor(), 0);
    EXPECT_EQ(controlTypes.Values().at("$XCBR$CO$"), 0) << "the last DO of the type decides";
    EXPECT_EQ(controlTypes.Values().at("$LLN0$CO$"), 0);
    EXPECT_EQ(controlTypes.Values().count("Breaker$CO$Mod$Oper"), 0u) << "the map starts empty at each load";
}

} // namespace
