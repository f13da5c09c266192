/*
 * Tests the SCL edition checks and the readers built on the pugixml helpers. It covers the
 * namespace text test, the root version and revision test, the edition of a logical device
 * (decided from its instance ldNs value, else from its type template), and the collection of
 * functional LD names. It also tests dataset loading and replacement, FCDA attributes, ctlModel
 * parsing and SclTemplateIndex look-ups. Every document is loaded through LoadSclDocumentText with
 * the default SCL namespace, and names taken from a file are matched as XPath variables.
 */
#include "CDataSet.h"
#include "LoadDataSets.h"
#include "SclCtlModel.h"
#include "SclEdition.h"
#include "SclTemplateIndex.h"
#include "SclXml.h"

#include <gtest/gtest.h>

namespace {

pugi::xml_document Parse(const std::string& text)
{
    pugi::xml_document doc;
    // A load failure marks the test failed but continues, so the caller gets an empty document.
    EXPECT_TRUE(LoadSclDocumentText(doc, text));
    return doc;
}

// An IED with LDevices and the NamPlt templates; instNs is the instance ldNs value of LD1
// ("" = none), typeNs the LPL type's ("" = none).
std::string Edition(const std::string& root, const std::string& instNs, const std::string& typeNs,
                    const std::string& more = "")
{
    // Only LD1 gets the instance value; LD2 shares LLN0_T and so has only the type's value, while
    // LD3 names a type that does not exist.
    const std::string instance =
        instNs.empty() ? "" : "<DOI name=\"NamPlt\"><DAI name=\"ldNs\"><Val>" + instNs + "</Val></DAI></DOI>";
    const std::string type = typeNs.empty() ? "" : "<Val>" + typeNs + "</Val>";
    return "<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\" " + root + ">"
           "<IED name=\"IED1\"><AccessPoint name=\"AP1\"><Server>"
           "<LDevice inst=\"LD1\" ldName=\"Bay1Prot\"><LN0 lnClass=\"LLN0\" inst=\"\" lnType=\"LLN0_T\">" + instance +
           "</LN0></LDevice>"
           "<LDevice inst=\"LD2\"><LN0 lnClass=\"LLN0\" inst=\"\" lnType=\"LLN0_T\"/></LDevice>"
           "<LDevice inst=\"LD3\" ldName=\"Other\"><LN0 lnClass=\"LLN0\" inst=\"\" lnType=\"NONE\"/></LDevice>" + more +
           "</Server></AccessPoint></IED>"
           "<DataTypeTemplates><LNodeType id=\"LLN0_T\" lnClass=\"LLN0\"><DO name=\"NamPlt\" type=\"LPL_T\"/></LNodeType>"
           "<DOType id=\"LPL_T\" cdc=\"LPL\"><DA name=\"ldNs\" bType=\"VisString255\" fc=\"EX\">" + type +
           "</DA></DOType></DataTypeTemplates></SCL>";
}

TEST(SclEdition, NamespaceTest)
{
    // Per these cases the test is case-sensitive and needs the colon; other text around the parts
    // still passes, as the last case shows.
    const std::pair<const char*, bool> cases[] = {
        {"IEC 61850-7-4:2007", true}, {"IEC 61850-7-4:2007B", true}, {"IEC 61850-7-4:2003", false},
        {"IEC 61850-7-4 2007", false}, {"", false}, {"iec 61850-7-4:2007", false}, {"x IEC 61850-7-4 y:A2007", true},
    };
    for (const auto& [text, passes] : cases)
        EXPECT_EQ(IsEdition2Namespace(text), passes) << text;
}

TEST(SclEdition, FileNeedsBothRevisionAndVersion)
{
    // Version alone or revision alone fails; with both present, any values pass, even an empty
    // revision.
    EXPECT_FALSE(CheckSclEdition(Parse(Edition("version=\"2007\"", "", ""))));
    EXPECT_FALSE(CheckSclEdition(Parse(Edition("revision=\"B\"", "", ""))));
    EXPECT_TRUE(CheckSclEdition(Parse(Edition("version=\"x\" revision=\"\"", "", ""))));
    // A root other than SCL fails even with both attributes.
    EXPECT_FALSE(CheckSclEdition(Parse("<Other version=\"1\" revision=\"2\"/>")));
}

TEST(SclEdition, LogicalDeviceByInstanceValueThenByTypeTemplate)
{
    struct Case {
        std::string instNs, typeNs;
        bool edition2;
    };
    // A passing instance value decides; a failing or missing one falls back to the type template's
    // value, so 2003 over 2007 still passes.
    const Case cases[] = {
        {"IEC 61850-7-4:2007", "", true},
        {"IEC 61850-7-4:2003", "IEC 61850-7-4:2007", true},
        {"", "IEC 61850-7-4:2007B", true},
        {"IEC 61850-7-4:2003", "IEC 61850-7-4:2003", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        pugi::xml_document doc = Parse(Edition("version=\"2007\" revision=\"B\"", c.instNs, c.typeNs));
        SclTemplateIndex templates(doc);
        EXPECT_EQ(CheckLdEdition(doc, templates, "IED1", "LD1", true), c.edition2) << c.instNs << "/" << c.typeNs;
        // A false file edition flag makes every LD fail; an unknown IED and an LD whose type
        // template is missing fail too.
        EXPECT_FALSE(CheckLdEdition(doc, templates, "IED1", "LD1", false));
        EXPECT_FALSE(CheckLdEdition(doc, templates, "IED2", "LD1", true));
        EXPECT_FALSE(CheckLdEdition(doc, templates, "IED1", "LD3", true)) << "no LNodeType";
    }
}

TEST(SclEdition, FunctionalNamesOfEdition2LogicalDevicesOnly)
{
    // The stale entry shows that CollectLdNames clears the map before filling it.
    std::map<std::string, std::string> names{{"stale", "x"}};
    pugi::xml_document ed2 = Parse(Edition("version=\"2007\" revision=\"B\"", "", "IEC 61850-7-4:2007"));
    SclTemplateIndex templates(ed2);
    CollectLdNames(ed2, templates, "IED1", true, names);
    // LD2 passes but has no ldName; LD3 has one but no namespace.
    EXPECT_EQ(names, (std::map<std::string, std::string>{{"LD1", "Bay1Prot"}}));
    EXPECT_TRUE(CheckLdEdition(ed2, templates, "IED1", "LD2", true));

    pugi::xml_document ed1 = Parse(Edition("version=\"2007\"", "", "IEC 61850-7-4:2007"));
    // ed1 lacks a revision, so CheckSclEdition is false and the map is still cleared, ending
    // empty.
    CollectLdNames(ed1, SclTemplateIndex(ed1), "IED1", CheckSclEdition(ed1), names);
    EXPECT_TRUE(names.empty());

    // A name with a quote reaches the query as a variable.
    pugi::xml_document quoted = Parse("<SCL version=\"1\" revision=\"A\"><IED name=\"a'b&quot;c\"/></SCL>");
    EXPECT_TRUE(SelectIedNode(quoted, "a'b\"c"));
    EXPECT_FALSE(SelectIedNode(quoted, "a'b"));
}

TEST(SclDataSets, KeysMembersAndReplacement)
{
    // Two DataSets share the name Meas: the later one replaces the earlier, so the map holds 2
    // entries and Meas keeps desc "second" and no members.
    pugi::xml_document doc = Parse(
        "<LN lnClass=\"MMXU\" inst=\"1\">"
        "<DataSet name=\"Meas\" desc=\"first\"><FCDA ldInst=\"OTHER\" prefix=\"P\" lnClass=\"MMXU\" lnInst=\"1\" "
        "doName=\"TotW\" daName=\"mag.f\" fc=\"MX\"/><FCDA ldInst=\"MEAS\" lnClass=\"LLN0\" fc=\"ST\"/></DataSet>"
        "<DataSet name=\"Empty\"/>"
        "<DataSet name=\"Meas\" desc=\"second\"/></LN>");
    CSclObjectMap datasets;
    LoadDataSets(doc.first_child(), datasets, "MMXU1", "MEAS");
    EXPECT_EQ(datasets.GetCount(), 2u);
    // Keys join the LD and LN names passed in with the dataset name by underscores; an FCDA's own
    // ldInst plays no part.
    const CDataSet* meas = datasets.LookupAs<CDataSet>("MEAS_MMXU1_Meas");
    ASSERT_NE(meas, nullptr);
    EXPECT_EQ(meas->GetDesc(), "second");
    EXPECT_TRUE(meas->GetMembers().empty());
    EXPECT_EQ(DataSetKey("LD0", "LLN0", "Meas"), "LD0_LLN0_Meas");

    CSclObjectMap first;
    // A fresh load shows that a DataSet with no FCDA still gets an entry, with zero members.
    LoadDataSets(doc.first_child(), first, "MMXU1", "MEAS");
    ASSERT_NE(first.LookupAs<CDataSet>("MEAS_MMXU1_Empty"), nullptr);
    EXPECT_TRUE(first.LookupAs<CDataSet>("MEAS_MMXU1_Empty")->GetMembers().empty());
}

TEST(SclDataSets, FcdaAttributesAreStoredAsWritten)
{
    pugi::xml_document doc = Parse(
        "<LN0><DataSet name=\"DS\"><FCDA ldInst=\"OTHER\" prefix=\"P\" lnClass=\"MMXU\" lnInst=\"1\" "
        "doName=\"TotW\" daName=\"mag.f\" fc=\"MX\"/><FCDA ldInst=\"MEAS\" lnClass=\"LLN0\" fc=\"ST\"/></DataSet></LN0>");
    CSclObjectMap datasets;
    LoadDataSets(doc.first_child(), datasets, "LLN0", "LD0");
    const CDataSet* ds = datasets.LookupAs<CDataSet>("LD0_LLN0_DS");
    ASSERT_NE(ds, nullptr);
    ASSERT_EQ(ds->GetMembers().size(), 2u);
    const _CFCDA& a = *ds->GetMembers()[0];
    EXPECT_EQ(a.ldInst, "OTHER");
    EXPECT_EQ(a.prefix, "P");
    EXPECT_EQ(a.lnClass, "MMXU");
    EXPECT_EQ(a.lnInst, "1");
    EXPECT_EQ(a.doName, "TotW");
    EXPECT_EQ(a.daName, "mag.f");
    EXPECT_EQ(a.fc, "MX");
    // lnName joins prefix, lnClass and lnInst: "P" + "MMXU" + "1" gives "PMMXU1"; ldInst keeps
    // "OTHER" although the LD passed is LD0.
    EXPECT_EQ(a.lnName, "PMMXU1");
    const _CFCDA& b = *ds->GetMembers()[1];
    // Attributes missing from an FCDA are stored as empty strings.
    EXPECT_EQ(b.doName, "");
    EXPECT_EQ(b.daName, "");
}

TEST(SclCtlModel, ParseTable)
{
    // Only the exact lower-case names and the numerals listed map to their codes; a change of
    // case, a trailing blank, an empty text or "5" gives 1.
    const std::pair<const char*, int> cases[] = {
        {"status-only", 0}, {"0", 0}, {"direct-with-normal-security", 1}, {"sbo-with-normal-security", 2},
        {"2", 2}, {"direct-with-enhanced-security", 3}, {"sbo-with-enhanced-security", 4}, {"4", 4},
        {"SBO-with-enhanced-security", 1}, {"status-only ", 1}, {"", 1}, {"5", 1},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(ParseCtlModel(text), code) << text;
}

TEST(SclTemplateIndex, ControlModelsAndTypeLookups)
{
    // DPC is defined twice, the first time with a ctlModel that has no value followed by one that
    // has; NOVAL has no value at all.
    pugi::xml_document doc = Parse(
        "<SCL><IED name=\"A\"><AccessPoint><Server><LDevice inst=\"L\"><LN0>"
        "<DOI name=\"Mod\"><DAI name=\"ctlModel\"><Val>sbo-with-normal-security</Val></DAI></DOI>"
        "<DOI name=\"Beh\"><DAI name=\"ctlModel\"/></DOI></LN0></LDevice></Server></AccessPoint></IED>"
        "<DataTypeTemplates>"
        "<LNodeType id=\"X1\" lnClass=\"XCBR\"><DO name=\"Pos\" type=\"\"/><DO name=\"Pos\" type=\"LATER\"/></LNodeType>"
        "<LNodeType id=\"X2\" lnClass=\"XCBR\"><DO name=\"Pos\" type=\"DPC_2\"/></LNodeType>"
        "<LNodeType id=\"X3\" lnClass=\"XCBR\"><DO name=\"Pos\" type=\"DPC_3\"/></LNodeType>"
        "<DOType id=\"DPC\"><DA name=\"ctlModel\"/><DA name=\"ctlModel\"><Val>direct-with-enhanced-security</Val></DA></DOType>"
        "<DOType id=\"DPC\"><DA name=\"ctlModel\"><Val>status-only</Val></DA></DOType>"
        "<DOType id=\"NOVAL\"><DA name=\"ctlModel\"/></DOType>"
        "</DataTypeTemplates></SCL>");
    SclTemplateIndex index(doc);
    EXPECT_EQ(index.TypeCtlModel("DPC"), 0) << "the last type with a value wins";
    // A type or instance whose ctlModel has no value gives 0.
    EXPECT_EQ(index.TypeCtlModel("NOVAL"), 0);
    EXPECT_EQ(index.InstanceCtlModel("Mod"), 2);
    EXPECT_EQ(index.InstanceCtlModel("Beh"), 0);
    // The test expects DPC_2 from X2, although X1 comes earlier with an empty and a "LATER" type
    // for Pos; an unknown DO name gives "".
    EXPECT_EQ(index.FindDoTypeId("XCBR", "Pos"), "DPC_2");
    EXPECT_EQ(index.FindDoTypeId("XCBR", "Loc"), "");
    // DOTypes returns every DOType with the id, here both DPC definitions.
    EXPECT_EQ(index.DOTypes("DPC").size(), 2u);
    EXPECT_EQ(GetXmlAttribute(index.LNodeType("X3"), "id"), "X3");
    // An unknown LNodeType id gives a null node.
    EXPECT_FALSE(index.LNodeType("X9"));
}

} // namespace
