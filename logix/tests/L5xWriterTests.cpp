// The Logix partial-import file: document, sections, generated data types, limits and refusals.
#include "CL5xWriter.h"
#include "CMainDoc.h"
#include "FileHelpers.h"
#include "LogixTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <locale>
#include <regex>
#include <string>
#include <vector>

namespace {

// Fixture shared by every test below. Each test fills `state` through Add, then writes with Write.
// The writer reads and changes `doc`, `config` and `state`. Its output is `Plant.L5X` inside the
// temporary folder `dir`, which Load parses back into `file`.
class L5xWriter : public ::testing::Test {
protected:
    // Every test writes with the same fixed project signature. Only the export and instruction
    // dates vary between runs, and WithoutExportDate blanks those.
    L5xWriter() { doc.m_project.signature = "0A1B2C3D-0000-4000-8000-00000000ABCD"; }

    // One mapped attribute "tag*type*size" placed in a connection (or kept out of them), typed
    // under its IED's group when it has one.
    void Add(const std::string& tag, const std::string& type, int size, const std::string& group = "",
             bool connected = true)
    {
        // The entry has the form that CL5xWriter::ParseEntry splits. For example,
        // Add("IED1$LD0$MMXU1$MX$TotW$mag$f", "REAL", 4) gives
        // "IED1$LD0$MMXU1$MX$TotW$mag$f*REAL*4".
        std::string entry = tag + "*" + type + "*" + std::to_string(size);
        (connected ? state.ConnectedItems : state.UnconnectedItems).push_back(entry);
        // The IED is the text before the first '$'. A tag without '$' leaves find at npos, so
        // substr takes the whole tag.
        std::string ied = tag.substr(0, tag.find('$'));
        // With a group, the IED prefix is swapped for the group name.
        // "IED1$LD0$MMXU1$MX$TotW$mag$f*REAL*4" under "G1" becomes
        // "G1$LD0$MMXU1$MX$TotW$mag$f*REAL*4". Two IEDs of one group therefore push the same type
        // entry twice.
        state.TypeItems.push_back(group.empty() ? entry : group + entry.substr(ied.size()));
        // An empty group is recorded as well. A later Add for the same IED overwrites the IED's
        // group.
        state.IedGroups[ied] = group;
    }
    // count data objects of one logical node, one attribute each.
    void AddDataObjects(int count)
    {
        // Objects are Ind0 to Ind(count-1) of IED1/LD0/GGIO1. Each becomes one leaf type, and the
        // three level types IED1, IED1_LD0 and IED1_LD0_GGIO1 are added once. So count objects
        // generate count + 3 types, which the limit test relies on.
        for (int i = 0; i < count; ++i)
            Add("IED1$LD0$GGIO1$ST$Ind" + std::to_string(i) + "$stVal", "BOOL", 1);
    }

    // A fresh writer is built for each call, but `state` is shared. DataTypeCount and the working
    // lists it leaves behind carry into the next call unless the test resets them. The extension
    // of `name` is replaced by `.L5X`.
    L5xWriteResult Write(const std::string& name = "Plant.cfg")
    {
        return CL5xWriter(doc, config, state).WriteL5xProgram(dir / name);
    }
    // The output path for the default name "Plant.cfg".
    std::string L5x() const { return dir / "Plant.L5X"; }

    // The generated types after the nine fixed ones, by name.
    pugi::xml_node GeneratedType(pugi::xml_document& file, const std::string& name)
    {
        // `position() > 9` skips the nine fixed DataTypes that even an empty mapping writes. A
        // missing name gives an empty node, which tests as false.
        return file.select_node(("/RSLogix5000Content/Controller/DataTypes/DataType[position() > 9][@Name='" + name
                                 + "']").c_str())
            .node();
    }
    std::vector<std::string> GeneratedTypeNames(pugi::xml_document& file)
    {
        std::vector<std::string> names;
        // Names come back in document order, so the comparisons also check the order of the types.
        for (pugi::xpath_node t : file.select_nodes("/RSLogix5000Content/Controller/DataTypes/DataType[position() > 9]"))
            names.push_back(t.node().attribute("Name").value());
        return names;
    }
    // AttributesOf keeps attributes in written order, so a comparison checks attribute order as
    // well as values.
    static std::vector<Attributes> MemberAttributes(pugi::xml_node type)
    {
        std::vector<Attributes> members;
        for (pugi::xml_node m : type.child("Members").children())
            members.push_back(AttributesOf(m));
        return members;
    }
    static std::vector<std::string> Dependencies(pugi::xml_node type)
    {
        std::vector<std::string> names;
        for (pugi::xml_node d : type.child("Dependencies").children()) {
            // The first attribute of every dependency must be Type="DataType". EXPECT is used
            // rather than ASSERT so the remaining names are still collected.
            EXPECT_EQ(AttributesOf(d).front(), (std::pair<std::string, std::string>("Type", "DataType")));
            names.push_back(d.attribute("Name").value());
        }
        return names;
    }
    static Attributes Member(const std::string& name, const std::string& type, const std::string& radix,
                             const std::string& dimension = "0")
    {
        // The attribute order a generated member is written with. A scalar has Dimension "0"; an
        // array has its element count.
        return {{"Name", name}, {"DataType", type}, {"Dimension", dimension}, {"Radix", radix}, {"Hidden", "false"},
                {"ExternalAccess", "Read/Write"}};
    }
    pugi::xml_document& Load()
    {
        // Load always parses into the same member. After a second Load, every reference returned
        // by an earlier call sees the new file.
        file.reset();
        EXPECT_TRUE(file.load_file(L5x().c_str())) << L5x();
        return file;
    }
    // The file without the dates of the export and of the instructions.
    static std::string WithoutExportDate(std::string text)
    {
        // The `$1` group keeps the attribute name and empties only its value. Two runs then
        // compare equal whatever the clock said.
        return std::regex_replace(text, std::regex("(Export|Created|Edited)Date=\"[^\"]*\""), "$1Date=\"\"");
    }

