// The event log at module sizes: a "geteventlogcache" reply read into rows and shown, then sorted
// by each sorting header, beside a plain parse of the same reply. The Event Logger's budget is
// 100 ms for 10,000 events (about 1.5 MB). A table, not a timed assertion.
#include "BenchmarkMeasure.h"
#include "CEventLoggerTabModel.h"
#include "ModuleSimulator.h"
#include "TestSupport.h"

#include <pugixml.hpp>

#include <cstdio>

namespace {

// Times under the sanitizers say nothing: there the largest size is left out.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kSizes[] = {1000, 10000};
#else
constexpr size_t kSizes[] = {1000, 10000, 40000};
#endif

TEST(EventLogBenchmark, ReadShowAndSortGrowLinearly)
{
    ScopedScriptedUi ui;
    std::printf("\n%8s %8s %12s %12s %12s %10s %8s\n", "events", "MB", "parse ms", "read+show ms",
                "sort+show ms", "peak MB", "ratio");
    for (size_t events : kSizes) {
        const std::string reply = ModuleSimulator::EventLogReply(ModuleSimulator::SampleEvents(events));
        Measured plain = Measure([&] {
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_buffer(reply.data(), reply.size()));
        });
        CEventLoggerTabModel model;
        Measured read = Measure([&] { ASSERT_TRUE(model.ReadReply(reply)); });
        ASSERT_EQ(model.Rows().size(), events);
        ASSERT_EQ(model.List().front().dateTime, model.Rows().back().dateTime);
        Measured sort = Measure([&] {
            for (const char* header : {"ResourceID", "Driver", "EventLevel", "Message"}) {
                model.SortByColumn(header);
                model.ShowRows();
            }
        });
        for (size_t i = 1; i < model.Rows().size(); ++i)
            ASSERT_LE(model.Rows()[i - 1].message, model.Rows()[i].message);
        std::printf("%8zu %8.2f %12.2f %12.2f %12.2f %10.1f %8.1f\n", events,
                    static_cast<double>(reply.size()) / (1 << 20), plain.ms, read.ms, sort.ms / 4,
                    read.peakMb, read.ms / plain.ms);
    }
    EXPECT_TRUE(ui->Messages().empty());
}

} // namespace
