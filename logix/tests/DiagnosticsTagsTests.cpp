// The seven fixed diagnostics tags: their elements, the message parameters and the initial data
// of the diagnostics tag in its two forms.
#include "DiagnosticsTags.h"
#include "LogixTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The signature used when a test passes none: 36 characters, all of them digits, upper-case
// letters or '-', so every position gets a non-zero code, for example '0' as 48 and the final 'D'
// as 68.
const std::string kSignature = "0A1B2C3D-0000-4000-8000-00000000ABCD";

// Each test gets a fresh export state and an empty document; Write fills the document, and the
// static helpers below only read the Tags node it returns.
class DiagnosticsTags : public ::testing::Test {
protected:
    // The signature codes are looked up in the character code map, so it must be filled before any
    // write; CharacterCodeMapHoldsTheGuidCharacters checks the map right after construction.
    DiagnosticsTags() { FillCharacterCodeMap(state); }

    pugi::xml_node Write(const std::string& signature = kSignature)
    {
        // EXPECT rather than ASSERT, because a helper returning a node cannot use ASSERT; a failed
        // write is reported and the test goes on with whatever node is found.
        EXPECT_TRUE(WriteDiagnosticsFragments(doc, state, signature));
        // If no Tags element exists this is a null node; pugixml calls on a null node return null
        // nodes and empty strings, so the later checks fail instead of crashing.
        return doc.GetDocumentElement().Node().child("Tags");
    }
    static pugi::xml_node Tag(pugi::xml_node tags, const char* name)
    {
        // Matches on the Name attribute of Tag children only; an unknown name gives a null node.
        return tags.find_child_by_attribute("Tag", "Name", name);
    }
    static std::string L5k(pugi::xml_node tags)
    {
        // The L5K Data of the seventh tag must consist of exactly one CDATA section, and its text
        // is returned for the string searches of the tests.
        pugi::xml_node data = Tag(tags, "KVX38D61850Z_Diagnostics").find_child_by_attribute("Data", "Format", "L5K");
        EXPECT_EQ(data.first_child().type(), pugi::node_cdata);
        EXPECT_EQ(data.first_child().next_sibling(), pugi::xml_node());
        return data.first_child().value();
    }
    static pugi::xml_node Decorated(pugi::xml_node tags, const std::string& xpath)
    {
        // Every xpath passed to Decorated is relative to the Structure of the decorated Data, so
        // "." names that Structure itself.
        pugi::xml_node structure = Tag(tags, "KVX38D61850Z_Diagnostics")
                                       .find_child_by_attribute("Data", "Format", "Decorated")
                                       .child("Structure");
        // select_node takes the first match in document order; node() is null when nothing
        // matches, which the tests use both for ASSERT_TRUE and EXPECT_FALSE.
        return structure.select_node(xpath.c_str()).node();
    }
    // The 36 codes of the L5K text, between the end of Backplane and Module_Configuration.
    static std::vector<std::string> L5kCodes(const std::string& text)
    {
        // The marker "[0,0,0,0,0],[[" is 14 characters long, so begin lands on the first code; end
        // is where "],[0," opens Module_Configuration, whose codes are all 0.
        std::size_t begin = text.find("[0,0,0,0,0],[[") + 14;
        std::size_t end = text.find("],[0,", begin);
        std::vector<std::string> codes;
        std::string field;
        // The appended comma flushes the last field: "48,65" becomes "48,65," and yields
        // {"48","65"}.
        for (char c : text.substr(begin, end - begin) + ",") {
            if (c == ',') {
                codes.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        return codes;
    }
    static std::vector<std::string> DecoratedCodes(pugi::xml_node tags, const char* member)
    {
        std::vector<std::string> codes;
        // Collects the Value attribute of each Element of the named Project_Signature array in
        // document order, the form that is compared with L5kCodes.
        pugi::xml_node array = Decorated(tags, std::string("StructureMember[@Name='Project_Signature']/ArrayMember[@Name='")
                                                   + member + "']");
        for (pugi::xml_node element : array.children("Element"))
            codes.push_back(element.attribute("Value").value());
        return codes;
    }

    // Shared by Write and by tests that change ModuleName or inspect CharacterCodeMap between
    // writes.
    L5xExportState state;
    CXmlDocument doc;
};

TEST_F(DiagnosticsTags, SevenTagsWithTheirAttributesAndElementCounts)
{
    pugi::xml_node tags = Write();
    std::vector<Attributes> written;
    // Attributes is compared as an ordered list, so both the order of the tags and the order of
    // their attributes are checked.
    for (pugi::xml_node tag : tags.children())
        written.push_back(AttributesOf(tag));
    // The five message tags differ only in Name; unlike tags 1 and 7 they carry no Constant
    // attribute.
    auto message = [](const char* name) {
        return Attributes{{"Name", name}, {"TagType", "Base"}, {"DataType", "MESSAGE"}, {"ExternalAccess", "Read/Write"}};
    };
    EXPECT_EQ(written, (std::vector<Attributes>{
                           {{"Name", "AOI_KVX38D61850Z_Diagnostics"}, {"TagType", "Base"},
                            {"DataType", "AOI_KVX38D61850Z_Diagnostics"}, {"Constant", "false"},
                            {"ExternalAccess", "Read/Write"}},
                           message("MSG_Backplane"), message("MSG_General"), message("MSG_IEC61850"),
                           message("MSG_IEDs"), message("MSG_PRP"),
                           {{"Name", "KVX38D61850Z_Diagnostics"}, {"TagType", "Base"},
                            {"DataType", "KVX38D61850Z_ModuleDef"}, {"Constant", "false"},
                            {"ExternalAccess", "Read/Write"}},
                       }));

    // Tag 1: the instruction's instance with EnableIn and EnableOut set.
    pugi::xml_node instance = tags.first_child();
    // Only the Format attribute on the instance's Data, and only the two BOOL values inside its
    // Structure.
    EXPECT_EQ(AttributesOf(instance.child("Data")), (Attributes{{"Format", "Decorated"}}));
    pugi::xml_node structure = instance.child("Data").child("Structure");
    EXPECT_EQ(AttributesOf(structure), (Attributes{{"DataType", "AOI_KVX38D61850Z_Diagnostics"}}));
    std::vector<Attributes> values;
    for (pugi::xml_node v : structure.children())
        values.push_back(AttributesOf(v));
    EXPECT_EQ(values, (std::vector<Attributes>{{{"Name", "EnableIn"}, {"DataType", "BOOL"}, {"Value", "1"}},
                                               {{"Name", "EnableOut"}, {"DataType", "BOOL"}, {"Value", "1"}}}));

    // Tag 7: L5K before decorated data.
    pugi::xml_node diagnostics = tags.last_child();
    std::vector<Attributes> data;
    for (pugi::xml_node d : diagnostics.children())
        data.push_back(AttributesOf(d));
    EXPECT_EQ(data, (std::vector<Attributes>{{{"Format", "L5K"}}, {{"Format", "Decorated"}}}));

    // The checks from here on need xmllint; the in-memory checks above have already run when the
    // test is skipped.
    if (!HaveTool("xmllint"))
        ORVANTA_SKIP() << "xmllint is not installed";
    TempDir dir;
    ASSERT_TRUE(doc.Save(dir / "fragments.xml", XmlSaveOptions::TabsCrLf()));
    // With --noout xmllint prints nothing and exits 0 only for a well-formed file.
    EXPECT_EQ(RunTool({"xmllint", "--noout", dir / "fragments.xml"}), 0);
    // 1807 elements include Tags itself, so the seven Tag subtrees hold 1806; the seventh holds
    // 1786, leaving 20 for the first six: 5 for the instance (Tag, Data, Structure, two values)
    // and 3 for each message (Tag, Data, MessageParameters).
    for (auto [xpath, count] : std::vector<std::pair<std::string, std::string>>{
             {"count(//Tags/descendant-or-self::*)", "1807"},
             {"count(//Tag/descendant-or-self::*)", "1806"},
             {"count(//Tag[7]/descendant-or-self::*)", "1786"},
             {"count(//DataTypes/DataType)", "9"}}) {
        std::string output;
        EXPECT_EQ(RunTool({"xmllint", "--xpath", xpath, dir / "fragments.xml"}, &output), 0);
        // xmllint ends the count with a newline; removing it leaves the bare number to compare.
        output.erase(std::remove(output.begin(), output.end(), '\n'), output.end());
        EXPECT_EQ(output, count) << xpath;
    }
}

TEST_F(DiagnosticsTags, MessagesReadTheirAssemblyThroughTheModuleName)
{
    struct Case {
        const char* tag;
        const char* target;
        const char* destination;
    };
    const std::vector<Case> cases = {
        {"MSG_Backplane", "784", "KVX38D61850Z_Diagnostics.Backplane"},
        {"MSG_General", "768", "KVX38D61850Z_Diagnostics.General"},
        {"MSG_IEC61850", "800", "KVX38D61850Z_Diagnostics.IEC61850"},
        {"MSG_IEDs", "802", "KVX38D61850Z_Diagnostics.Util.IED_Buffer"},
        {"MSG_PRP", "771", "KVX38D61850Z_Diagnostics.PRP"},
    };
    // The second name differs from the tag prefix, so the checks show ConnectionPath follows
    // state.ModuleName while DestinationTag keeps the fixed tag name.
    for (const char* moduleName : {"KVX38D61850Z", "MyMod"}) {
        state.ModuleName = moduleName;
        pugi::xml_node tags = Write();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tag);
            pugi::xml_node data = Tag(tags, c.tag).child("Data");
            EXPECT_EQ(AttributesOf(data), (Attributes{{"Format", "Message"}}));
            pugi::xml_node parameters = data.child("MessageParameters");
            // MessageParameters carries everything in attributes and has no child nodes.
            EXPECT_TRUE(parameters.first_child().empty());
            EXPECT_EQ(AttributesOf(parameters), (Attributes{{"MessageType", "CIP Generic"},
                                                            {"RequestedLength", "0"},
                                                            {"ConnectedFlag", "2"},
                                                            {"ConnectionPath", moduleName},
                                                            {"CommTypeCode", "0"},
                                                            {"ServiceCode", "16#000e"},
                                                            {"ObjectType", "16#0004"},
                                                            {"TargetObject", c.target},
                                                            {"AttributeNumber", "16#0003"},
                                                            {"LocalIndex", "0"},
                                                            {"DestinationTag", c.destination},
                                                            {"LargePacketUsage", "false"}}));
        }
    }
}