    // While the test runs, messages the writer shows are collected here. They are read with
    // ui->Messages() and cleared with ui->Clear().
    ScopedScriptedUi ui;
    ScopedNoModuleExtension noExtension;
    // Every file a test writes or reads lives in this temporary folder.
    TempDir dir;
    CMainDoc doc;
    ModuleConfigState config;
    L5xExportState state;
    pugi::xml_document file;
};

// With nothing mapped, the writer still produces a complete file with the fixed content and no
// generated types.
TEST_F(L5xWriter, EmptyMappingFile)
{
    L5xWriteResult result = Write();
    ASSERT_EQ(result.outcome, L5xWriteResult::Written) << result.reason;
    EXPECT_EQ(result.path, L5x());
    std::string text = ReadFileText(L5x());
    // The XML declaration must be the exact first line, ending with CR LF.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n");

    pugi::xml_document& loaded = Load();
    pugi::xml_node root = loaded.document_element();
    EXPECT_STREQ(root.name(), "RSLogix5000Content");
    Attributes attributes = AttributesOf(root);
    // The root has seven attributes, and the sixth (index 5) is ExportDate.
    ASSERT_EQ(attributes.size(), 7u);
    // ExportDate uses English three-letter day and month names, a two-digit day, a 24-hour time
    // and a four-digit year.
    EXPECT_TRUE(std::regex_match(attributes[5].second,
                                 std::regex("(Mon|Tue|Wed|Thu|Fri|Sat|Sun) [A-Z][a-z]{2} \\d\\d \\d\\d:\\d\\d:\\d\\d \\d{4}")))
        << attributes[5].second;
    // ExportDate is blanked so the remaining attributes can be compared exactly.
    attributes[5].second = "";
    EXPECT_EQ(attributes, (Attributes{{"SchemaRevision", "1.0"},
                                      {"SoftwareRevision", "32.00"},
                                      {"TargetName", "KVX38D61850Z_Program"},
                                      {"TargetType", "Program"},
                                      {"ContainsContext", "true"},
                                      {"ExportDate", ""},
                                      {"ExportOptions", "References NoRawData L5KData DecoratedData Context "
                                                        "Dependencies ForceProtectedEncoding AllProjDocTrans"}}));
    // The nine fixed types are not counted in DataTypeCount.
    EXPECT_EQ(state.DataTypeCount, 0);

    // The checks below need the external xmllint tool. Without it the rest of the test is skipped,
    // not failed.
    if (!HaveTool("xmllint"))
        ORVANTA_SKIP() << "xmllint is not installed";
    // A zero exit status from `--noout` means xmllint parsed the file as well-formed XML.
    EXPECT_EQ(RunTool({"xmllint", "--noout", L5x()}), 0);
    // Each XPath is evaluated by xmllint. The expected text fixes the child order of Controller
    // and the counts of the fixed types, tags and tag descendants. It also requires that the
    // seventh tag is the diagnostics tag.
    for (auto [xpath, expected] : std::vector<std::pair<std::string, std::string>>{
             {"/RSLogix5000Content/@*",
              " SchemaRevision=\"1.0\" SoftwareRevision=\"32.00\" TargetName=\"KVX38D61850Z_Program\" "
              "TargetType=\"Program\" ContainsContext=\"true\" ExportDate=\"\" ExportOptions=\"References NoRawData "
              "L5KData DecoratedData Context Dependencies ForceProtectedEncoding AllProjDocTrans\""},
             {"/RSLogix5000Content/Controller/@*", " Use=\"Context\" Name=\"DEMO1.L5X\""},
             {"count(/RSLogix5000Content/*)", "1"},
             {"count(/RSLogix5000Content/Controller/*)", "5"},
             {"name(/RSLogix5000Content/Controller/*[1])", "DataTypes"},
             {"name(/RSLogix5000Content/Controller/*[2])", "Modules"},
             {"name(/RSLogix5000Content/Controller/*[3])", "AddOnInstructionDefinitions"},
             {"name(/RSLogix5000Content/Controller/*[4])", "Tags"},
             {"name(/RSLogix5000Content/Controller/*[5])", "Programs"},
             {"count(/RSLogix5000Content/Controller/*[@Use='Context'])", "5"},
             {"count(//DataType)", "9"},
             {"count(//Tags/Tag)", "7"},
             {"count(//Tags/descendant::*)", "1806"},
             {"string(//Tags/Tag[7]/@Name)", "KVX38D61850Z_Diagnostics"},
         }) {
        std::string output;
        EXPECT_EQ(RunTool({"xmllint", "--xpath", xpath, L5x()}, &output), 0) << xpath;
        // xmllint may break its output over lines. Dropping newlines makes the comparison depend
        // only on the content.
        output.erase(std::remove(output.begin(), output.end(), '\n'), output.end());
        output = std::regex_replace(output, std::regex("ExportDate=\"[^\"]*\""), "ExportDate=\"\"");
        EXPECT_EQ(output, expected) << xpath;
    }

    // Every line ends CR LF and is indented with tabs only.
    std::size_t lines = std::count(text.begin(), text.end(), '\n');
    // Each search resumes two characters past the previous match, so every CR LF pair is counted
    // once.
    std::size_t crlf = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++crlf;
    // A minimum line count guards against an empty or truncated file passing the CR LF check
    // trivially.
    EXPECT_GT(lines, 1000u);
    // Equal counts mean no line ends in a bare LF.
    EXPECT_EQ(crlf, lines);
    // No line starts with a space. Together with the next check, this means indentation uses tabs.
    EXPECT_EQ(text.find("\n "), std::string::npos);
    // DataTypes sits two tabs deep, under RSLogix5000Content and Controller.
    EXPECT_NE(text.find("\n\t\t<DataTypes Use=\"Context\">"), std::string::npos);
}

// One attribute yields one type per level: IED, IED_LD, IED_LD_LN and a leaf. The leaf name is the
// LN type name plus FC and DO joined by '_'. Inside the leaf, the remaining path "$mag$f" becomes
// the member "mag_f".
TEST_F(L5xWriter, OnePolledValueGivesOneTypePerLevel)
{
    Add("IED1$LD0$MMXU1$MX$TotW$mag$f", "REAL", 4);
    ASSERT_EQ(Write().outcome, L5xWriteResult::Written);
    EXPECT_EQ(state.DataTypeCount, 4);
    pugi::xml_document& loaded = Load();
    EXPECT_EQ(GeneratedTypeNames(loaded), (std::vector<std::string>{"IED1", "IED1_LD0", "IED1_LD0_MMXU1",
                                                                     "IED1_LD0_MMXU1_MX_TotW"}));
    pugi::xml_node root = GeneratedType(loaded, "IED1");
    EXPECT_EQ(AttributesOf(root), (Attributes{{"Name", "IED1"}, {"Family", "NoFamily"}, {"Class", "User"}}));
    EXPECT_EQ(MemberAttributes(root), (std::vector<Attributes>{Member("LD0", "IED1_LD0", "NullType")}));
    EXPECT_EQ(MemberAttributes(GeneratedType(loaded, "IED1_LD0")),
              (std::vector<Attributes>{Member("MMXU1", "IED1_LD0_MMXU1", "NullType")}));
    pugi::xml_node ln = GeneratedType(loaded, "IED1_LD0_MMXU1");
    EXPECT_EQ(MemberAttributes(ln), (std::vector<Attributes>{Member("MX_TotW", "IED1_LD0_MMXU1_MX_TotW", "NullType")}));
    // A level type lists the type of its member under Dependencies. A leaf holding only built-in
    // types gets no Dependencies element.
    EXPECT_EQ(Dependencies(ln), (std::vector<std::string>{"IED1_LD0_MMXU1_MX_TotW"}));
    pugi::xml_node leaf = GeneratedType(loaded, "IED1_LD0_MMXU1_MX_TotW");
    EXPECT_EQ(MemberAttributes(leaf), (std::vector<Attributes>{Member("mag_f", "REAL", "NullType")}));
    EXPECT_FALSE(leaf.child("Dependencies"));
    // After a write, the connected, instance and leaf lists are empty.
    EXPECT_TRUE(state.ConnectedItems.empty() && state.InstanceItems.empty() && state.TypeLeaves.empty())
        << "a written file empties the working lists";
}

// One leaf carries every mapped type, to check how types are converted and how member names are
// formed.
TEST_F(L5xWriter, LeafMembersTypesAndNames)
{
    const std::string leaf = "IED1$LD0$GGIO1$ST$Ind1$";
    Add(leaf + "q", "UINT", 2);
    Add(leaf + "Q", "UINT", 2);
    Add(leaf + "stVal", "BOOL", 1);
    Add(leaf + "t", "DATETIME", 8);
    Add(leaf + "blk$x", "UBYTE[64]", 64);
    Add(leaf + "entry", "UBYTE[8]", 8);
    Add(leaf + "b", "BYTE", 1);
    Add(leaf + "u", "UBYTE", 1);
    Add(leaf + "cnt", "UDINT", 4);
    Add(leaf + "d", "STRING32", 32);
    // Kept out of the connections, yet still a member of the leaf type, because every Add also
    // records a type entry.
    Add(leaf + "addr", "PhyComAddr", 16, "", false);
    ASSERT_EQ(Write().outcome, L5xWriteResult::Written);
    pugi::xml_document& loaded = Load();
    // Members in the order of the sorted entries.
    EXPECT_EQ(MemberAttributes(GeneratedType(loaded, "IED1_LD0_GGIO1_ST_Ind1")),
              (std::vector<Attributes>{
                  Member("Q", "INT", "Binary"),
                  Member("addr", "PhyComAddr", "NullType"),
                  Member("B", "SINT", "NullType"),
                  Member("blk_x", "SINT", "NullType", "64"),
                  Member("cnt", "DINT", "NullType"),
                  Member("D", "STRING32", "NullType"),
                  Member("entry", "SINT", "NullType", "8"),
                  Member("Q1", "INT", "Binary"),
                  Member("stVal", "BOOL", "NullType"),
                  Member("T", "LINT", "Date/Time"),
                  Member("U", "SINT", "NullType"),
              }));
    // Only user types appear as dependencies. Built-in types such as INT and SINT do not.
    EXPECT_EQ(Dependencies(GeneratedType(loaded, "IED1_LD0_GGIO1_ST_Ind1")),
              (std::vector<std::string>{"PhyComAddr", "STRING32"}));
    // PhyComAddr and STRING32 are emitted as generated types after the hierarchy and counted in
    // DataTypeCount, giving 4 + 2 = 6.
    EXPECT_EQ(GeneratedTypeNames(loaded), (std::vector<std::string>{"IED1", "IED1_LD0", "IED1_LD0_GGIO1",
                                                                     "IED1_LD0_GGIO1_ST_Ind1", "PhyComAddr",
                                                                     "STRING32"}));
    EXPECT_EQ(state.DataTypeCount, 6);

    pugi::xml_node string = GeneratedType(loaded, "STRING32");
    EXPECT_EQ(AttributesOf(string), (Attributes{{"Name", "STRING32"}, {"Family", "StringFamily"}, {"Class", "User"}}));
    // STRING32 is written as a string-family type: a DINT length and 32 ASCII SINTs.
    EXPECT_EQ(MemberAttributes(string),
              (std::vector<Attributes>{Member("LEN", "DINT", "Decimal"), Member("DATA", "SINT", "ASCII", "32")}));
    // Members of PhyComAddr other than Addr are written without a Dimension attribute, so they
    // need their own expected shape.
    auto noDimension = [](const std::string& name, const std::string& type, const std::string& radix) {
        return Attributes{{"Name", name}, {"DataType", type}, {"Radix", radix}, {"Hidden", "false"},
                          {"ExternalAccess", "Read/Write"}};
    };
    pugi::xml_node address = GeneratedType(loaded, "PhyComAddr");
    EXPECT_EQ(AttributesOf(address), (Attributes{{"Name", "PhyComAddr"}, {"Family", "NoFamily"}, {"Class", "User"}}));
    EXPECT_EQ(MemberAttributes(address),
              (std::vector<Attributes>{Member("Addr", "USINT", "Decimal", "6"), noDimension("PRIORITY", "USINT", "Hex"),
                                       noDimension("VID", "UINT", "Decimal"), noDimension("APPID", "UINT", "Decimal")}));
}

// Leaf type names of 40 characters or more are cut to 38 and numbered "_1", "_2" and so on in key
// order. Group types are written once for all IEDs of the group.
TEST_F(L5xWriter, GroupTypesAreSharedAndLongLeafKeysShortened)
{
    // Two IEDs of group G1 with the same data: one set of types named after the group.
    Add("IED1$LD0$MMXU1$MX$TotW$mag$f", "REAL", 4, "G1");
    Add("IED2$LD0$MMXU1$MX$TotW$mag$f", "REAL", 4, "G1");
    // Leaf keys of 45 characters (numbered in key order) and of 39 (kept).
    const std::string ln = "IED3$LD0$LLN0$ST$";
    // "IED3_LD0_LLN0_ST_" is 17 characters. The leaf keys are therefore 17 + 23 = 40 for B, 17 +
    // 28 = 45 for A and 17 + 22 = 39 for C.
    Add(ln + std::string(23, 'B') + "$stVal", "BOOL", 1);  // key of 40 + 5
    Add(ln + std::string(28, 'A') + "$stVal", "BOOL", 1);  // key of 45
    Add(ln + std::string(22, 'C') + "$stVal", "BOOL", 1);  // key of 39
    ASSERT_EQ(Write().outcome, L5xWriteResult::Written);
    pugi::xml_document& loaded = Load();

    std::string a = "IED3_LD0_LLN0_ST_" + std::string(28, 'A');
    std::string b = "IED3_LD0_LLN0_ST_" + std::string(23, 'B');
    std::string c = "IED3_LD0_LLN0_ST_" + std::string(22, 'C');
    // A sorts before B, so A gets "_1" and B gets "_2". Each shortened name is 38 + 2 = 40
    // characters.
    std::string shortA = a.substr(0, 38) + "_1";
    std::string shortB = b.substr(0, 38) + "_2";
    EXPECT_EQ(shortA.size(), 40u);
    // Types are grouped by level: all level-1 types, then level 2, level 3 and the leaves. Groups
    // take the place of their IEDs, so IED1 and IED2 appear only as G1.
    EXPECT_EQ(GeneratedTypeNames(loaded),
              (std::vector<std::string>{"G1", "IED3", "G1_LD0", "IED3_LD0", "G1_LD0_MMXU1", "IED3_LD0_LLN0",
                                        "G1_LD0_MMXU1_MX_TotW", shortA, shortB, c}));
    pugi::xml_node lln0 = GeneratedType(loaded, "IED3_LD0_LLN0");
    // Member names stay full length. Only the type names they point to are shortened.
    EXPECT_EQ(MemberAttributes(lln0),
              (std::vector<Attributes>{Member("ST_" + std::string(28, 'A'), shortA, "NullType"),
                                       Member("ST_" + std::string(23, 'B'), shortB, "NullType"),
                                       Member("ST_" + std::string(22, 'C'), c, "NullType")}));
    EXPECT_EQ(Dependencies(lln0), (std::vector<std::string>{shortA, shortB, c}));
    // Two level-1 types, two level-2, two level-3 and four leaves give 10.
    EXPECT_EQ(state.DataTypeCount, 10);

    // A level 1 to 3 name over 40 characters is written in full; a logical device of more than
    // 20 characters is cut to its first 10 everywhere.
    state.ResetConfigLists();
    // A logical device of exactly 20 characters is not cut. The level-3 name built from it is 26 +
    // 20 + 6 = 52 characters and is written in full.
    std::string ld = std::string(20, 'L');
    Add("IED_WITH_A_LONG_NAME_1234$" + ld + "$MMXU1$MX$TotW$mag$f", "REAL", 4);
    // "PROTECTION_RELAY_NO_1" has 21 characters, so it becomes "PROTECTION" in the member name,
    // the level-2 type and the leaf name.
    Add("IED4$PROTECTION_RELAY_NO_1$PTOC1$ST$Op$general", "BOOL", 1);
    ASSERT_EQ(Write().outcome, L5xWriteResult::Written);
    pugi::xml_document& again = Load();
    EXPECT_TRUE(GeneratedType(again, "IED_WITH_A_LONG_NAME_1234_" + ld + "_MMXU1"));
    EXPECT_EQ(MemberAttributes(GeneratedType(again, "IED4")),
              (std::vector<Attributes>{Member("PROTECTION", "IED4_PROTECTION", "NullType")}));
    EXPECT_TRUE(GeneratedType(again, "IED4_PROTECTION_PTOC1_ST_Op"));
}

TEST_F(L5xWriter, ParsedEntries)
{
    // The split is IED, LD and LN, then FC and DO kept together with their '$'. Rest is the
    // remaining path, starting with '$', followed by the type and the size.
    L5xDataItem item = CL5xWriter::ParseEntry("IED1$LD0$MMXU1$MX$TotW$mag$f*REAL*4", false);
    EXPECT_EQ(item.Ied, "IED1");
    EXPECT_EQ(item.Ld, "LD0");
    EXPECT_EQ(item.Ln, "MMXU1");
    EXPECT_EQ(item.FcDo, "MX$TotW");
    EXPECT_EQ(item.Rest, "$mag$f");
    EXPECT_EQ(item.LogixType, "REAL");
    EXPECT_EQ(item.Size, 4);
    EXPECT_EQ(item.Root, "");
    // When the second argument is true, the first segment is returned as Root. This is the form of
    // group entries.
    EXPECT_EQ(CL5xWriter::ParseEntry("G1$LD0$MMXU1$MX$TotW$mag$f*REAL*4", true).Root, "G1");
    // 21 characters is over the limit and is cut to 10. 20 characters is kept.
    EXPECT_EQ(CL5xWriter::ParseEntry("I$" + std::string(21, 'L') + "$N$F$D$a*BOOL*x", false).Ld, std::string(10, 'L'));
    EXPECT_EQ(CL5xWriter::ParseEntry("I$" + std::string(20, 'L') + "$N$F$D$a*BOOL*x", false).Ld, std::string(20, 'L'));
    // A size that is not a number yields 0.
    EXPECT_EQ(CL5xWriter::ParseEntry("I$L$N$F$D$a*BOOL*x", false).Size, 0);
}

// The writer refuses when DataTypeCount plus the types it generates exceeds 3967. Both cases with
// a sum of 3967 (0 + 3967 and 3 + 3964) are written; both with 3968 are refused.
TEST_F(L5xWriter, DataTypeLimitIsSharedWithTheTagDefinitions)
{
    struct Case {
        int before;      // DataTypeCount left by the tag definitions
        int generated;   // types this file generates: three levels plus one leaf per data object
        bool written;
    };
    for (const Case& c : std::vector<Case>{{0, 3967, true}, {0, 3968, false}, {3, 3964, true}, {3, 3965, false}}) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.generated));
        state.ResetConfigLists();
        ui->Clear();
        // The fixture adds the three level types itself, so `generated - 3` objects make exactly
        // `generated` types.
        AddDataObjects(c.generated - 3);
        state.DataTypeCount = c.before;
        std::string stale = dir.Write("Plant.L5X", "an earlier file");
        L5xWriteResult result = Write();
        // The count grows by the generated types even when the write is refused.
        EXPECT_EQ(state.DataTypeCount, c.before + c.generated);
        EXPECT_EQ(result.outcome, c.written ? L5xWriteResult::Written : L5xWriteResult::Refused);
        // A refusal deletes an earlier output file, and a write replaces it. Either way, the
        // earlier content is gone.
        EXPECT_EQ(FileExists(stale), c.written);
        EXPECT_NE(ReadFileText(stale), "an earlier file");
        EXPECT_EQ(ui->Messages(), c.written ? std::vector<std::string>{}
                                            : std::vector<std::string>{"Too many datatypes created. Delete some tags"});
    }
}

