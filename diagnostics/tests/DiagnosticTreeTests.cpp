/*
 * Tests the diagnostic reply readers and the tree model that lists a module's drivers and their
 * diagnostic codes. The free tests call the static helpers directly: end-marker derivation, the
 * text-search readers for driver and code lists, the values-reply parser, its nesting limit, and
 * column formatting. The fixture tests run CDiagnosticTreeModel against the simulator with an
 * injected clock, so refresh timing is checked by assigning `now` and calling Service rather than
 * by waiting. LoadDrivers has to run before OnSelChanged. Selecting a code sends the first values
 * request, and Service sends the later ones once the poll interval has passed.
 */
#include "CDiagnosticTreeModel.h"
#include "SimulatorFixture.h"

namespace {

using Sim = ModuleSimulator;
using Node = CTQVDiagnostics::_DIAG_NODE;

TEST(DiagnosticReplies, EndMarkerFollowsTheCode)
{
    // A bracket suffix is dropped from the marker, so "iedstatus[3]" gives "</iedstatus>". A code
    // that starts with '[' keeps its whole text. Only the all-lowercase "geteipsstatus" maps to a
    // different root name; the mixed-case spelling is not mapped.
    std::pair<const char*, const char*> cases[] = {
        {"geteipsstatus", "</getstatus>"}, {"GetEipsStatus", "</GetEipsStatus>"},
        {"iedstatus[3]", "</iedstatus>"},  {"[3]x", "</[3]x>"}, {"stats", "</stats>"},
    };
    for (auto [code, marker] : cases)
        EXPECT_EQ(CTQVDiagnostics::EndMarkerFor(code), marker) << code;
}

TEST(DiagnosticReplies, DriversAndCodesAreReadByTextSearch)
{
    CTQVDiagnostics::DriverList drivers;
    // The reader is given truncated input on purpose. The cut-off last element yields no entry,
    // and the entry whose name holds an entity reference is not listed either.
    CTQVDiagnostics::ReadRunningDrivers(
        "<runningdrivers><driver name=\"MCP\" resource=\"SYS\"/><driver name=\"A&amp;B\" resource=\"R\"/>"
        "<driver name=\"X\" resource=\"R2\"/><driver name=\"cut", drivers);
    // Each entry is stored as {resource, name}, the reverse of the attribute order in the reply.
    EXPECT_EQ(drivers, (CTQVDiagnostics::DriverList{{"SYS", "MCP"}, {"R2", "X"}}));
    drivers.clear();
    CTQVDiagnostics::ReadRunningDrivers("<runningdrivers/>", drivers);
    EXPECT_TRUE(drivers.empty());

    std::vector<CTQVDiagnostics::_DIAG_CODE> codes;
    // A code containing '=' is dropped. Bracket suffixes stay in the code. Descriptions keep their
    // entity references undecoded.
    CTQVDiagnostics::ReadDiagIndex("<getindex><diagcode code=\"a[2]\" description=\"A &amp; B\"/>"
                                   "<diagcode code=\"b=1\" description=\"bad\"/>"
                                   "<diagcode code=\"c\" description=\"C\"/></getindex>", codes);
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0].code, "a[2]");
    EXPECT_EQ(codes[0].description, "A &amp; B");
    EXPECT_EQ(codes[1].code, "c");
}

