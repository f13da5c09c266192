// The value poll at Data Monitor sizes: one poll of 1000 rows against the module simulator (every
// batch with its connection test) beside the 200 ms poll period, and one 1000-value reply applied
// to a 5000-row model; and the selection of a Data Monitor view of 190 tags up to its first poll.
// A table, not a timed assertion.
#include "AppFolder.h"
#include "BenchmarkMeasure.h"
#include "CDataMonitorModel.h"
#include "CDiagnosticTcpClient.h"
#include "CTagDatabase.h"
#include "TagViewTable.h"
#include "SimulatorFixture.h"

#include <cstdio>

namespace {

class TagPollBenchmark : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        GetDiagnosticTcpClient().SetHost(sim.Address());
    }
    void TearDown() override
    {
        GetDiagnosticTcpClient().Close();
        SimulatorTest::TearDown();
    }
};

std::string NameOf(int i)
{
    return "IED" + std::to_string(i % 40) + "$LD0$GGIO" + std::to_string(i) + "$ST$Ind1$stVal";
}

TEST_F(TagPollBenchmark, PollOf1000RowsAndReplyInto5000Rows)
{
    CTagDatabase* db = GetTagDatabase();
    CTagGrid grid;
    std::vector<ConfiguredTag> view;
    for (int i = 0; i < 5000; ++i)
        view.push_back({"", NameOf(i), i % 2 ? "INT" : "UDINT"});
    db->LoadTagView(&grid, view);
    for (int i = 0; i < 1000; ++i)
        sim.SetTagValue(NameOf(i), std::to_string(i * 7));

    sim.ClearLog();
    db->PollValues(1, 1000);
    size_t requests = sim.RequestTexts().size();
    Measured poll = Measure([&] { db->PollValues(1, 1000); });
    for (int row : {1, 500, 1000})
        ASSERT_EQ(grid.TagAt(row)->RawValue(), std::to_string((row - 1) * 7));
    ASSERT_EQ(grid.TagAt(1001)->RawValue(), "");

    std::string xml = "<tagsdata>";
    for (int i = 4000; i < 5000; ++i)
        xml += "<tag name=\"" + NameOf(i) + "\" value=\"" + std::to_string(i) + "\"/>";
    xml += "</tagsdata>";
    pugi::xml_document reply;
    ASSERT_TRUE(reply.load_string(xml.c_str()));
    Measured apply = Measure([&] { db->ApplyValues(reply); });
    ASSERT_EQ(grid.TagAt(5000)->RawValue(), "4999");
    ASSERT_EQ(grid.TagAt(4001)->ValueText(), "4000");

    std::printf("\n%-44s %10s %10s\n", "step", "ms", "requests");
    std::printf("%-44s %10.2f %10zu\n", "PollValues, 1000 rows (poll period 200 ms)", poll.ms, requests);
    std::printf("%-44s %10.2f %10s\n", "apply 1000 values to 5000 rows", apply.ms, "-");
}

// A grid 600 pixels high with rows of 20 (31 rows a screen); its editor stores the view.
class TallGrid : public IDataMonitorView {
public:
    Geometry GridGeometry() override { return {1, 600, 20}; }
    bool RunEditor(bool, const std::string&, const std::string&) override
    {
        GetTagViewTable()["Feeders"] = view;
        return true;
    }
    std::vector<ConfiguredTag> view;
};

TEST_F(TagPollBenchmark, SelectingAViewOf190TagsUpToItsFirstPoll)
{
    GetModuleConnection().SetAddress(sim.Address());
    ASSERT_TRUE(GetModuleConnection().TestConnection());
    std::vector<ConfiguredTag> view;
    for (int i = 0; i < 190; ++i) {
        view.push_back({"IED" + std::to_string(i % 40), NameOf(i), i % 2 ? "INT" : "REAL"});
        sim.SetTagValue(NameOf(i), std::to_string(i));
    }
    CTagGrid grid;
    TallGrid screen;
    screen.view = view;
    CDataMonitorModel page(grid, screen);
    page.OnAddTagView();

    Measured select = Measure([&] {
        page.OnSelChanged(0);
        page.OnSelChanged(1);
        page.PollVisibleRows();
    });
    ASSERT_EQ(grid.RowCount(), 191);
    ASSERT_EQ(grid.TagAt(63)->RawValue(), "62");
    ASSERT_EQ(grid.TagAt(64)->RawValue(), "");
    ASSERT_EQ(page.FailureCount(), 0);
    GetTagViewTable().clear();

    std::printf("\n%-52s %10s %10s\n", "step", "ms", "target ms");
    std::printf("%-52s %10.2f %10d\n", "select a view of 190 tags, fill, first poll (63 rows)", select.ms, 200);
}

} // namespace
