// The add-on profile's tag definitions: document, numbering, reserved rounding, operate and
// publication templates, input images and their agreement with the module configuration.
#include "AopTagDefinitionsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Empty subclass that names the test suite; each test gets its own fixture, so `config` and `l5x`
// start fresh per test but are shared by every export made within one test.
class AopTagDefinitions : public AopTagDefinitionsFixture {};

// The names of a Members element's members, in order.
std::vector<std::string> MemberNames(pugi::xml_node members)
{
    // Collects names in document order; a null `members` node has no children, so it yields an
    // empty vector instead of failing.
    std::vector<std::string> names;
    for (pugi::xml_node m : members.children("Member"))
        names.push_back(m.attribute("Name").value());
    return names;
}

// The definitions file takes the export file's place with an ".xml" extension, or gets ".xml"
// appended when the name has none; the project name is the base name with ".prj". Both '/' and '\'
// count as separators, and dots in directory names ("v1.2", "a.b\c.d") are not taken for an
// extension.
TEST_F(AopTagDefinitions, PathAndProjectNameComeFromTheExportFileName)
{
    const struct {
        const char* exportPath;
        const char* file;
        const char* projectName;
    } cases[] = {
        {"/data/Plant.cfg", "/data/Plant.xml", "Plant.prj"},
        {"/data/v1.2/Plant", "/data/v1.2/Plant.xml", "Plant.prj"},
        {"C:\\Exports\\Line 4.cfg", "C:\\Exports\\Line 4.xml", "Line 4.prj"},
        {"/a.b\\c.d/Feeder.x.cfg", "/a.b\\c.d/Feeder.x.xml", "Feeder.x.prj"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CAopTagDefinitionsWriter::TagDefinitionsPath(c.exportPath), c.file);
        EXPECT_EQ(CAopTagDefinitionsWriter::ProjectNameFor(c.exportPath), c.projectName);
    }
}

// Data connections are padded with reserved ones up to the total shown in each case; for example,
// two data connections become five, so three are reserved.
TEST_F(AopTagDefinitions, ReservedConnectionsRoundTheCountUp)
{
    const struct {
        int data;
        int total;
    } cases[] = {{0, 1}, {1, 1}, {2, 5}, {6, 10}, {26, 50}, {201, 225}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // `config` is reset per case because `AddDataConnections` appends to `TagRows`, and rows
        // from the previous case would otherwise add to this count.
        ModuleConfigState fresh;
        config = fresh;
        AddDataConnections(c.data);
        const std::string file = WriteDefinitions();
        // Data connections are told apart by their RPI of 250 and reserved ones by 9999.9, so the
        // two counts must add up to the total.
        EXPECT_EQ(XPath(file, "count(//CIPConnection)"), std::to_string(c.total));
        EXPECT_EQ(XPath(file, "count(//CIPConnection[@RPI='250'])"), std::to_string(c.data));
        EXPECT_EQ(XPath(file, "count(//CIPConnection[@RPI='9999.9'])"), std::to_string(c.total - c.data));
        // With two data connections the reserved ones are 003 to 005, numbered with three
        // zero-padded digits. Each has an output tag and an input tag, each holding one plain
        // "Reserved" SINT, so 3 × 2 = 6 such members.
        if (c.data == 2) {
            EXPECT_EQ(XPath(file, "string(//CIPConnection[3]/@CxnNumber)"), "003");
            EXPECT_EQ(XPath(file, "string(//CIPConnection[5]/@CxnNumber)"), "005");
            EXPECT_EQ(XPath(file, "count(//CIPConnection[@RPI='9999.9']/*/Members/Member[@DataType='SINT' and "
                                  "@Name='Reserved' and @Radix='Decimal' and not(@Dimension)])"),
                      "6");
        }
        // 201 data connections round up to 225; every number up to 225 exists once and none exists
        // past it.
        if (c.data == 201) {
            for (const char* number : {"009", "010", "099", "100", "201", "225"})
                EXPECT_EQ(XPath(file, std::string("count(//CIPConnection[@CxnNumber='") + number + "'])"), "1");
            EXPECT_EQ(XPath(file, "count(//CIPConnection[@CxnNumber='226'])"), "0");
        }
        // Even with no data at all, one connection numbered 001 is written.
        if (c.data == 0) {
            EXPECT_EQ(XPath(file, "string(//CIPConnection/@CxnNumber)"), "001");
        }
    }
}