TEST_F(L5xWriter, NamesThatCannotGoIntoTheFileAreRefused)
{
    struct Case {
        std::vector<std::string> tags;
        std::string message;
    };
    // Both names are 22 characters long. Cut to their first 10, each becomes "PROTECTION".
    const std::string ld22a = "PROTECTION" + std::string(12, 'A');
    const std::string ld22b = "PROTECTION" + std::string(12, 'B');
    // The cases are: a logical device starting with a digit, a ')' or ',' in a name, an empty path
    // segment, two long devices of one IED with the same first 10 characters, and a 10-character
    // device equal to another's first 10. Each yields exactly the listed message.
    const std::vector<Case> cases = {
        {{"IED1$1PROT$PTOC1$ST$Op$general"},
         "The Logix file was not written: '1PROT' in tag 'IED1$1PROT$PTOC1$ST$Op$general' is not a valid Logix name."},
        {{"IED1$LD0$PTOC1$ST$Op)$general"},
         "The Logix file was not written: 'Op)' in tag 'IED1$LD0$PTOC1$ST$Op)$general' is not a valid Logix name."},
        {{"IED1$LD0$PTOC1$ST$Op,x$general"},
         "The Logix file was not written: 'Op,x' in tag 'IED1$LD0$PTOC1$ST$Op,x$general' is not a valid Logix name."},
        {{"IED1$LD0$PTOC1$ST$$general"},
         "The Logix file was not written: '' in tag 'IED1$LD0$PTOC1$ST$$general' is not a valid Logix name."},
        {{"IED1$" + ld22a + "$PTOC1$ST$Op$general", "IED1$" + ld22b + "$PTOC1$ST$Op$general"},
         "The Logix file was not written: the logical devices '" + ld22a + "' and '" + ld22b
             + "' of 'IED1' have the same first 10 characters."},
        {{"IED1$PROTECTION$PTOC1$ST$Op$general", "IED1$" + ld22a + "$PTOC1$ST$Op$general"},
         "The Logix file was not written: the logical devices 'PROTECTION' and '" + ld22a
             + "' of 'IED1' have the same first 10 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        state.ResetConfigLists();
        ui->Clear();
        for (const std::string& tag : c.tags)
            Add(tag, "BOOL", 1);
        std::string stale = dir.Write("Plant.L5X", "an earlier file");
        EXPECT_EQ(Write().outcome, L5xWriteResult::Refused);
        // A refusal removes the earlier output file as well.
        EXPECT_FALSE(FileExists(stale));
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{c.message});
    }

    // The same logical devices in two IEDs are no clash; nor is a long name alone.
    state.ResetConfigLists();
    ui->Clear();
    Add("IED1$" + ld22a + "$PTOC1$ST$Op$general", "BOOL", 1);
    Add("IED2$" + ld22b + "$PTOC1$ST$Op$general", "BOOL", 1);
    EXPECT_EQ(Write().outcome, L5xWriteResult::Written);
    EXPECT_TRUE(ui->Messages().empty());
}