TEST_F(DiagnosticsTags, L5kTextHasItsLengthEndsAndStringLengths)
{
    std::string text = L5k(Write());
    // The length holds for kSignature, whose 36 codes are two digits each;
    // SignatureCodesAgreeInBothForms derives the length for other signatures from it.
    EXPECT_EQ(text.size(), 33824u);
    // rfind with position 0 returns 0 only when the text starts with the prefix, here the Poll
    // values 1, 5000 and 0 that the decorated form shows as Auto_Poll, Auto_Poll_Interval and
    // Poll_Once.
    EXPECT_EQ(text.rfind("[[1,5000,0],[0,0,0,", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 12), "],0,0,0],0]]");
    // 14 characters before offset 32242 sits the marker L5kCodes searches for, directly followed
    // by 48, the code of the first signature character.
    EXPECT_EQ(text.find("[0,0,0,0,0],[[48,"), 32242u - 14);
    EXPECT_EQ(text.find_first_of(" \r\n\t"), std::string::npos);

    // 40 IEDs and the buffer hold three STRINGs each, spelled "$00" per character.
    std::vector<std::size_t> lengths;
    // Each STRING is spelled "[0,'…']": LEN 0, then the data, each character as "$00"; at + 4
    // skips "[0,'", so dividing the data span by 3 gives the character count.
    for (std::size_t at = text.find("[0,'"); at != std::string::npos; at = text.find("[0,'", at + 1)) {
        std::size_t end = text.find("']", at);
        lengths.push_back((end - at - 4) / 3);
        EXPECT_EQ(text.substr(at + 4, end - at - 4).find_first_not_of("$0"), std::string::npos);
    }
    // 123 is 41 structures of the IED type, the 40 array elements plus Util.IED_Buffer, times
    // their three STRING members.
    ASSERT_EQ(lengths.size(), 123u);
    EXPECT_EQ(lengths[0], 69u);
    EXPECT_EQ(lengths[3], 75u);
    EXPECT_EQ(lengths[120], 75u);
    EXPECT_EQ(std::count(lengths.begin(), lengths.end(), 82u), 120);
}