TEST_F(AopTagDefinitions, OnePolledRealIsOneDataConnection)
{
    doc.SetProjectName("Something Else");
    // The RPI string is expected verbatim in the connection, leading zero included ("0250").
    doc.m_project.normalPriorityRpi = "0250";
    AddTag("IED1$LD0$MMXU1$MX$TotW$mag$f", "LD0$MMXU1$MX$TotW$mag$f", "FLOAT32", "", 3, 1);
    const std::string cfg = ExportConfiguration();
    const std::vector<std::string> explicitBefore = config.ExplicitDataList;
    const std::string file = WriteDefinitions();

    EXPECT_EQ(XPath(file, "count(/DynamicTagModule[@SchemaRevision='1.0']/AOPTagDefinitions/CIPConnection)"), "1");
    EXPECT_EQ(XPath(file, "string(//AOPTagDefinitions/@ProjectName)"), "Plant.prj");
    // The definitions must carry the same project signature the module configuration just wrote.
    EXPECT_EQ(XPath(file, "string(//AOPTagDefinitions/@ProjectSignature)"),
              XPath(cfg, "string(/DeviceConfig/@ProjectSignature)"));
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(file.c_str()));
    pugi::xml_node connection = xml.select_node("//CIPConnection").node();
    EXPECT_EQ(AttributesOf(connection), (Attributes{{"CxnNumber", "001"}, {"RPI", "0250"}, {"Type", "Standard"}}));
    // An untemplated connection holds one SINT array per direction: 496 bytes out and 500 bytes
    // in.
    EXPECT_EQ(AttributesOf(connection.child("OutputTag").child("Members").child("Member")),
              (Attributes{{"DataType", "SINT"}, {"Dimension", "496"}, {"Name", "Data"}, {"Radix", "Decimal"}}));
    EXPECT_EQ(AttributesOf(connection.child("InputTag").child("Members").child("Member")),
              (Attributes{{"DataType", "SINT"}, {"Dimension", "500"}, {"Name", "Data"}, {"Radix", "Decimal"}}));
    EXPECT_EQ(config.ExplicitDataList, explicitBefore);
    // Every short end tag is a Member's, and no Member has content.
    const std::string text = ReadFileText(file);
    // Counts overlapping occurrences too, because each search resumes one character after the last
    // match.
    auto occurrences = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    // Every "/>" must belong to a Member, and no Member may have an end tag; the file must also be
    // free of carriage returns.
    EXPECT_EQ(occurrences("/>"), occurrences("<Member "));
    EXPECT_EQ(occurrences("</Member>"), 0u);
    EXPECT_EQ(occurrences("\r"), 0u);
}