// The writer refuses when the module location is unusable. The cases are an empty location, a ';'
// in the slot, a 60-character module name, and an extension that gives no answer. The message
// quotes all three values as reported.
TEST_F(L5xWriter, UnusableModuleLocationIsRefused)
{
    struct Case {
        std::string location, slot, name;
        bool answers;
    };
    for (const Case& c : std::vector<Case>{{"", "1", "MyMod", true},
                                           {"Rack2", "1;", "MyMod", true},
                                           {"Rack2", "3", std::string(60, 'M'), true},
                                           {"", "", "", false}}) {
        SCOPED_TRACE(c.location + "|" + c.slot + "|" + c.name);
        ui->Clear();
        RegisterModuleExtension(std::make_shared<FakeModuleExtension>(c.location, c.slot, c.name, c.answers));
        std::string stale = dir.Write("Plant.L5X", "an earlier file");
        EXPECT_EQ(Write().outcome, L5xWriteResult::Refused);
        EXPECT_FALSE(FileExists(stale));
        EXPECT_EQ(ui->Messages(), std::vector<std::string>{"The Logix file was not written: the add-on profile "
                                                           "reported an invalid module location ('"
                                                           + c.location + "', '" + c.slot + "', '" + c.name + "')."});
    }

    // The same answers from a profile folder.
    RegisterModuleExtension(nullptr);
    TempDir profile;
    setenv("ORVANTA_ADDON_PROFILE_DIR", profile.Path().c_str(), 1);
    FolderModuleExtension::State answers;
    answers.location = "Rack2";
    answers.slot = "1;";
    answers.moduleName = "MyMod";
    ASSERT_TRUE(FolderModuleExtension::WriteState(profile.Path(), answers));
    ui->Clear();
    EXPECT_EQ(Write().outcome, L5xWriteResult::Refused);
    EXPECT_FALSE(FileExists(L5x()));
    EXPECT_EQ(ui->Messages().size(), 1u);

    // Slot "3" with the same location and name is accepted.
    answers.slot = "3";
    ASSERT_TRUE(FolderModuleExtension::WriteState(profile.Path(), answers));
    ui->Clear();
    EXPECT_EQ(Write().outcome, L5xWriteResult::Written);
    EXPECT_TRUE(ui->Messages().empty());
    // The module name is used as the ConnectionPath of 5 MessageParameters.
    EXPECT_EQ(Load().select_nodes("//MessageParameters[@ConnectionPath='MyMod']").size(), 5u);
}

