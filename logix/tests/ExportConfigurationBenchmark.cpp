// Export Configuration of generated projects of 40 configured IEDs up to the connection limits
// (55 high-priority and 170 normal-priority connections): the whole command with its five files,
// against the compression of the same ".cfg" alone, the floor of the command; the module
// configuration writer alone for reference. Prints the table; asserts the files only.
#include "AopTagDefinitionsFixture.h"
#include "BenchmarkMeasure.h"
#include "CBridgeButnCore.h"
#include "CompressFileLzma.h"
#include "LogixExportWriters.h"
#include "TestSupport.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Fixture that rebuilds the TAGs and GOOSE tables for each benchmark size, so every size is
// exported from a database holding only the generated rows.
class ExportConfigurationBenchmark : public AopTagDefinitionsFixture {
protected:
    // The generated rows are spread over IED1 to IED40 in contiguous blocks by the expression i *
    // 40 / count + 1.
    static constexpr int kIeds = 40;

    // REAL values of the 40 IEDs, in blocks of one IED, twenty to a data object: subscribed by GOOSE
    // for the high-priority images (124 to an image), polled for the normal connections (125 to one).
    void Generate(int highPriority, int normal)
    {
        // Both tables are emptied first, so rows from the previous size never add to the next one.
        Exec("DELETE FROM TAGs");
        Exec("DELETE FROM GOOSE");
        // Each high-priority image holds 124 values, and 60 fewer than a full set still needs the
        // same number of images, with the last one partly filled. For example, 55 gives 6820 - 60
        // = 6760 values: 54 full images and a 55th holding 64.
        const int subscribed = highPriority * 124 - 60;
        // Normal connections hold 125 values each. For example, 170 gives 21250 - 50 = 21200: 169
        // full connections and a 170th holding 75.
        const int polled = normal * 125 - 50;
        // Row i goes to IED number i * 40 / count + 1. With 6760 rows each IED gets 169, so row
        // 169 is the first of IED2. Every 20 rows open a new data object ('G' || i / 20), and
        // every 400 rows a new MMXU index. The last column is 0 here and 1 in the polled insert
        // below.
        Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
             "INSERT INTO TAGs (IEDName, tagName, MMSPath, dataType, DOType, isParent, isCmdTag) "
             "SELECT 'IED' || (i * ?2 / ?1 + 1), 'IED' || (i * ?2 / ?1 + 1) || '$LD0$MMXU' || (i / 400) || '$MX$G' || (i / 20) "
             "|| '$v' || (i % 20) || '$f', 'IED' || (i * ?2 / ?1 + 1) || 'LD0/MMXU' || (i / 400) || '$MX$G' || (i / 20) "
             "|| '$v' || (i % 20) || '$f', "
             "'FLOAT32', '', 3, 0 FROM n",
             {int64_t(subscribed), int64_t(kIeds)});
        // This runs before the polled rows are inserted, so only the subscribed rows get GOOSE
        // entries.
        Exec("INSERT INTO GOOSE (IEDname, tagName, rptid, datasetref, gcref, appid, mcmacadd, confrev) "
             "SELECT IEDName, tagName, 'g1', 'ds_g1', 'gc_g1', '0021', '01-0C-CD-01-00-21', '1' FROM TAGs");
        Exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
             "INSERT INTO TAGs (IEDName, tagName, MMSPath, dataType, DOType, isParent, isCmdTag) "
             "SELECT 'IED' || (i * ?2 / ?1 + 1), 'IED' || (i * ?2 / ?1 + 1) || '$LD0$MMXU' || (i / 400) || '$MX$P' || (i / 20) "
             "|| '$v' || (i % 20) || '$f', 'IED' || (i * ?2 / ?1 + 1) || 'LD0/MMXU' || (i / 400) || '$MX$P' || (i / 20) "
             "|| '$v' || (i % 20) || '$f', "
             "'FLOAT32', '', 3, 1 FROM n",
             {int64_t(polled), int64_t(kIeds)});
    }
};

