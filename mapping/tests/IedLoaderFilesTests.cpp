/*
 * Checks the IED loader against every SCL file in the shared scl directory. For each IED,
 * CountControlBlocks counts report and GOOSE control blocks straight from the XML with pugixml,
 * and the test compares them with what CIEDTreeModel loaded. ExpectMembers then checks that each
 * dataset member the tree knows has an entry under its block. The second test drags each block and
 * compares the payload size with FCDA counts taken by xmllint. Both tests skip when the files or
 * tools are missing and print totals at the end.
 */
#include "CDataSet.h"
#include "CIEDTreeModel.h"
#include "ControlTypeMap.h"
#include "SclXml.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Only .scd, .icd and .cid files are taken. Sorting keeps the run order the same whatever order
// the directory lists them in. An empty result means no directory was found or it holds no such
// files.
std::vector<std::string> SclFiles()
{
    std::vector<std::string> files;
    const std::string dir = SharedDir("scl");
    if (dir.empty())
        return files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".scd" || ext == ".icd" || ext == ".cid")
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A missing attribute yields an empty string, since pugixml returns an empty value for it, so
// callers can concatenate without checks.
std::string Attr(const pugi::xml_node& node, const char* name)
{
    return node.attribute(name).value();
}

// Turns a dotted data name into the tree's $ form, for example mag.f into mag$f.
std::string Dollars(std::string text)
{
    std::replace(text.begin(), text.end(), '.', '$');
    return text;
}

// The control blocks of one IED counted straight from the file: the ReportControl elements with a
// datSet (and a usable RptEnabled max) of every LN0 and LN, and the GSEControl elements with a
// datSet of every LN0, as ldInst_LN_name keys.
struct Expected {
    std::multiset<std::string> reports;
    std::multiset<std::string> gse;
};

Expected CountControlBlocks(const pugi::xml_node& ied)
{
    Expected expected;
    for (pugi::xml_node ap : ied.children("AccessPoint")) {
        for (pugi::xml_node ld : ap.child("Server").children("LDevice")) {
            for (pugi::xml_node ln : ld.children()) {
                const std::string kind = ln.name();
                if (kind != "LN0" && kind != "LN")
                    continue;
                // The LN name is prefix, class and instance joined: P, MMXU and 1 give PMMXU1, and
                // LLN0 with an empty inst stays LLN0.
                const std::string lnName = Attr(ln, "prefix") + Attr(ln, "lnClass") + Attr(ln, "inst");
                for (pugi::xml_node rc : ln.children("ReportControl")) {
                    pugi::xml_attribute max = rc.child("RptEnabled").attribute("max");
                    // A block without datSet is not counted. A max below 1 or above 99 drops it
                    // too, and so does a non-numeric max, which reads as 0. A missing max is
                    // counted.
                    if (!rc.attribute("datSet") || (max && (max.as_int() < 1 || max.as_int() > 99)))
                        continue;
                    expected.reports.insert(Attr(ld, "inst") + "_" + lnName + "_" + Attr(rc, "name"));
                }
                // GOOSE control blocks are looked for in LN0 only.
                if (kind != "LN0")
                    continue;
                for (pugi::xml_node gc : ln.children("GSEControl")) {
                    if (gc.attribute("datSet"))
                        expected.gse.insert(Attr(ld, "inst") + "_" + lnName + "_" + Attr(gc, "name"));
                }
            }
        }
    }
    return expected;
}