TEST_F(L5xWriter, RunsAreRepeatable)
{
    // DataTypeCount is set to 0 on each fill because every write adds to it. Without the reset,
    // the second run would start from the first run's total.
    auto fill = [&] {
        state.ResetConfigLists();
        state.DataTypeCount = 0;
        Add("IED1$LD0$MMXU1$MX$TotW$mag$f", "REAL", 4, "G1");
        Add("IED2$LD0$MMXU1$MX$TotW$mag$f", "REAL", 4, "G1");
        Add("IED2$LD0$XCBR1$ST$Pos$stVal", "UBYTE", 1, "G1", false);
    };
    fill();
    ASSERT_EQ(Write().outcome, L5xWriteResult::Written);
    std::string first = WithoutExportDate(ReadFileText(L5x()));
    fill();
    ASSERT_EQ(Write().outcome, L5xWriteResult::Written);
    EXPECT_EQ(WithoutExportDate(ReadFileText(L5x())), first);

    // A run refused at the limit leaves nothing behind for the next one.
    fill();
    // These objects, on top of fill's types, take the total well past 3967, so the write is
    // refused.
    AddDataObjects(3967);
    EXPECT_EQ(Write().outcome, L5xWriteResult::Refused);
    // A refill after the refusal must give the same file, so the refused run leaves nothing in the
    // lists or the count that changes later output.
    fill();
    ASSERT_EQ(Write().outcome, L5xWriteResult::Written);
    EXPECT_EQ(WithoutExportDate(ReadFileText(L5x())), first);
}

