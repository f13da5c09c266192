// The module configuration and the Logix file of one export agree: every value placed in a
// normal-priority connection has the rung that copies it into its member.
#include "CL5xWriter.h"
#include "CMainDoc.h"
#include "CModuleConfigWriter.h"
#include "LogixTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The member of the IED's data tag that a tag name "IED$LD$LN$FC$DO$attr..." names; the demo's
// data objects have no two attributes of one name.
std::string MemberOf(const std::string& tag)
{
    // Splits tag at each '$'; the member needs at least six parts, IED through attribute, since
    // p[0] to p[5] are all read.
    std::vector<std::string> p;
    std::size_t start = 0;
    for (std::size_t at = tag.find('$'); at != std::string::npos; at = tag.find('$', start)) {
        p.push_back(tag.substr(start, at - start));
        start = at + 1;
    }
    p.push_back(tag.substr(start));
    // Joins IED, logical device, logical node, then FC_DO and the attribute. A logical device
    // longer than 20 characters keeps its first 10, so "LD0123456789ABCDEFGHIJ" (22) becomes
    // "LD01234567", while one of exactly 20 stays whole.
    std::string member = p[0] + "." + (p[1].size() > 20 ? p[1].substr(0, 10) : p[1]) + "." + p[2] + "." + p[3] + "_"
                         + p[4] + "." + p[5];
    // Deeper attribute levels join the last part with '_': "IED1$LD0$MMXU1$MX$TotW$mag$f" gives
    // "IED1.LD0.MMXU1.MX_TotW.mag_f".
    for (std::size_t i = 6; i < p.size(); ++i)
        member += "_" + p[i];
    // Only a one-character attribute with no deeper level is upper-cased, so "...$Pos$q" gives
    // "ST_Pos.Q" while "...$Pos$stVal" keeps its spelling.
    if (p.size() == 6 && p[5].size() == 1)
        member.back() = static_cast<char>(std::toupper(static_cast<unsigned char>(member.back())));
    return member;
}