TEST(DiagnosticReplies, ValuesReplyBecomesNodes)
{
    std::vector<Node> nodes;
    // The root element itself becomes no node. A DV without an id or without a value is skipped,
    // as are comments and whitespace. The label prefers description over id, and desc is not used
    // when description is present. The value prefers vdescription, then vdesc, then value. A
    // non-DV element becomes a group node labelled by its desc.
    ASSERT_TRUE(CTQVDiagnostics::ParseDiagnosticsReply(
        "<r>\n  <DV id=\"a\" value=\"1\"/>\n  <DV id=\"b\" desc=\"B\" description=\"Bee\" value=\"2\" vdesc=\"two\"/>"
        "<DV id=\"c\" value=\"3\" vdesc=\"x\" vdescription=\"three\"/><DV value=\"no id\"/>"
        "<grp desc=\"Group\"><DV id=\"d\" value=\"4\"/><DV id=\"noValue\"/><!-- note --></grp></r>",
        nodes));
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0].label, "a");
    EXPECT_EQ(nodes[0].valueText, "1");
    EXPECT_EQ(nodes[1].label, "Bee");
    EXPECT_EQ(nodes[1].valueText, "two");
    EXPECT_EQ(nodes[2].valueText, "three");
    EXPECT_EQ(nodes[3].label, "Group");
    ASSERT_EQ(nodes[3].children.size(), 1u);
    EXPECT_EQ(nodes[3].children[0].label, "d");

    // A reply that opens with a declaration or a comment reports success but produces no nodes.
    for (const char* empty : {"<?xml version=\"1.0\"?><r><DV id=\"a\" value=\"1\"/></r>",
                              "<!-- c --><r><DV id=\"a\" value=\"1\"/></r>"}) {
        nodes.clear();
        EXPECT_TRUE(CTQVDiagnostics::ParseDiagnosticsReply(empty, nodes)) << empty;
        EXPECT_TRUE(nodes.empty());
    }
    // Truncated or empty input is a failure.
    EXPECT_FALSE(CTQVDiagnostics::ParseDiagnosticsReply("<r><DV", nodes));
    EXPECT_FALSE(CTQVDiagnostics::ParseDiagnosticsReply("", nodes));
}

// A values reply whose root holds `levels` nested groups, a value at the bottom.
std::string NestedReply(size_t levels, const std::string& root = "stats")
{
    // For example, NestedReply(2) yields "<stats><g><g><DV id="v" value="1"/></g></g></stats>".
    std::string xml = "<" + root + ">";
    for (size_t i = 0; i < levels; ++i)
        xml += "<g>";
    xml += "<DV id=\"v\" value=\"1\"/>";
    for (size_t i = 0; i < levels; ++i)
        xml += "</g>";
    return xml + "</" + root + ">";
}

TEST(DiagnosticReplies, RepliesNestedBeyondTheLimitAreUnreadable)
{
    const size_t limit = CTQVDiagnostics::kMaxNodeDepth;
    struct Case {
        size_t groups;
        bool readable;
    };
    // With limit-1 groups the deepest DV sits exactly at the limit and is read. One more group
    // makes the whole reply unreadable.
    for (Case c : {Case{limit - 1, true}, Case{limit, false}, Case{100000, false}}) {
        SCOPED_TRACE(c.groups);
        // The sentinel node shows that parsing appends to the vector, and that a failed parse adds
        // nothing to it.
        std::vector<Node> nodes{Node{"kept", "kept", "", "", {}}};
        ASSERT_EQ(CTQVDiagnostics::ParseDiagnosticsReply(NestedReply(c.groups), nodes), c.readable);
        if (!c.readable) {
            EXPECT_EQ(nodes.size(), 1u) << "nothing of an unreadable reply is kept";
            continue;
        }
        // Every level was read: groups down to the limit, the value at the limit.
        ASSERT_EQ(nodes.size(), 2u);
        size_t levels = 0;
        const Node* node = &nodes[1];
        for (; !node->children.empty(); node = &node->children[0])
            ++levels;
        EXPECT_EQ(levels + 1, limit);
        EXPECT_EQ(node->label, "v");
        std::string text;
        CDiagnosticTreeModel::FormatNode(0, text, nodes[1]);
        // FormatNode indents one tab per depth. The value node at depth limit-1 gets limit-1 tabs
        // and padding after its short label, so "v " follows the tabs.
        EXPECT_NE(text.find(std::string(limit - 1, '\t') + "v "), std::string::npos);
    }
}

