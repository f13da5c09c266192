// Load time of one IED against file size: a generated SCD holds one IED of a real file copied
// under new names. A benchmark that prints its table, not a timed assertion.
#include "CIEDTreeModel.h"
#include "ControlTypeMap.h"
#include "SclXml.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>

namespace {

// Writes an SCD with the file's first IED copied count times as IED001, IED002, ... (with its
// ConnectedAP elements); the data type templates stay shared.
std::string GenerateScd(const std::string& source, int count, const TempDir& dir)
{
    pugi::xml_document doc;
    EXPECT_TRUE(LoadSclDocument(doc, source));
    pugi::xml_node scl = doc.child("SCL");
    pugi::xml_node ied = scl.child("IED");
    const std::string original = ied.attribute("name").value();
    std::vector<pugi::xml_node> aps;
    for (pugi::xml_node subNetwork : scl.child("Communication").children("SubNetwork")) {
        for (pugi::xml_node ap : subNetwork.children("ConnectedAP")) {
            if (original == ap.attribute("iedName").value())
                aps.push_back(ap);
        }
    }
    pugi::xml_node after = ied;
    for (int i = 1; i <= count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "IED%03d", i);
        after = scl.insert_copy_after(ied, after);
        after.attribute("name").set_value(name);
        for (pugi::xml_node ap : aps)
            ap.parent().insert_copy_after(ap, ap).attribute("iedName").set_value(name);
    }
    scl.remove_child(ied);
    for (pugi::xml_node ap : aps)
        ap.parent().remove_child(ap);
    const std::string path = dir / ("generated-" + std::to_string(count) + ".scd");
    EXPECT_TRUE(doc.save_file(path.c_str()));
    return path;
}

TEST(IedLoaderBenchmark, LoadTimeOfOneIedGrowsWithTheFileSize)
{
    const std::string scl = SharedDir("scl");
    if (scl.empty())
        ORVANTA_SKIP() << "no SCL files";
    const std::string source = scl + "/libiec61850--simpleIO_direct_control_goose.cid";
    TempDir dir;
    std::printf("%6s %10s %10s %10s %8s\n", "IEDs", "bytes", "load ms", "ms/MB", "items");
    size_t firstItems = 0;
    for (int count : {25, 50, 100, 200}) {
        const std::string path = GenerateScd(source, count, dir);
        const double bytes = static_cast<double>(ReadFileText(path).size());
        ScopedScriptedUi ui;
        ControlTypeMap controlTypes;
        CIEDTreeModel tree(controlTypes);
        std::string manufacturer = "libiec61850";
        const auto start = std::chrono::steady_clock::now();
        char middle[16];
        std::snprintf(middle, sizeof middle, "IED%03d", count / 2);
        ASSERT_TRUE(tree.LoadSclFile(path, middle, manufacturer));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const size_t items = tree.CountItems();
        std::printf("%6d %10.0f %10.1f %10.1f %8zu\n", count, bytes, ms, ms / (bytes / 1e6), items);
        if (!firstItems)
            firstItems = items;
        EXPECT_EQ(items, firstItems) << "every copy is the same IED";
        EXPECT_TRUE(ui->Messages().empty());
    }
}

} // namespace