TEST_F(AopTagDefinitions, GooseSubscriptionsOnlyComeFirstWithReservedOutputs)
{
    // 130 subscribed REAL values need two input images.
    for (int i = 0; i < 130; ++i) {
        const std::string tag = "IED1$LD0$MMXU1$MX$A" + std::to_string(i) + "$mag$f";
        AddTag(tag, tag, "FLOAT32", "", 3);
        AddGoose(tag);
    }
    AddTag("IED1$LD0$MMXU1$MX$TotW$mag$f", "TotW", "FLOAT32", "", 3, 1);
    const std::string cfg = ExportConfiguration();
    const std::string file = WriteDefinitions();

    // The connection count must equal the configuration's "conns" attribute on Implicit.
    EXPECT_EQ(XPath(file, "count(//CIPConnection)"), XPath(cfg, "string(//Implicit/@conns)"));
    // The 130 subscribed REALs fill two templated input images at RPI 4, which come first, so the
    // one polled value lands in connection 003.
    EXPECT_EQ(XPath(file, "count(//CIPConnection[@RPI='4'])"), "2");
    EXPECT_EQ(XPath(file, "string(//CIPConnection[@RPI='250']/@CxnNumber)"), "003");
    // The first connection keeps an empty Templates element in its output and holds only a
    // Reserved member.
    EXPECT_EQ(XPath(file, "count(//CIPConnection[1]/OutputTag/Templates/*)"), "0");
    EXPECT_EQ(XPath(file, "count(//CIPConnection[1]/OutputTag/Templates)"), "1");
    EXPECT_EQ(XPath(file, "count(//CIPConnection[1]/OutputTag/Members/Member[@Name='Reserved'])"), "1");
    // The second templated connection's output has a Members element and no Templates element at
    // all.
    EXPECT_EQ(XPath(file, "count(//CIPConnection[2]/OutputTag/*)"), "1");
    EXPECT_EQ(XPath(file, "count(//CIPConnection[2]/OutputTag/Members/Member[@Name='Reserved'])"), "1");
    ExpectInputOffsetsAgree(cfg, file);
}

// Each case lists published fields and the output member names expected for them. Each BOOL gets a
// "ZZZZZZZZZZDI" host member right before it, and the other fields are followed by "PadN" bytes,
// for example seven pads after an INT and a DINT.
TEST_F(AopTagDefinitions, PublicationFieldsAreGroupedIntoWords)
{
    const struct {
        std::vector<PublishedMember> fields;
        std::vector<std::string> members;
    } cases[] = {
        {{{"PubWithQ_INT", "I0001"}, {"PubWithQ_DINT", "I0002"}},
         {"I0001", "I0002", "Pad1", "Pad2", "Pad3", "Pad4", "Pad5", "Pad6", "Pad7"}},
        {{{"BOOL", "B0001"}, {"BOOL", "B0002"}, {"INT", "I0003"}},
         {"ZZZZZZZZZZDI1", "B0001", "ZZZZZZZZZZDI2", "B0002", "I0003"}},
        {{{"UBYTE", "I0001"}, {"INT", "I0002"}}, {"I0001", "I0002", "Pad1"}},
    };
    for (const auto& c : cases) {
        ModuleConfigState fresh;
        config = fresh;
        config.PublishedMembers = c.fields;
        // Only the last pair of the six range entries is set, spanning published fields 0 to
        // size−1 of connection 1; the other entries stay -1.
        config.HighPriorityConnectionRanges[1] = {-1, -1, -1, -1, 0, static_cast<int>(c.fields.size()) - 1};
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_file(WriteDefinitions().c_str()));
        pugi::xml_node members = xml.select_node("//CIPConnection[1]/OutputTag/Members").node();
        EXPECT_EQ(MemberNames(members), c.members);
    }
    // Reads whatever file the last loop case left on disk, so I0001 here is the UBYTE field,
    // written as a USINT with no Dimension.
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file((dir / "Plant.xml").c_str()));
    EXPECT_EQ(AttributesOf(xml.select_node("//OutputTag/Members/Member[@Name='I0001']").node()),
              (Attributes{{"DataType", "USINT"}, {"Name", "I0001"}, {"Radix", "Decimal"}}));
}