TEST(DiagnosticReplies, NodesAreFormattedInColumns)
{
    Node frames{"f", "Frames", "12", "12", {}};
    Node errors{"e", "Errors", "0", "0", {}};
    Node port{"Port 1", "Port 1", "Port 1", "Port 1", {errors}};
    std::string text;
    CDiagnosticTreeModel::FormatNode(0, text, frames);
    CDiagnosticTreeModel::FormatNode(0, text, port);
    // A leaf label is padded to 40 columns ("Frames" plus 34 spaces), then " : ", the value and
    // CRLF. A node with children writes a blank line, then its unpadded label with " : " and no
    // value, then its children one tab deeper, then another blank line.
    EXPECT_EQ(text, "Frames" + std::string(34, ' ') + " : 12\r\n" + "\r\nPort 1 : \r\n" + "\tErrors" +
                        std::string(34, ' ') + " : 0\r\n" + "\r\n");
    std::string longLabel(45, 'L');
    text.clear();
    // A label longer than the column gets no padding at all.
    CDiagnosticTreeModel::FormatNode(0, text, Node{"x", longLabel, "v", "v", {}});
    EXPECT_EQ(text, longLabel + " : v\r\n");
}

class DiagnosticTreeTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        // The simulator echoes the requested code inside a root named by the code minus its
        // bracket suffix. The "Count" value is the simulator's count argument, which the tests
        // expect to grow by one per values request.
        sim.SetValues([](const std::string&, const std::string& code, int count) {
            std::string root = code.substr(0, code.find('['));
            return "<" + root + "><DV id=\"n\" description=\"Count\" value=\"" + std::to_string(count) +
                   "\"/><DV id=\"c\" value=\"" + code + "\"/></" + root + ">";
        });
    }
    // The item with that text among the children of parent.
    int Child(int parent, const std::string& text) const
    {
        for (int c : model.Items()[parent].children)
            if (model.Items()[c].text == text)
                return c;
        return -1;
    }
    std::vector<std::string> ChildTexts(int parent) const
    {
        std::vector<std::string> texts;
        for (int c : model.Items()[parent].children)
            texts.push_back(model.Items()[c].text);
        return texts;
    }
    std::string Values(const std::string& item, int counter, int count, const std::string& code) const
    {
        // The expected text is the header line, a blank line, then the two rows padded to 40
        // columns ("Count" plus 35 spaces, "c" plus 39).
        return item + "      [Refresh Counter: " + std::to_string(counter) + "]\r\n\r\n" + "Count" +
               std::string(35, ' ') + " : " + std::to_string(count) + "\r\n" + "c" + std::string(39, ' ') +
               " : " + code + "\r\n";
    }

    long long now = 0;
    // The model reads time only through this callback, so assigning `now` moves its clock.
    CDiagnosticTreeModel model{[this] { return now; }};
};

TEST_F(DiagnosticTreeTest, TreeListsDriversAndCodesSorted)
{
    // Item 0 is the root. Drivers are sorted under it and codes are sorted by description under
    // each driver.
    ASSERT_TRUE(model.LoadDrivers(sim.Address()));
    ASSERT_FALSE(model.Items().empty());
    EXPECT_EQ(model.Items()[0].text, "KVX38D-61850Z");
    EXPECT_EQ(ChildTexts(0), (std::vector<std::string>{"Backplane", "MMSClient", "System", "Time Synch"}));
    EXPECT_EQ(ChildTexts(Child(0, "MMSClient")), (std::vector<std::string>{"Client", "EIP Status", "IED Status"}));
    auto requests = sim.RequestTexts();
    // Five requests: one for the running drivers, then one getindex request for each of the four
    // drivers.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0], "trn=getrunningdrivers");
    EXPECT_EQ(requests[1], "trn=getdiagnostics&resource=SYSTEM&driver=MCP&diagcode=getindex");
    int ied = Child(Child(0, "MMSClient"), "IED Status");
    auto it = std::find_if(model.Records().begin(), model.Records().end(),
                           [&](const auto& r) { return r.item == ied; });
    ASSERT_NE(it, model.Records().end());
    EXPECT_EQ(it->code, "iedstatus");
    // The "[3]" suffix is stripped from the stored code and becomes the element count.
    EXPECT_EQ(it->elementCount, 3);
    EXPECT_EQ(it->driver, "MMSClient");
}