// Puts a locale in force for the C library, the C++ global locale and the environment (what a
// call for the user's locale would pick up); the destructor puts everything back.
class ScopedLocale {
public:
    // `global_` is default-constructed as a copy of the current global C++ locale before the body
    // changes it. The C locale name is copied into a string at once, because a later setlocale
    // call may reuse the buffer it returns.
    explicit ScopedLocale(const char* name) : cLocale_(std::setlocale(LC_ALL, nullptr))
    {
        for (const char* variable : kVariables) {
            const char* value = std::getenv(variable);
            // Each variable is recorded as whether it was set plus its value, in kVariables order,
            // so the destructor can unset those that were unset.
            saved_.emplace_back(value != nullptr, value ? value : "");
        }
        // If the C library lacks the locale, nothing is changed and the object tests false. The
        // destructor then restores values that are already in force.
        if (std::setlocale(LC_ALL, name) == nullptr)
            return;
        active_ = true;
        std::locale::global(std::locale(name));
        // The variables are set last, after both libraries accepted the name.
        for (const char* variable : kVariables)
            setenv(variable, name, 1);
    }
    ~ScopedLocale()
    {
        // Restoration runs in the reverse order of setup: C++ global locale, C locale, then the
        // environment.
        std::locale::global(global_);
        std::setlocale(LC_ALL, cLocale_.c_str());
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i].first)
                setenv(kVariables[i], saved_[i].second.c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
    }
    // Copying is deleted because each copy would restore the saved state again on destruction.
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    explicit operator bool() const { return active_; }

