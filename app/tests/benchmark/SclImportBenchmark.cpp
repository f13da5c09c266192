// Adding a substation file to a project and opening one of its IEDs, against a plain parse of the
// same file, on generated files of growing size. Prints the table; asserts the results only.
#include "BenchmarkMeasure.h"
#include "CFileViewCore.h"
#include "CIEDTreeModel.h"
#include "CMainDoc.h"
#include "ControlTypeMap.h"
#include "GeneratedScd.h"
#include "SclXml.h"
#include "TestSupport.h"
#include "tests/TreeViews.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <malloc.h>

namespace {

// For each size it measures the time and peak memory of a bare parse, of adding the file to a
// fresh project, and of loading one IED's model. The x columns divide by the parse time, and MB/MB
// divides the add's peak memory by the file size.
TEST(SclImportBenchmark, AddIedAndOpeningAnIedStayLinear)
{
    const std::string scl = SharedDir("scl");
    if (scl.empty())
        ORVANTA_SKIP() << "no SCL files";
    const std::string source = scl + "/libiec61850--simpleIO_direct_control_goose.cid";
#ifdef NDEBUG
    const std::vector<int> counts = {900, 1800, 3600, 7200};
#else
    const std::vector<int> counts = {100, 200, 400};  // the instrumented build: the same checks, smaller
#endif
    TempDir dir;
    std::string sourceIed;
    size_t sourceItems = 0;
    {
        ScopedScriptedUi ui;
        pugi::xml_document doc;
        // The source file is read once for its IED name and item count, the baseline that every
        // generated copy must match.
        ASSERT_TRUE(LoadSclDocument(doc, source));
        sourceIed = doc.child("SCL").child("IED").attribute("name").value();
        ControlTypeMap controlTypes;
        CIEDTreeModel tree(controlTypes);
        std::string manufacturer = doc.child("SCL").child("IED").attribute("manufacturer").value();
        ASSERT_TRUE(tree.LoadSclFile(source, sourceIed, manufacturer));
        sourceItems = tree.CountItems();
        ASSERT_GT(sourceItems, 10u);
    }

    std::printf("%6s %7s | %9s %8s | %9s %8s %6s %6s | %9s %6s\n", "IEDs", "MB", "parse ms", "parse MB", "add ms",
                "add MB", "x", "MB/MB", "open ms", "x");
    for (int count : counts) {
        // Each generated file holds count copies of the source IED, one access point each.
        const std::string path = GenerateScd(source, count, dir);
        const double fileMb = static_cast<double>(ReadFileText(path).size()) / (1024.0 * 1024.0);

        const Measured parse = Measure([&] {
            pugi::xml_document doc;
            EXPECT_TRUE(doc.load_file(path.c_str()));
        });

        ScopedScriptedUi ui;
        ScopedMemoryProfile profile;
        size_t listed = 0;
        // The document, tree and view wiring are built inside the measured call, so their cost is
        // counted; ASSERT_GT there returns only from the lambda.
        const Measured add = Measure([&] {
            CMainDoc doc;
            doc.NewProject();
            CFileViewCore tree{doc};
            TreeViews views;
            views.tree = &tree;
            doc.SetViews(&views);
            doc.AddIedFile(path);
            EXPECT_EQ(doc.m_icdFiles.size(), 1u);
            const int file = tree.FindByText(path);
            ASSERT_GT(file, 0);
            listed = tree.Find(file)->children.size();
            doc.SetViews(nullptr);
        });
        EXPECT_EQ(listed, static_cast<size_t>(count)) << "one access point per IED";

        size_t items = 0;
        const Measured open = Measure([&] {
            ControlTypeMap controlTypes;
            CIEDTreeModel tree(controlTypes);
            std::string manufacturer = "libiec61850";
            // Opens the copy halfway through the file.
            EXPECT_TRUE(tree.LoadSclFile(path, GeneratedIedName(count / 2), manufacturer));
            items = tree.CountItems();
        });
        EXPECT_EQ(items, sourceItems) << "every copy is the IED of the source file";
        EXPECT_TRUE(ui->Messages().empty());

        std::printf("%6d %7.1f | %9.1f %8.1f | %9.1f %8.1f %6.2f %6.2f | %9.1f %6.2f\n", count, fileMb, parse.ms,
                    parse.peakMb, add.ms, add.peakMb, add.ms / parse.ms, add.peakMb / fileMb, open.ms,
                    open.ms / parse.ms);
        // Flushed so each row shows as soon as its size is done.
        std::fflush(stdout);
    }
}

}  // namespace