// PubWithQ_BOOL is used twice but its template appears once, giving two DataTypes, and the shared
// `l5x.DataTypeCount` matches that count.
TEST_F(AopTagDefinitions, PubWithQTypesOncePerConnection)
{
    config.PublishedMembers = {{"PubWithQ_BOOL", "B0001"}, {"PubWithQ_BOOL", "B0002"}, {"PubWithQ_DINT", "I0003"}};
    config.HighPriorityConnectionRanges[1] = {-1, -1, -1, -1, 0, 2};
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(WriteDefinitions().c_str()));
    pugi::xml_node templates = xml.select_node("//OutputTag/Templates").node();
    EXPECT_EQ(std::distance(templates.children("DataType").begin(), templates.children("DataType").end()), 2);
    EXPECT_EQ(MemberNames(templates.find_child_by_attribute("DataType", "Name", "PubWithQ_BOOL").child("Members")),
              (std::vector<std::string>{"ZZZZZZZZZZDI1", "stVal", "Q", "Pad1", "Pad2"}));
    EXPECT_EQ(MemberNames(templates.find_child_by_attribute("DataType", "Name", "PubWithQ_DINT").child("Members")),
              (std::vector<std::string>{"stVal", "Q", "Pad1", "Pad2", "Pad3"}));
    EXPECT_EQ(l5x.DataTypeCount, 2);
}

TEST_F(AopTagDefinitions, OperateTypesPerCommandTypeAndConnection)
{
    // Commands: A and B of type SPC (BOOL), C of type "Inc$Operate" (INT), D of type APC (REAL).
    AddCommand("IED1$LD0$CSWI1$CO$A$Oper", "SPC", "BOOL");
    AddCommand("IED1$LD0$CSWI1$CO$B$Oper", "SPC", "BOOL");
    AddCommand("IED1$LD0$CSWI1$CO$C$Oper", "Inc$Operate", "INT");
    AddCommand("IED1$LD0$CSWI1$CO$D$Oper", "APC", "REAL");
    AddCommand("IED1$LD0$CSWI1$CO$E$Oper", "SPC", "BOOL");
    // Commands 0 to 3 (A to D) go to connection 1 and command 4 (E) to connection 2.
    config.HighPriorityConnectionRanges[1] = {-1, -1, 0, 3, -1, -1};
    config.HighPriorityConnectionRanges[2] = {-1, -1, 4, 4, -1, -1};
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(WriteDefinitions().c_str()));

    std::vector<std::string> types;
    for (pugi::xpath_node t : xml.select_nodes("//OutputTag/Templates/DataType"))
        types.push_back(t.node().attribute("Name").value());
    // Operate templates are named per command type and connection number, with '$' turned into
    // '_'. A and B share SPC_Operate_001, while E in connection 2 needs its own SPC_Operate_002;
    // the order follows first appearance.
    EXPECT_EQ(types, (std::vector<std::string>{"SPC_Operate_001", "Inc_Operate_001", "APC_Operate_001",
                                               "SPC_Operate_002"}));
    EXPECT_EQ(l5x.DataTypeCount, 4);

    auto members = [&](const char* type) {
        return MemberNames(xml.select_node((std::string("//DataType[@Name='") + type + "']/Members").c_str()).node());
    };
    // '$' in member names becomes '_'. Host members are numbered across all templates of the file,
    // so Inc_Operate_001 gets ZZZZZZZZZZDI3 after SPC's DI1 and DI2.
    EXPECT_EQ(members("SPC_Operate_001"),
              (std::vector<std::string>{"ZZZZZZZZZZDI1", "ctlVal", "origin_orCat", "Pad1", "Pad2", "origin_orIdent",
                                        "ctlNum", "Pad3", "Pad4", "Pad5", "T", "ZZZZZZZZZZDI2", "Test", "Check",
                                        "Pad6", "Pad7", "Pad8", "Pad9", "Pad10", "Pad11"}));
    EXPECT_EQ(members("Inc_Operate_001"),
              (std::vector<std::string>{"origin_orCat", "Pad1", "Pad2", "origin_orIdent", "ctlNum", "Pad3", "Pad4",
                                        "Pad5", "T", "ZZZZZZZZZZDI3", "Test", "Check", "Pad6", "Pad7", "Pad8", "Pad9",
                                        "Pad10", "Pad11"}));
    // APC's REAL value member comes out as "ctlVal_f".
    EXPECT_EQ(members("APC_Operate_001").front(), "ctlVal_f");
    // The operate type of SPC with a DINT-sized value would have 96 bytes; BOOL gives 88.
    EXPECT_EQ(TemplateSize(xml, "SPC_Operate_001"), 88);
    EXPECT_EQ(TemplateSize(xml, "APC_Operate_001"), 96);

    // Connection 1 gets one output member per command, typed by its template and named after its
    // tag with '$' replaced; E is not among them because it belongs to connection 2.
    std::vector<std::string> operateMembers;
    for (pugi::xml_node m : xml.select_node("//CIPConnection[1]/OutputTag/Members").node().children("Member"))
        operateMembers.push_back(std::string(m.attribute("DataType").value()) + " " + m.attribute("Name").value());
    EXPECT_EQ(operateMembers, (std::vector<std::string>{"SPC_Operate_001 IED1_LD0_CSWI1_CO_A_Oper",
                                                        "SPC_Operate_001 IED1_LD0_CSWI1_CO_B_Oper",
                                                        "Inc_Operate_001 IED1_LD0_CSWI1_CO_C_Oper",
                                                        "APC_Operate_001 IED1_LD0_CSWI1_CO_D_Oper"}));
}