private:
    // The variables a lookup of the user's locale consults. They are saved and restored by index
    // into this array.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_TIME", "LANG"};
    std::string cLocale_;
    std::locale global_;
    std::vector<std::pair<bool, std::string>> saved_;
    bool active_ = false;
};

// The export date must use English names and a fixed layout even while a German locale is active
// for C, C++ and the environment.
TEST_F(L5xWriter, ExportDateIsEnglishInEveryLocale)
{
    ScopedLocale german("de_DE.UTF-8");
    if (!german)
        ORVANTA_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/install-deps.sh generates it)";
    const struct {
        std::tm local;
        const char* german;  // "%a %b" in the German locale
        const char* date;
    } cases[] = {
        {LocalTm(2026, 1, 31, 14, 5, 9), "Sa Jan", "Sat Jan 31 14:05:09 2026"},
        {LocalTm(2026, 3, 3, 7, 0, 0), "Di M\xC3\xA4r", "Tue Mar 03 07:00:00 2026"},
    };
    // Each case is taken by value because the table is const and mktime needs a pointer it may
    // normalise.
    for (auto c : cases) {
        SCOPED_TRACE(c.date);
        std::time_t time = std::mktime(&c.local);
        char localised[64];
        // This strftime call confirms that the German locale really shapes "%a %b". Otherwise the
        // English result below would prove nothing.
        std::strftime(localised, sizeof localised, "%a %b", &c.local);
        EXPECT_STREQ(localised, c.german) << "the German locale is in force";
        EXPECT_EQ(CL5xWriter::FormatExportDate(time), c.date);
    }
}