// Each FCDA whose data object the tree loaded has a member entry under the block's entry whose
// reference starts with the FCDA's reference.
void ExpectMembers(CIEDTreeModel& tree, const CDataSet& dataset, const TreeItem* entry, size_t limit,
                   const std::string& where)
{
    size_t index = 0;
    for (const auto& fcda : dataset.GetMembers()) {
        // GOOSE blocks are checked only up to their first limit FCDAs; the GOOSE check passes 120,
        // the number of FCDAs the loader reads per block.
        if (index++ >= limit)
            break;
        const CLD* ld = tree.GetLdMap().Lookup(fcda->ldInst);
        const CLN* ln = ld ? ld->Lookup(fcda->prefix + fcda->lnClass + fcda->lnInst) : nullptr;
        // Array elements ("phsAHar(7)") are not addressed by the tree's dotted names.
        if (!ln || fcda->doName.empty() || (fcda->doName + fcda->daName).find('(') != std::string::npos)
            continue;
        // Only the top DO name is looked up: A.phsA is searched as A.
        const std::string doName = fcda->doName.substr(0, fcda->doName.find('.'));
        bool loaded = false;
        // An FCDA counts only if the tree holds its DO with at least one attribute; others are
        // skipped.
        for (const auto& dataObject : ln->GetDos())
            loaded = loaded || (dataObject->name == doName && !dataObject->das.empty());
        if (!loaded)
            continue;
        // The expected reference, for example XCBR1$ST$Pos, or PMMXU1$MX$TotW$mag$f when a daName
        // is present.
        std::string reference = ln->GetName() + "$" + fcda->fc + "$" + Dollars(fcda->doName);
        if (!fcda->daName.empty())
            reference += "$" + Dollars(fcda->daName);
        bool found = false;
        for (const auto& member : entry->children) {
            const std::string& path = member->data ? member->data->tagPath : std::string();
            // A member matches when its path equals the reference or extends it with $ or [, so
            // Pos matches Pos$stVal but not Position.
            found = found || path == reference || path.rfind(reference + "$", 0) == 0 ||
                    path.rfind(reference + "[", 0) == 0;
        }
        EXPECT_TRUE(found) << where << ": " << reference;
    }
}

TEST(IedLoaderFiles, EveryIedOfEveryFileLoadsWithItsControlBlocks)
{
    const std::vector<std::string> files = SclFiles();
    if (files.empty())
        ORVANTA_SKIP() << "no SCL files";
    int loadedIeds = 0;
    size_t totalReports = 0;
    size_t totalGse = 0;
    for (const std::string& file : files) {
        pugi::xml_document doc;
        ASSERT_TRUE(LoadSclDocument(doc, file)) << file;
        for (pugi::xml_node ied : doc.child("SCL").children("IED")) {
            const std::string where = fs::path(file).filename().string() + " " + Attr(ied, "name");
            SCOPED_TRACE(where);
            ScopedScriptedUi ui;
            ControlTypeMap controlTypes;
            CIEDTreeModel tree(controlTypes);
            std::string manufacturer = Attr(ied, "manufacturer");
            ASSERT_TRUE(tree.LoadSclFile(file, Attr(ied, "name"), manufacturer));
            EXPECT_EQ(ui->WaitCursorDepth(), 0);
            ++loadedIeds;

            const Expected expected = CountControlBlocks(ied);
            std::multiset<std::string> reports;
            for (const auto& report : tree.GetReports()) {
                // Each control block once, not each of its instances.
                if (!report.indexed || report.instanceKey == report.reportKey + "01")
                    reports.insert(report.reportKey);
            }
            // Totals count each control block once, with an indexed report counted only through
            // its 01 instance.
            totalReports += reports.size();
            totalGse += tree.GetGse().size();
            EXPECT_EQ(reports, expected.reports);
            std::multiset<std::string> gse;
            for (const auto& block : tree.GetGse())
                gse.insert(block.controlBlockKey);
            EXPECT_EQ(gse, expected.gse);

            // Unlike the set above, reportEntries counts every report instance, because the
            // Reports branches hold one entry per instance.
            size_t reportEntries = 0;
            for (const auto& report : tree.GetReports()) {
                ++reportEntries;
                if (report.dataset)
                    ExpectMembers(tree, *report.dataset, report.treeItem, SIZE_MAX, where + " " + report.name);
            }
            for (const auto& block : tree.GetGse()) {
                if (block.dataset)
                    ExpectMembers(tree, *block.dataset, block.treeItem, 120, where + " " + block.controlBlockKey);
            }
            // Walks the whole tree in pre-order and sums the children of each Reports item with
            // image 24.
            size_t branchEntries = 0;
            for (const TreeItem* item = tree.GetRootItem(); item;
                 item = tree.GetNextItemEx(item, CMultiTree::NextPreOrder)) {
                if (item->text == "Reports" && item->image == 24)
                    branchEntries += item->children.size();
            }
            EXPECT_EQ(branchEntries, reportEntries);
        }
    }
    // These lower bounds fail a run that loaded almost nothing from the shared files.
    EXPECT_GT(loadedIeds, 20);
    EXPECT_GT(totalReports, 10u);
    EXPECT_GT(totalGse, 5u);
    std::printf("%d IEDs, %zu report and %zu GOOSE control blocks\n", loadedIeds, totalReports, totalGse);
}