TEST_F(DiagnosticTreeTest, SelectedCodeShowsItsValuesAndRefreshesAtThePollRate)
{
    ASSERT_TRUE(model.LoadDrivers(sim.Address()));
    int client = Child(Child(0, "MMSClient"), "Client");
    model.OnSelChanged(client);
    const std::string item = "KVX38D-61850Z > MMSClient > Client";
    // Selecting fetches at once with counter 0 and the simulator's first count. The default
    // interval is 1000 ms.
    EXPECT_EQ(model.Text(), Values(item, 0, 1, "clientstats"));
    EXPECT_EQ(model.DueInMs(), 1000);
    // At 999 ms nothing is due. At 1000 the refresh runs and the counter goes to 1, then to 2 at
    // 2000.
    now = 999;
    model.Service();
    EXPECT_EQ(model.RefreshCounter(), 0);
    now = 1000;
    model.Service();
    EXPECT_EQ(model.Text(), Values(item, 1, 2, "clientstats"));
    now = 2000;
    model.Service();
    EXPECT_EQ(model.Text(), Values(item, 2, 3, "clientstats"));

    // A new poll rate applies at the next tick, which counts 1 again.
    GetSettings().SetPollRate(500);
    now = 3000;
    model.Service();
    EXPECT_EQ(model.RefreshCounter(), 1);
    EXPECT_EQ(model.IntervalInForce(), 500);
    EXPECT_EQ(model.DueInMs(), 500);
    // Out of range counts as 1000.
    GetSettings().SetPollRate(150);
    now = 3500;
    model.Service();
    EXPECT_EQ(model.IntervalInForce(), 1000);
}

TEST_F(DiagnosticTreeTest, SpinStepsTheArrayIndex)
{
    ASSERT_TRUE(model.LoadDrivers(sim.Address()));
    model.OnSelChanged(Child(Child(0, "MMSClient"), "IED Status"));
    EXPECT_TRUE(model.SpinVisible());
    // Three elements give spin positions 0 to 2, and the first request uses index [0].
    EXPECT_EQ(model.SpinMax(), 2);
    EXPECT_EQ(sim.RequestTexts().back(),
              "trn=getdiagnostics&resource=IEC61850&driver=MMSClient&diagcode=iedstatus[0]");
    model.SetSpinPos(2);
    // RefreshSelected fetches with the new index but does not advance the refresh counter, unlike
    // a timed Service tick.
    model.RefreshSelected();
    EXPECT_EQ(sim.RequestTexts().back(),
              "trn=getdiagnostics&resource=IEC61850&driver=MMSClient&diagcode=iedstatus[2]");
    EXPECT_EQ(model.RefreshCounter(), 0);
    EXPECT_NE(model.Text().find("iedstatus[2]"), std::string::npos);

    // Root and driver items show nothing and stop the refresh.
    model.OnSelChanged(Child(0, "MMSClient"));
    EXPECT_EQ(model.Text(), "");
    EXPECT_EQ(model.DueInMs(), -1);
    EXPECT_FALSE(model.SpinVisible());
}

TEST_F(DiagnosticTreeTest, BracketSuffixesGiveElementCounts)
{
    // "b[]" and the unclosed "c[7" both give count 0 with the name cut at '['. "[5]" gives an
    // empty code with count 5. A driver named MCP is listed as "System", even when it has no
    // codes.
    sim.SetDrivers({{"R", "D", {{"a[12]", "A"}, {"b[]", "B"}, {"c[7", "C"}, {"[5]", "E"}, {"one[1]", "F"}, {"bare", "G"}}},
                    {"R2", "MCP", {}}, {"R3", "MCP", {{"x", "X"}}}});
    ASSERT_TRUE(model.LoadDrivers(sim.Address()));
    std::vector<std::pair<std::string, int>> got;
    for (const auto& r : model.Records())
        got.emplace_back(r.code, r.elementCount);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                       {"a", 12}, {"b", 0}, {"c", 0}, {"", 5}, {"one", 1}, {"bare", 0}, {"x", 0}}));
    EXPECT_EQ(ChildTexts(0), (std::vector<std::string>{"D", "System", "System"}));

    int d = Child(0, "D");
    // With one element the spin stays hidden, yet the request still carries "[0]" because the code
    // had a suffix. "bare" is sent without one.
    model.OnSelChanged(Child(d, "F"));
    EXPECT_FALSE(model.SpinVisible());
    EXPECT_EQ(sim.RequestTexts().back(), "trn=getdiagnostics&resource=R&driver=D&diagcode=one[0]");
    model.OnSelChanged(Child(d, "G"));
    EXPECT_EQ(sim.RequestTexts().back(), "trn=getdiagnostics&resource=R&driver=D&diagcode=bare");
}

