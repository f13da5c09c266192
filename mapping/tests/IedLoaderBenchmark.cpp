// Load time of one IED against file size: a generated SCD holds one IED of a real file copied
// under new names. A benchmark that prints its table, not a timed assertion.
#include "CIEDTreeModel.h"
#include "ControlTypeMap.h"
#include "GeneratedScd.h"
#include "SclXml.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sstream>

namespace {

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
        ASSERT_TRUE(tree.LoadSclFile(path, GeneratedIedName(count / 2), manufacturer));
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