TEST_F(ExportConfigurationBenchmark, ProjectsUpToTheLimitsExportTheirFiveFiles)
{
    // The later assertions validate the XML files with xmllint, so without it the benchmark is
    // skipped rather than failed.
    if (!HaveTool("xmllint"))
        ORVANTA_SKIP() << "xmllint is not installed";
    ScopedNoModuleExtension noExtension;
    AddConfiguredIeds(kIeds);
    AddPublished("DS1", "INT", 2, 1);
    const std::string out = dir / "out";
    fs::create_directory(out);
    // Built once for all sizes, with no module-address provider.
    CBridgeButnCore core(doc, LogixExportWriters(), nullptr);

    std::printf("%10s %8s %8s | %10s %10s %9s | %13s %9s %6s | %8s %14s\n", "high prio", "normal", "rows",
                "files MB", "export ms", "peak MB", "LZMA alone ms", "peak MB", "ratio", "cfg MB", "cfg writer ms");
    // Up to three (high priority, normal) sizes, ending at the limits 55 and 170.
    const auto sizes = BenchmarkSizes({std::pair{5, 15}, std::pair{20, 60}, std::pair{55, 170}}, 2);
    for (const auto& [highPriority, normal] : sizes) {
        db.reset();
        doc.SetProjectPath(dir / "P.prj");
        Generate(highPriority, normal);
        // The row count shown in the table. For 55 and 170 it is 6760 + 21200 = 27960.
        const int rows = highPriority * 124 - 60 + normal * 125 - 50;
        db.reset();

        // The module configuration writer timed alone, for the last column.
        const Measured cfg = Measure([&] { ExportConfiguration(); });
        // The answers are queued in the order the dialogs open: Save As to P.prj first, then the
        // ".cfg" dialog. ui->Clear() first keeps only this run's messages.
        const Measured run = Measure([&] {
            ui->Clear();
            ui->QueueFile(dir / "P.prj");
            ui->QueueFile(out + "/Plant.cfg");
            core.OnExportConfiguration();
        });
        // rfind with position 0 is a prefix test: exactly one message, starting with the success
        // text.
        EXPECT_TRUE(ui->Messages().size() == 1 && ui->Messages()[0].rfind("Three files were written", 0) == 0)
            << testing::PrintToString(ui->Messages());

        double bytes = 0;
        // All five files must exist, and their sizes are summed for the "files MB" column.
        for (const char* name : {"Plant.cfg", "Plant.xml", "Plant.L5X", "Plant.cid", "current.tlz"}) {
            ASSERT_TRUE(fs::exists(out + "/" + name)) << name;
            bytes += static_cast<double>(fs::file_size(out + "/" + name));
        }
        // The compression step alone, on the same ".cfg".
        const Measured tlz = Measure([&] { CompressFileLzma(out + "/Plant.cfg", dir / "alone.tlz"); });
        // The ratio is run.ms / tlz.ms, the whole command's time over the compression's alone.
        std::printf("%10d %8d %8d | %10.1f %10.1f %9.1f | %13.1f %9.1f %6.2f | %8.1f %14.1f\n", highPriority, normal,
                    rows, bytes / 1048576.0, run.ms, run.peakMb, tlz.ms, tlz.peakMb, run.ms / tlz.ms,
                    static_cast<double>(fs::file_size(out + "/Plant.cfg")) / 1048576.0, cfg.ms);
        // The stream fed during the write must match, byte for byte, the compression of the
        // finished file. When cmp is missing, the whole contents are compared instead.
        if (HaveTool("cmp"))
            EXPECT_EQ(RunTool({"cmp", dir / "alone.tlz", out + "/current.tlz"}), 0) << "fed while written";
        else
            EXPECT_TRUE(ReadFileText(dir / "alone.tlz") == ReadFileText(out + "/current.tlz"));

        for (const char* name : {"Plant.cfg", "Plant.xml", "Plant.L5X"})
            EXPECT_EQ(RunTool({"xmllint", "--noout", "--huge", out + "/" + name}), 0) << name;
        std::string decompressed;
        if (HaveTool("xz")) {
            // "--format=lzma" makes xz read the header-prefixed LZMA stream. The decompressed
            // bytes must equal the ".cfg".
            ASSERT_EQ(RunTool({"xz", "--format=lzma", "-dc", out + "/current.tlz"}, &decompressed), 0);
            EXPECT_TRUE(decompressed == ReadFileText(out + "/Plant.cfg"));
        }
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_file((out + "/Plant.xml").c_str()));
        // There is one RPI 4 connection per high-priority image and one RPI 250 connection per
        // normal connection, so the counts must equal the generated sizes.
        EXPECT_EQ(xml.select_nodes("//CIPConnection[@RPI='4']").size(), static_cast<std::size_t>(highPriority));
        EXPECT_EQ(xml.select_nodes("//CIPConnection[@RPI='250']").size(), static_cast<std::size_t>(normal));
    }
}

}  // namespace
