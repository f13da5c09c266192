// Tag definitions of generated projects up to the connection limits (55 high-priority and 170
// normal-priority connections), against the module configuration writer of the same export.
// Prints the table; asserts the connections only.
#include "AopTagDefinitionsFixture.h"
#include "BenchmarkMeasure.h"

#include <cstdio>

namespace {

class AopTagDefinitionsBenchmark : public AopTagDefinitionsFixture {
protected:
    // Subscribed REAL values for highPriority input images (124 to an image) and polled REAL
    // values for normal connections (125 to a connection).
    void Generate(int highPriority, int normal)
    {
        ASSERT_TRUE(Db().RunTransaction("generate", [&] {
            for (int i = 0; i < highPriority * 124 - 60; ++i) {
                const std::string tag = "IED1$LD0$MMXU" + std::to_string(i / 100) + "$MX$G" + std::to_string(i) + "$mag$f";
                AddTag(tag, tag, "FLOAT32", "", 3);
                AddGoose(tag);
            }
            for (int i = 0; i < normal * 125 - 50; ++i) {
                const std::string tag = "IED1$LD0$MMXU" + std::to_string(i / 100) + "$MX$P" + std::to_string(i) + "$mag$f";
                AddTag(tag, tag, "FLOAT32", "", 3, 1);
            }
            return true;
        }));
    }
};

TEST_F(AopTagDefinitionsBenchmark, ConnectionLimitsWriteTheirTagDefinitions)
{
    std::printf("%10s %8s | %12s %9s | %14s %6s\n", "high prio", "normal", "tag defs ms", "peak MB",
                "baseline cfg ms", "ratio");
    const auto sizes = BenchmarkSizes({std::pair{5, 15}, std::pair{20, 60}, std::pair{55, 170}}, 2);
    for (const auto& [highPriority, normal] : sizes) {
        Exec("DELETE FROM TAGs");
        Exec("DELETE FROM GOOSE");
        Generate(highPriority, normal);
        const Measured cfg = Measure([&] { ExportConfiguration(); });
        const Measured definitions = Measure([&] {
            EXPECT_TRUE(CAopTagDefinitionsWriter(doc, config, l5x).WriteAopTagDefinitions(dir / "Plant.cfg"));
        });
        std::printf("%10d %8d | %12.1f %9.1f | %14.1f %6.2f\n", highPriority, normal, definitions.ms,
                    definitions.peakMb, cfg.ms, definitions.ms / cfg.ms);

        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_file((dir / "Plant.xml").c_str()));
        const std::size_t all = xml.select_nodes("//CIPConnection").size();
        EXPECT_EQ(xml.select_nodes("//CIPConnection[@RPI='4']").size(), static_cast<std::size_t>(highPriority));
        EXPECT_EQ(xml.select_nodes("//CIPConnection[@RPI='250']").size(), static_cast<std::size_t>(normal));
        EXPECT_EQ(all, static_cast<std::size_t>(config.ConnectionCount));
        if (highPriority == 55) {
            EXPECT_EQ(all, 225u);
        }
    }
}

}  // namespace