TEST(L5xDemoExport, EveryConnectionValueHasItsCopyRung)
{
    // The database edit below runs through the sqlite3 command, so without it the test is skipped
    // rather than failed.
    if (!HaveTool("sqlite3"))
        ORVANTA_SKIP() << "sqlite3 is not installed";
    ScopedMemoryProfile profile;
    ScopedScriptedUi ui;
    ScopedNoModuleExtension noExtension;
    TempDir dir;
    const std::string demo = std::string(ORVANTA_SOURCE_DIR) + "/demo/";
    // The demo is copied into the temporary directory so the database edit below touches only the
    // copy.
    for (const char* name : {"Demo.prj", "Demo.prx", "Demo.db", "DemoRelay.icd"})
        fs::copy_file(demo + name, dir / name, fs::copy_options::overwrite_existing);
    // The polled structure "Loc" once more, under a logical device of 22 characters.
    const std::string longLd = "LD0123456789ABCDEFGHIJ";
    // Copies every row whose tag name starts with DemoRelay$LD0$XCBR1$ST$Loc, renaming LD0 to the
    // long device in both the MMS path and the tag name; the 0 compared is the tool's exit status.
    ASSERT_EQ(RunTool({"sqlite3", dir / "Demo.db",
                       "INSERT INTO TAGs (groupName, isInGroup, MMSPath, tagName, IEDName, dataType, DOType, FC, "
                       "ctrlModel, connNum, isParent, isCmdTag, nonIndexReportName) SELECT groupName, isInGroup, "
                       "replace(MMSPath, 'LD0/', '" + longLd + "/'), replace(tagName, '$LD0$', '$" + longLd + "$'), "
                       "IEDName, dataType, DOType, FC, ctrlModel, connNum, isParent, isCmdTag, nonIndexReportName "
                       "FROM TAGs WHERE tagName LIKE 'DemoRelay$LD0$XCBR1$ST$Loc%'"}),
              0);

    CMainDoc doc;
    ModuleConfigState config;
    L5xExportState state;
    ASSERT_TRUE(doc.OpenProjectFile(dir / "Demo.prj", true));
    const std::string cfgPath = dir / "Demo.cfg";
    // The module configuration is written first; the Logix writer is then given its path and works
    // from the same config and state objects.
    ASSERT_TRUE(CModuleConfigWriter(doc, config, state).WriteModuleConfig(cfgPath));
    L5xWriteResult result = CL5xWriter(doc, config, state).WriteL5xProgram(cfgPath);
    ASSERT_EQ(result.outcome, L5xWriteResult::Written) << result.reason << " " << testing::PrintToString(ui->Messages());

    pugi::xml_document cfg, l5x;
    ASSERT_TRUE(cfg.load_file(cfgPath.c_str()));
    ASSERT_TRUE(l5x.load_file(result.path.c_str()));

    // Connection number -> offset -> destinations of its rungs.
    std::map<std::string, std::map<int, std::set<std::string>>> rungs;
    // Matches a whole rung in either form: "XIC(Connection_001[12].0)OTE(dest);" for a BOOL or
    // "COP(Connection_002[40],dest[0],64);" otherwise. The groups are the three-digit number, the
    // byte offset and the destination up to its first ',', ')' or '[', so an array destination is
    // keyed without its "[0]".
    const std::regex copy("(?:XIC|COP)\\(Connection_(\\d{3})\\[(\\d+)\\](?:\\.0\\)OTE\\(|,)([^,)\\[]+).*");
    // position() > 1 skips the first instruction, the diagnostics one, whose rungs copy no
    // connection value; every other rung must match or the test stops.
    for (pugi::xpath_node text : l5x.select_nodes("//AddOnInstructionDefinition[position() > 1]//Rung/Text")) {
        std::smatch m;
        std::string rung = text.node().text().get();
        ASSERT_TRUE(std::regex_match(rung, m, copy)) << rung;
        rungs[m[1]][std::stoi(m[2])].insert(m[3]);
    }

    int maps = 0;
    bool longLdSeen = false;
    // Only connections whose Input has no packing attribute. Their "No" value is used as the map
    // key unchanged, so it must be spelled like the rung's three digits to be found.
    for (pugi::xpath_node connection : cfg.select_nodes("//Connection[Input and not(Input/@packing)]")) {
        std::string number = connection.node().attribute("No").value();
        for (pugi::xml_node map : connection.node().child("Input").children("Map")) {
            std::string name = map.attribute("n").value();
            int offset = map.attribute("o").as_int();
            // The tag's type name selects its field list; a type with no fields is a single value
            // checked at the map's own offset.
            std::string type = cfg.select_node(("//tags/tag[@n='" + name + "']").c_str()).node().attribute("t").value();
            pugi::xpath_node_set fields = cfg.select_nodes(("//types/type[@n='" + type + "']/fld").c_str());
            std::vector<std::pair<std::string, int>> expected;  // member, offset
            if (fields.empty()) {
                expected.emplace_back(MemberOf(name), offset);
            } else {
                for (pugi::xpath_node field : fields) {
                    expected.emplace_back(MemberOf(name + "$" + field.node().attribute("n").value()), offset);
                    // Fields lie back to back: a map at offset 10 whose fields have raw sizes 1
                    // and 2 expects them at 10 and 11, and a third at 13. TypeRawSizes.at throws
                    // for a field type it does not hold.
                    offset += config.TypeRawSizes.at(field.node().attribute("t").value());
                }
            }
            for (const auto& [member, at] : expected) {
                // rungs[number][at] creates an empty set when no rung exists there, so an absent
                // rung fails this check instead of throwing.
                EXPECT_TRUE(rungs[number][at].count(member)) << "connection " << number << " offset " << at << " "
                                                             << member;
                // Records that a checked member carries the cut logical device, which shows the
                // copied rows reached both files.
                longLdSeen = longLdSeen || member.find(".LD01234567.") != std::string::npos;
            }
            ++maps;
        }
    }
    // Guards against a pass where the XPath matched no connection and nothing was checked.
    EXPECT_GE(maps, 3);
    EXPECT_TRUE(longLdSeen);
    MemberPathResolver resolver(l5x);
    for (const RungDestination& d : IedRungDestinations(l5x))
        resolver.Check(d);
    // The first 11 characters of the long device can appear only if some text kept more than the
    // 10 it is cut to.
    EXPECT_EQ(l5x.select_nodes(("//Text[contains(., '" + longLd.substr(0, 11) + "')]").c_str()).size(), 0u);

    pugi::xml_node modules = l5x.select_node("//Controller/Modules").node();
    std::vector<Attributes> moduleAttributes;
    for (pugi::xml_node module : modules.children())
        moduleAttributes.push_back(AttributesOf(module));
    // The controller's modules are exactly these two references, in this order, with these
    // attributes only.
    EXPECT_EQ(moduleAttributes, (std::vector<Attributes>{{{"Use", "Reference"}, {"Name", "Local"}},
                                                         {{"Use", "Reference"}, {"Name", "KVX38D"}}}));
    EXPECT_EQ(AttributesOf(l5x.select_node("//Controller/Programs/Program").node()),
              (Attributes{{"Use", "Target"}, {"Name", "KVX38D61850Z_Program"}, {"TestEdits", "false"},
                          {"MainRoutineName", "MainRoutine"}, {"Disabled", "false"}, {"UseAsFolder", "false"}}));
    if (HaveTool("xmllint")) {
        EXPECT_EQ(RunTool({"xmllint", "--noout", result.path}), 0);
    }
}

} // namespace