TEST_F(AopTagDefinitions, LongNamesAreCut)
{
    const std::string name45 = "IED1_LD0_CSWI1_CO_PositionOfTheBreaker_Oper1";  // 44
    ASSERT_EQ((name45 + "x").size(), 45u);
    // The text up to the third underscore is kept, and the six characters from that underscore on
    // ("_CO_Po") are dropped: 45 − 6 = 39.
    EXPECT_EQ(CAopTagDefinitionsWriter::CutAtThirdUnderscore(name45 + "x").size(), 39u);
    EXPECT_EQ(CAopTagDefinitionsWriter::CutAtThirdUnderscore(name45 + "x"), "IED1_LD0_CSWI1sitionOfTheBreaker_Oper1x");
    // A name with fewer than three underscores comes back whole, even at 47 characters.
    EXPECT_EQ(CAopTagDefinitionsWriter::CutAtThirdUnderscore(std::string(45, 'a') + "_b"), std::string(45, 'a') + "_b");
    EXPECT_EQ(CAopTagDefinitionsWriter::CutBySegments("IED1_LD0_GGIO1_ST_Indication12_stVal_more_Xy"),
              "IED1_LD0_GG_more_Xy");
    EXPECT_EQ(CAopTagDefinitionsWriter::CutBySegments("IED1_LD0_GGIO1_ST_Indication12345678_stVal"),
              "IED1_LD0_GGIO1_ST_Indication12345678_stVal");
    EXPECT_EQ(CAopTagDefinitionsWriter::CutBySegments("short_name"), "short_name");

    AddCommand("IED1$LD0$CSWI1$CO$PositionOfTheBreakerXY$Oper", "SPC", "BOOL");
    config.HighPriorityConnectionRanges[1] = {-1, -1, 0, 0, -1, -1};
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(WriteDefinitions().c_str()));
    const std::string member = xml.select_node("//OutputTag/Members/Member").node().attribute("Name").value();
    EXPECT_EQ(member.size(), 39u);
    EXPECT_EQ(member, "IED1_LD0_CSWI1sitionOfTheBreakerXY_Oper");
}