TEST_F(DiagnosticsTags, SignatureCodesAgreeInBothForms)
{
    struct Case {
        std::string signature;
        std::vector<std::pair<int, const char*>> codes;  // position -> code
    };
    const std::vector<Case> cases = {
        {kSignature, {{0, "48"}, {1, "65"}, {8, "45"}, {35, "68"}}},
        {"ZZZZZZZZ-9999-4999-8999-999999999999", {{0, "90"}, {8, "45"}, {35, "57"}}},
        // Outside the table (lower case, blank) and past the end of a short signature: 0.
        {"0a 1", {{0, "48"}, {1, "0"}, {2, "0"}, {3, "49"}, {4, "0"}, {35, "0"}}},
        {"", {{0, "0"}, {35, "0"}}},
        // Characters after the 36th are not used.
        {kSignature + "XYZ", {{35, "68"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        // A fresh document per case, so each signature is written into an empty document.
        CXmlDocument fresh;
        ASSERT_TRUE(WriteDiagnosticsFragments(fresh, state, c.signature));
        pugi::xml_node tags = fresh.GetDocumentElement().Node().child("Tags");
        std::string text = L5k(tags);
        std::vector<std::string> l5k = L5kCodes(text);
        std::vector<std::string> decorated = DecoratedCodes(tags, "Studio5000_Program");
        // Always 36 codes, whatever the length of the signature: short ones are padded with 0 and
        // characters past the 36th are dropped.
        ASSERT_EQ(l5k.size(), 36u);
        EXPECT_EQ(l5k, decorated);
        for (auto [position, code] : c.codes)
            EXPECT_EQ(l5k[position], code) << position;
        std::size_t codeCharacters = 0;
        for (const std::string& code : l5k)
            codeCharacters += code.size();
        // kSignature's codes take 72 characters, so the length follows from the code characters
        // alone; an empty signature gives 36 codes of "0" and 33824 − 72 + 36 = 33788.
        EXPECT_EQ(text.size(), 33824u - 72 + codeCharacters);
        // Module_Configuration stays 0 in both forms, the L5K status 0.
        EXPECT_EQ(DecoratedCodes(tags, "Module_Configuration"), std::vector<std::string>(36, "0"));
        std::string zeros = "0";
        for (int i = 1; i < 36; ++i)
            zeros += ",0";
        // Skips the codes and their 35 separating commas; the 10 extra characters are "],[" before
        // and "],0],[[" after the 71 characters of the zero list.
        std::size_t afterCodes = text.find("[0,0,0,0,0],[[") + 14 + codeCharacters + 35;
        EXPECT_EQ(text.substr(afterCodes, zeros.size() + 10), "],[" + zeros + "],0],[[");
    }
    // 37 entries means lookups of lower-case letters and blanks, which map to 0, did not add
    // anything to the map.
    EXPECT_EQ(state.CharacterCodeMap.size(), 37u) << "a lookup never inserts";
}

TEST_F(DiagnosticsTags, DecoratedDataByMemberKind)
{
    pugi::xml_node tags = Write();
    struct Case {
        std::string xpath;
        Attributes attributes;
    };
    // BOOL values carry no Radix; scalar arrays put DataType, Dimensions and Radix on the
    // ArrayMember and only Index and Value on each Element; arrays of structures give each Element
    // an Index and a Structure; a STRING is a StructureMember with LEN and DATA.
    const std::vector<Case> cases = {
        {"StructureMember[@Name='Poll']", {{"Name", "Poll"}, {"DataType", "KVX38D61850Z_Diagnostics_Poll"}}},
        {"StructureMember[@Name='Poll']/DataValueMember[1]", {{"Name", "Auto_Poll"}, {"DataType", "BOOL"}, {"Value", "1"}}},
        {"StructureMember[@Name='Poll']/DataValueMember[2]",
         {{"Name", "Auto_Poll_Interval"}, {"DataType", "DINT"}, {"Radix", "Decimal"}, {"Value", "5000"}}},
        {"StructureMember[@Name='Poll']/DataValueMember[3]", {{"Name", "Poll_Once"}, {"DataType", "BOOL"}, {"Value", "0"}}},
        {"StructureMember[@Name='IEC61850']/DataValueMember[@Name='IEDs_Online_Status']",
         {{"Name", "IEDs_Online_Status"}, {"DataType", "ULINT"}, {"Radix", "Binary"}, {"Value", "0"}}},
        {"ArrayMember[@Name='IED']", {{"Name", "IED"}, {"DataType", "KVX38D61850Z_Diagnostics_IED"}, {"Dimensions", "40"}}},
        {"ArrayMember[@Name='IED']/Element[40]", {{"Index", "[39]"}}},
        {"ArrayMember[@Name='IED']/Element[40]/Structure", {{"DataType", "KVX38D61850Z_Diagnostics_IED"}}},
        {"ArrayMember[@Name='IED']/Element[1]/Structure/StructureMember[@Name='Name']", {{"Name", "Name"}, {"DataType", "STRING"}}},
        {"ArrayMember[@Name='IED']/Element[1]/Structure/StructureMember[@Name='Name']/DataValueMember[1]",
         {{"Name", "LEN"}, {"DataType", "DINT"}, {"Radix", "Decimal"}, {"Value", "0"}}},
        {"ArrayMember[@Name='IED']/Element[1]/Structure/StructureMember[@Name='Name']/DataValueMember[2]",
         {{"Name", "DATA"}, {"DataType", "STRING"}, {"Radix", "ASCII"}}},
        {"ArrayMember[@Name='IED']/Element[1]/Structure/ArrayMember[@Name='IP_Address']",
         {{"Name", "IP_Address"}, {"DataType", "USINT"}, {"Dimensions", "4"}, {"Radix", "Decimal"}}},
        {"ArrayMember[@Name='IED']/Element[1]/Structure/ArrayMember[@Name='IP_Address']/Element[4]",
         {{"Index", "[3]"}, {"Value", "0"}}},
        {"StructureMember[@Name='General']/ArrayMember[@Name='Reserved']",
         {{"Name", "Reserved"}, {"DataType", "DINT"}, {"Dimensions", "3"}, {"Radix", "Decimal"}}},
        {"StructureMember[@Name='Project_Signature']/DataValueMember[@Name='Synchronization_Status']",
         {{"Name", "Synchronization_Status"}, {"DataType", "SINT"}, {"Radix", "Decimal"}, {"Value", "-1"}}},
        {"StructureMember[@Name='Util']/StructureMember[@Name='IED_Buffer']",
         {{"Name", "IED_Buffer"}, {"DataType", "KVX38D61850Z_Diagnostics_IED"}}},
        {"StructureMember[@Name='Util']/DataValueMember[@Name='Trigger_IEDs']",
         {{"Name", "Trigger_IEDs"}, {"DataType", "BOOL"}, {"Value", "0"}}},
    };
    for (const Case& c : cases) {
        pugi::xml_node node = Decorated(tags, c.xpath);
        ASSERT_TRUE(node) << c.xpath;
        EXPECT_EQ(AttributesOf(node), c.attributes) << c.xpath;
    }

    // Members of the structure in definition order, hosts left out.
    std::vector<std::string> names;
    // The children of the Structure are the members of KVX38D61850Z_ModuleDef, in the order of
    // DiagnosticsTypesTests.
    for (pugi::xml_node m : Decorated(tags, ".").children())
        names.push_back(m.attribute("Name").value());
    EXPECT_EQ(names, (std::vector<std::string>{"Poll", "IEC61850", "IED", "PRP", "General", "Backplane",
                                               "Project_Signature", "Util"}));
    // The hidden SINT hosts, named with the ZZZZ prefix, never appear; their BIT members show up
    // as BOOL values of their own.
    EXPECT_FALSE(Decorated(tags, ".//*[starts-with(@Name,'ZZZZ')]"));

    // Every STRING: LEN 0 and one empty CDATA section.
    pugi::xpath_node_set data = Decorated(tags, ".").select_nodes(".//DataValueMember[@Name='DATA']");
    // The same 123 STRINGs counted in the L5K text, here each with an empty DATA.
    EXPECT_EQ(data.size(), 123u);
    for (pugi::xpath_node d : data) {
        EXPECT_EQ(d.node().first_child().type(), pugi::node_cdata);
        EXPECT_STREQ(d.node().first_child().value(), "");
    }

    // The L5K text carries 0 where the decorated status is -1.
    std::string text = L5k(tags);
    // Module_Configuration's 36 zeros followed by 0 as Synchronization_Status, and no "-1"
    // anywhere, although the decorated status is -1.
    EXPECT_NE(text.find("],[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],0],[["), std::string::npos);
    EXPECT_EQ(text.find("-1"), std::string::npos);
}

TEST_F(DiagnosticsTags, CharacterCodeMapHoldsTheGuidCharacters)
{
    // 37 entries: ten digits, 26 upper-case letters and '-', each mapped to its decimal character
    // code as text.
    EXPECT_EQ(state.CharacterCodeMap.size(), 37u);
    EXPECT_EQ(state.CharacterCodeMap.at("0"), "48");
    EXPECT_EQ(state.CharacterCodeMap.at("9"), "57");
    EXPECT_EQ(state.CharacterCodeMap.at("-"), "45");
    EXPECT_EQ(state.CharacterCodeMap.at("A"), "65");
    EXPECT_EQ(state.CharacterCodeMap.at("Z"), "90");
    EXPECT_EQ(state.CharacterCodeMap.count("a"), 0u);
    auto before = state.CharacterCodeMap;
    // Filling an already filled map must leave it equal, so filling it twice is harmless.
    FillCharacterCodeMap(state);
    EXPECT_EQ(state.CharacterCodeMap, before);
}

} // namespace