TEST_F(DiagnosticTreeTest, NoDriversGiveOnlyTheRoot)
{
    sim.SetDrivers({});
    ASSERT_TRUE(model.LoadDrivers(sim.Address()));
    ASSERT_EQ(model.Items().size(), 1u);
    EXPECT_TRUE(model.Items()[0].children.empty());
}

TEST_F(DiagnosticTreeTest, ValuesAfterADeclarationShowNothing)
{
    // A reply with a declaration parses to no nodes, so only the header shows. The refresh keeps
    // running here, unlike with a broken reply.
    sim.SetValues([](const std::string&, const std::string&, int) {
        return "<?xml version=\"1.0\"?><clientstats><DV id=\"a\" value=\"1\"/></clientstats>";
    });
    ASSERT_TRUE(model.LoadDrivers(sim.Address()));
    model.OnSelChanged(Child(Child(0, "MMSClient"), "Client"));
    EXPECT_EQ(model.Text(), "KVX38D-61850Z > MMSClient > Client      [Refresh Counter: 0]\r\n\r\n");
    EXPECT_EQ(model.DueInMs(), 1000);
}

TEST_F(DiagnosticTreeTest, BrokenReplyEmptiesTheTextAndHaltsTheRefresh)
{
    ASSERT_TRUE(model.LoadDrivers(sim.Address()));
    model.OnSelChanged(Child(Child(0, "MMSClient"), "Client"));
    // A parse failure empties the text and stops the timer, yet the counter has still advanced. It
    // neither asks for a disconnect nor shows a message.
    sim.SetReply("getdiagnostics", {Sim::Piece("<clientstats><DV"), Sim::CloseNow()[0]});
    now = 1000;
    model.Service();
    EXPECT_EQ(model.Text(), "");
    EXPECT_EQ(model.DueInMs(), -1);
    EXPECT_EQ(model.RefreshCounter(), 1);
    EXPECT_EQ(disconnectRequests, 0);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(DiagnosticTreeTest, DeeplyNestedReplyIsAFailedRefresh)
{
    // A reply nested past kMaxNodeDepth is handled exactly like a broken reply.
    sim.SetValues([](const std::string&, const std::string& code, int) { return NestedReply(100000, code); });
    ASSERT_TRUE(model.LoadDrivers(sim.Address()));
    model.OnSelChanged(Child(Child(0, "MMSClient"), "Client"));
    EXPECT_EQ(model.Text(), "");
    EXPECT_EQ(model.DueInMs(), -1);
    EXPECT_EQ(disconnectRequests, 0);
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(DiagnosticTreeTest, UnreachableModuleDuringRefreshDisconnects)
{
    ASSERT_TRUE(model.LoadDrivers(sim.Address()));
    model.OnSelChanged(Child(Child(0, "MMSClient"), "Client"));
    // A refused connection shows one message, requests a disconnect, empties the text and stops
    // the refresh.
    ASSERT_TRUE(sim.SetRefusing(true));
    now = 1000;
    model.Service();
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Error: Connection failed.\n"});
    EXPECT_EQ(disconnectRequests, 1);
    EXPECT_EQ(model.Text(), "");
    EXPECT_EQ(model.DueInMs(), -1);
    // The next refresh finds the failure and asks again, without another request.
    model.RefreshSelected();
    EXPECT_EQ(disconnectRequests, 2);
    EXPECT_EQ(ui->Messages().size(), 1u);

    // Clear drops every item and the text.
    model.Clear();
    EXPECT_TRUE(model.Items().empty());
    EXPECT_EQ(model.Text(), "");
}

TEST_F(DiagnosticTreeTest, FailedLoadLeavesTheTreeEmpty)
{
    ASSERT_TRUE(sim.SetRefusing(true));
    // A failed load shows the connection error and builds no tree, not even the root.
    EXPECT_FALSE(model.LoadDrivers(sim.Address()));
    EXPECT_TRUE(model.Items().empty());
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Error: Connection failed.\n"});
}

} // namespace