TEST_F(AopTagDefinitions, InputStructureTypes)
{
    // Four bytes (no trailing pads), five bytes (three), a time stamp, a string member.
    AddSubscribedStructure("IED1$LD0$GGIO1$ST$Four", "FOUR_T", {{"stVal", "INT16"}, {"q", "Quality"}});
    AddSubscribedStructure("IED1$LD0$GGIO1$ST$Five", "FIVE_T", {{"a", "INT8"}, {"q", "Quality"}, {"b", "INT8"}});
    AddSubscribedStructure("IED1$LD0$GGIO1$ST$Ind", "SPS_T",
                           {{"stVal", "BOOLEAN"}, {"q", "Quality"}, {"t", "Timestamp"}});
    AddSubscribedStructure("IED1$LD0$GGIO1$ST$Ind2", "SPS_T",
                           {{"stVal", "BOOLEAN"}, {"q", "Quality"}, {"t", "Timestamp"}});
    AddSubscribedStructure("IED1$LD0$LPHD1$ST$Name", "TXT_T", {{"d", "VisString255"}, {"q", "Quality"}});
    const std::string cfg = ExportConfiguration();
    const std::string file = WriteDefinitions();
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_file(file.c_str()));

    auto members = [&](const char* type) {
        return MemberNames(xml.select_node((std::string("//InputTag/Templates/DataType[@Name='") + type +
                                            "']/Members").c_str()).node());
    };
    // FOUR_T (INT16 plus Quality) needs no pads. In FIVE_T, one pad byte comes before q and three
    // trail after b. SPS_T's BOOLEAN gets a host member and is followed by pads before its
    // Timestamp.
    EXPECT_EQ(members("FOUR_T_001"), (std::vector<std::string>{"stVal", "q"}));
    EXPECT_EQ(members("FIVE_T_001"), (std::vector<std::string>{"a", "Pad1", "q", "b", "Pad2", "Pad3", "Pad4"}));
    EXPECT_EQ(members("SPS_T_001"),
              (std::vector<std::string>{"ZZZZZZZZZZDI1", "stVal", "Pad1", "q", "Pad2", "Pad3", "Pad4", "Pad5", "t"}));
    // A Timestamp member becomes a LINT with the Date/Time radix.
    EXPECT_EQ(XPath(file, "string(//DataType[@Name='SPS_T_001']/Members/Member[@Name='t']/@Radix)"), "Date/Time");
    EXPECT_EQ(XPath(file, "string(//DataType[@Name='SPS_T_001']/Members/Member[@Name='t']/@DataType)"), "LINT");
    // The two SPS_T structures share one template, so there are three in total. The structure with
    // a VisString255 member gets no template and no input member.
    EXPECT_EQ(XPath(file, "count(//InputTag/Templates/DataType)"), "3");
    EXPECT_EQ(XPath(file, "count(//DataType[starts-with(@Name, 'TXT_T')])"), "0");
    EXPECT_EQ(XPath(file, "count(//InputTag/Members/Member[contains(@Name, 'Name')])"), "0");
    EXPECT_EQ(XPath(file, "count(//InputTag/Members/Member[@DataType='SPS_T_001'])"), "2");
    EXPECT_EQ(l5x.DataTypeCount, 3);
    // Each template's summed size (see `MemberSize`) must equal the size the configuration
    // recorded for its type.
    for (const char* type : {"FOUR_T", "FIVE_T", "SPS_T"})
        EXPECT_EQ(TemplateSize(xml, std::string(type) + "_001"), config.TypeSizes.at(type)) << type;
    ExpectInputOffsetsAgree(cfg, file);
}

TEST_F(AopTagDefinitions, NoGooseRowsGiveInputDataMembers)
{
    // With commands but no GOOSE rows, the inputs fall back to the plain 500-byte Data member.
    AddCommand("IED1$LD0$CSWI1$CO$A$Oper", "SPC", "BOOL");
    AddCommand("IED1$LD0$CSWI1$CO$B$Oper", "SPC", "BOOL");
    config.HighPriorityConnectionRanges[1] = {-1, -1, 0, 0, -1, -1};
    config.HighPriorityConnectionRanges[2] = {-1, -1, 1, 1, -1, -1};
    const std::string file = WriteDefinitions();
    // Connection 1 still has an empty input Templates element, while connection 2's InputTag holds
    // only Members.
    EXPECT_EQ(XPath(file, "count(//CIPConnection[1]/InputTag/Templates/*)"), "0");
    EXPECT_EQ(XPath(file, "count(//CIPConnection[1]/InputTag/Templates)"), "1");
    EXPECT_EQ(XPath(file, "count(//CIPConnection[1]/InputTag/Members/Member[@Name='Data' and @Dimension='500'])"), "1");
    EXPECT_EQ(XPath(file, "count(//CIPConnection[2]/InputTag/*)"), "1");
    EXPECT_EQ(XPath(file, "count(//CIPConnection[2]/InputTag/Members/Member[@Name='Data'])"), "1");
}