// File naming, and write errors that end as Failed rather than Refused.
TEST_F(L5xWriter, FileNameAndFailures)
{
    // The extension of the file name is replaced; a dot in a folder name stays.
    ASSERT_TRUE(CreateFolder(dir / "a.b"));
    // "a.b/Plant" has no extension, so ".L5X" is appended. The dot in the folder name is not taken
    // for an extension.
    L5xWriteResult result = Write("a.b/Plant");
    EXPECT_EQ(result.outcome, L5xWriteResult::Written);
    EXPECT_EQ(result.path, dir / "a.b/Plant.L5X");
    EXPECT_TRUE(FileExists(dir / "a.b/Plant.L5X"));
    std::vector<std::string> top;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        top.push_back(entry.path().filename().string());
    // Nothing is written beside the folder, so no stray `.L5X` lands in the top level.
    EXPECT_EQ(top, std::vector<std::string>{"a.b"});

    // A save that cannot be done is a failure with its reason, not a refusal.
    ui->Clear();
    // A missing folder makes the save fail. The reason names the path that could not be written,
    // and no file is created.
    result = Write("missing/Plant.cfg");
    EXPECT_EQ(result.outcome, L5xWriteResult::Failed);
    EXPECT_NE(result.reason.find("missing/Plant.L5X"), std::string::npos);
    EXPECT_FALSE(FileExists(dir / "missing/Plant.L5X"));
    // A folder occupying the output name also makes the save fail.
    ASSERT_TRUE(CreateFolder(dir / "Plant.L5X"));
    EXPECT_EQ(Write("Plant.cfg").outcome, L5xWriteResult::Failed);
    // Failures are reported through the result only and show no message, unlike refusals.
    EXPECT_TRUE(ui->Messages().empty());
}

} // namespace