// FCDA elements of the control block's dataset counted by xmllint; -1 when one of them selects
// a whole logical node.
int DatasetMembers(const std::string& file, const std::string& ied, const std::string& ldInst,
                   const std::string& lnName, const std::string& datSet)
{
    // local-name() matches the elements whatever their namespace. LN0 and LN are matched by
    // prefix, lnClass and inst concatenated, the same key as lnName.
    const std::string dataset = "/*[local-name()='SCL']/*[local-name()='IED'][@name='" + ied +
                                "']/*[local-name()='AccessPoint']/*[local-name()='Server']/*[local-name()='LDevice']"
                                "[@inst='" + ldInst + "']/*[(local-name()='LN0' or local-name()='LN') and "
                                "concat(@prefix, @lnClass, @inst)='" + lnName + "']/*[local-name()='DataSet'][@name='" +
                                datSet + "']";
    auto count = [&](const std::string& members) {
        std::string output;
        EXPECT_EQ(RunTool({"xmllint", "--xpath", "count(" + dataset + members + ")", file}, &output), 0) << dataset;
        // xmllint prints the count as a number, which atoi turns into an int; empty or non-numeric
        // output reads as 0.
        return std::atoi(output.c_str());
    };
    // Whole-node members return -1 because dragging such a block is refused, so there is no
    // payload to compare.
    if (count("/*[local-name()='FCDA'][not(@doName) or @doName='']") > 0)
        return -1;
    return count("/*[local-name()='FCDA']");
}

TEST(IedLoaderFiles, ControlBlockPayloadsHoldOneRecordPerDatasetMember)
{
    const std::vector<std::string> files = SclFiles();
    if (files.empty() || !HaveTool("xmllint"))
        ORVANTA_SKIP() << "no SCL files or no xmllint";
    size_t blocks = 0;
    size_t records = 0;
    for (const std::string& file : files) {
        pugi::xml_document doc;
        ASSERT_TRUE(LoadSclDocument(doc, file)) << file;
        for (pugi::xml_node ied : doc.child("SCL").children("IED")) {
            const std::string name = Attr(ied, "name");
            SCOPED_TRACE(fs::path(file).filename().string() + " " + name);
            ScopedScriptedUi ui;
            ControlTypeMap controlTypes;
            CIEDTreeModel tree(controlTypes);
            std::string manufacturer = Attr(ied, "manufacturer");
            ASSERT_TRUE(tree.LoadSclFile(file, name, manufacturer));
            auto check = [&](TreeItem* item, const std::string& domain, const std::string& lnName,
                             const std::string& datSet) {
                // domain is the IED name followed by ldInst, for example IED1LD0, so cutting off
                // the IED name's length leaves LD0.
                const int expected = DatasetMembers(file, name, domain.substr(name.size()), lnName, datSet);
                if (expected < 0 || !item)
                    return;
                // BeginDrag fills the payload with one record per dataset member, and EndDrag ends
                // the drag before the next block.
                tree.BeginDrag(item);
                EXPECT_EQ(tree.GetPayload().size(), static_cast<size_t>(expected)) << item->text;
                tree.EndDrag();
                ++blocks;
                records += static_cast<size_t>(expected);
            };
            for (const auto& report : tree.GetReports())
                check(report.treeItem, report.domain, report.lnName, report.datSet);
            for (const auto& block : tree.GetGse()) {
                const std::string& key = block.controlBlockKey;  // ldInst_LN_name
                // The key is ldInst_LN_name, and the search starts at the ldInst length so an
                // underscore inside ldInst is passed over. For LD0_LLN0_GCB1 with domain IED1LD0
                // and name IED1, the search starts at 3, first is 3 and last is 8, giving the LN
                // name LLN0.
                const size_t first = key.find('_', block.domain.size() - name.size());
                const size_t last = key.rfind('_');
                check(block.treeItem, block.domain, key.substr(first + 1, last - first - 1), block.datSet);
            }
        }
    }
    EXPECT_GT(blocks, 20u);
    // More than two records per block on average shows the payloads were not nearly empty.
    EXPECT_GT(records, 2 * blocks);
    std::printf("%zu control blocks dragged, %zu records\n", blocks, records);
}

} // namespace