TEST_F(AopTagDefinitions, AgreesWithTheConfigurationAcrossExports)
{
    // A different project first, then the fixture project twice.
    AddTag("IED9$LD0$GGIO1$ST$Other$stVal", "x", "BOOLEAN", "", 3);
    AddGoose("IED9$LD0$GGIO1$ST$Other$stVal");
    ExportConfiguration();
    WriteDefinitions();
    Exec("DELETE FROM TAGs");
    Exec("DELETE FROM GOOSE");

    AddFixtureProject();
    std::string cfg = ExportConfiguration();
    // Exporting the fixture project twice must give byte-identical definitions, and the data type
    // count must not grow between the two runs.
    const std::string first = ReadFileText(WriteDefinitions());
    const int typesFirst = l5x.DataTypeCount;
    cfg = ExportConfiguration();
    const std::string file = WriteDefinitions();
    EXPECT_EQ(ReadFileText(file), first);
    EXPECT_EQ(l5x.DataTypeCount, typesFirst);

    EXPECT_EQ(XPath(file, "count(//CIPConnection)"), XPath(cfg, "string(//Implicit/@conns)"));
    std::vector<std::string> templated, highPriority;
    // The numbers of the templated connections, in order, must match the configuration's
    // connections whose Input packing is 'U'.
    const int count = std::stoi(XPath(file, "count(//CIPConnection[@RPI='4'])"));
    for (int k = 1; k <= count; ++k)
        templated.push_back(XPath(file, "string(//CIPConnection[@RPI='4'][" + std::to_string(k) + "]/@CxnNumber)"));
    const int hp = std::stoi(XPath(cfg, "count(//Connection[Input/@packing='U'])"));
    for (int k = 1; k <= hp; ++k)
        highPriority.push_back(XPath(cfg, "string(//Connection[Input/@packing='U'][" + std::to_string(k) + "]/@No)"));
    EXPECT_EQ(templated, highPriority);
    // The 36 structures with their flags and counts are expected to fill at least two images.
    EXPECT_GE(hp, 2);
    ExpectInputOffsetsAgree(cfg, file);
    // The control and the "INT" dataset each need exactly one template: SPC_1's operate type and
    // PubWithQ_INT.
    EXPECT_EQ(XPath(file, "count(//OutputTag/Templates/DataType[starts-with(@Name, 'SPC_1_Operate_')])"), "1");
    EXPECT_EQ(XPath(file, "count(//OutputTag/Templates/DataType[@Name='PubWithQ_INT'])"), "1");
    EXPECT_EQ(RunTool({"xmllint", "--noout", file}), 0);
}

TEST_F(AopTagDefinitions, UnknownMemberTypeIsNamedOncePerExportAndLeftOut)
{
    // Two structures of ODD_T share the member type "Strange", yet the error must be reported only
    // once per export.
    AddSubscribedStructure("IED1$LD0$GGIO1$ST$A", "ODD_T", {{"stVal", "INT16"}, {"x", "Strange"}});
    AddSubscribedStructure("IED1$LD0$GGIO1$ST$B", "ODD_T", {{"stVal", "INT16"}, {"x", "Strange"}});
    ExportConfiguration();
    const std::string file = WriteDefinitions();
    const std::vector<std::string> messages = ui->Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "ERROR(1): Unrecognized data type: 'Strange'"), 1);
    // The unknown member is left out of the template, while its known sibling `stVal` stays.
    EXPECT_EQ(XPath(file, "count(//DataType[@Name='ODD_T_001']/Members/Member[@Name='stVal'])"), "1");
    EXPECT_EQ(XPath(file, "count(//DataType[@Name='ODD_T_001']/Members/Member[@Name='x'])"), "0");
}

}  // namespace
