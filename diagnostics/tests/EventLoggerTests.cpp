/*
 * Tests the event logger tab model: reading the module's event-log reply, the reversed list view,
 * sorting by column header, CSV export, and the refresh and save commands run against the
 * simulator. ReadReply fills Rows in reply order, and the list shows those rows reversed.
 * SortByColumn reorders Rows and ShowRows rebuilds the list from them, while SaveLog writes Rows
 * and ignores the list. ReadEventLogReply is also tested on its own, because it returns nested
 * records of which only the top level becomes rows. ScopedScriptedUi captures message boxes, file
 * dialogs and the wait cursor, so each test can check what the user would have seen.
 */
#include "CEventLoggerTabModel.h"
#include "FileFaults.h"
#include "SimulatorFixture.h"

#include <chrono>
#include <filesystem>

namespace {

using Sim = ModuleSimulator;
using Model = CEventLoggerTabModel;

// The single message shown for any reply that cannot be read.
const char* const kUnreadable = "Error: The module's event log could not be read.";

Sim::Event Ev(const std::string& resource, const std::string& source, const std::string& level,
              const std::string& message, const std::string& date = "12/14/2026 08:00:00")
{
    // Resource comes first as Ev's parameter to keep test calls short. Every event gets the same
    // message id, and the date defaults to one fixed timestamp.
    return {date, level, source, resource, "7", message};
}

// Projects one string member out of each row through a pointer-to-member, keeping row order.
std::vector<std::string> Column(const std::vector<EventRow>& rows, std::string EventRow::*field)
{
    std::vector<std::string> out;
    for (const EventRow& row : rows)
        out.push_back(row.*field);
    return out;
}

using Texts = std::vector<std::string>;

// Rows E1, E2, E3 with messages "E1".."E3".
Model ThreeEvents()
{
    Model model;
    // EXPECT is used here because ASSERT cannot return from a function that returns a value.
    EXPECT_TRUE(model.ReadReply(Sim::EventLogReply(
        {Ev("1", "MCP", "INFO", "E1"), Ev("2", "SNTP", "WARNING", "E2"), Ev("3", "MCP", "ERROR", "E3")})));
    return model;
}

TEST(EventLogReply, RowsInReplyOrderListReversed)
{
    ScopedScriptedUi ui;
    Model model;
    ASSERT_TRUE(model.ReadReply(Sim::EventLogReply({Ev("10", "MCP", "INFO", "E1", "12/14/2026 08:00:01"),
                                                    Ev("9", "SNTP", "WARNING", "E2"),
                                                    Ev("100", "MMSClient", "ERROR", "E3")})));
    // Rows keep reply order and the list shows them reversed, so the last event in the reply is on
    // top.
    EXPECT_EQ(Column(model.Rows(), &EventRow::message), (Texts{"E1", "E2", "E3"}));
    EXPECT_EQ(Column(model.List(), &EventRow::message), (Texts{"E3", "E2", "E1"}));
    const EventRow& first = model.Rows().front();
    EXPECT_EQ(first.resourceID, "10");
    EXPECT_EQ(first.dateTime, "12/14/2026 08:00:01");
    EXPECT_EQ(first.eventLevel, "INFO");
    EXPECT_EQ(first.source, "MCP");
    // The list's columns: ResourceID, Date and Time, Driver, EventLevel, Message.
    Texts cells;
    for (int c = 0; c < Model::kColumnCount; ++c)
        cells.push_back(Model::CellText(model.List().back(), c));
    EXPECT_EQ(cells, (Texts{"10", "12/14/2026 08:00:01", "MCP", "INFO", "E1"}));
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(EventLogReply, ElementsThatCannotBeReadAreSkipped)
{
    ScopedScriptedUi ui;
    Model model;
    const std::string attrs = R"(dateTime="d" eventLevel="INFO" sourceID="MCP" resourceID="1" )";
    // The element without a messageID, the stray text and the comment are skipped. The read still
    // succeeds and shows no message.
    ASSERT_TRUE(model.ReadReply("<?xml version=\"1.0\"?>\n<eventLog>\n"
                                "<messageData " + attrs + R"(messageID="1" message="before"/>)"
                                "<messageData " + attrs + R"(message="no id"/>)"
                                "text<!-- a comment -->"
                                "<messageData " + attrs + R"(messageID="3" message="after"/>)"
                                "</eventLog>"));
    EXPECT_EQ(Column(model.Rows(), &EventRow::message), (Texts{"before", "after"}));
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(EventLogReply, OtherElementsKeepTheirChildRecords)
{
    const std::string attrs =
        R"(dateTime="d" eventLevel="INFO" sourceID="MCP" resourceID="1" messageID="2" )";
    std::vector<EventRecord> records;
    // Elements other than messageData keep child records that carry every attribute. A messageData
    // keeps none, and the child "x" missing attributes is dropped.
    ASSERT_TRUE(ReadEventLogReply("<?xml version=\"1.0\"?><log><group " + attrs + R"(message="g">)"
                                  "<messageData " + attrs + R"(message="a"><messageData )" + attrs +
                                  R"(message="hidden"/></messageData>)"
                                  "<sub " + attrs + R"(message="b"><x )" + attrs +
                                  R"(message="c"/><x message="incomplete"/></sub>)"
                                  "</group></log>",
                                  records));
    ASSERT_EQ(records.size(), 1u);
    const EventRecord& group = records[0];
    EXPECT_EQ(group.message, "g");
    ASSERT_EQ(group.children.size(), 2u);
    EXPECT_EQ(group.children[0].message, "a");
    EXPECT_TRUE(group.children[0].children.empty());   // a "messageData" keeps no children
    ASSERT_EQ(group.children[1].children.size(), 1u);
    EXPECT_EQ(group.children[1].children[0].message, "c");

    // Child records are not shown.
    ScopedScriptedUi ui;
    Model model;
    // FillRows makes rows only from top-level records.
    model.FillRows(records);
    EXPECT_EQ(Column(model.Rows(), &EventRow::message), (Texts{"g"}));
}

TEST(EventLogReply, DeepNestingIsCutAndDoesNotExhaustTheStack)
{
    const std::string attrs =
        R"(dateTime="d" eventLevel="e" sourceID="s" resourceID="r" messageID="m" message="x")";
    std::string xml = "<?xml version=\"1.0\"?><eventLog>";
    const int levels = 100000;
    for (int i = 0; i < levels; ++i)
        xml += "<g " + attrs + ">";
    for (int i = 0; i < levels; ++i)
        xml += "</g>";
    std::vector<EventRecord> records;
    // Reading still succeeds; records below 64 child levels are dropped.
    ASSERT_TRUE(ReadEventLogReply(xml + "</eventLog>", records));
    ASSERT_EQ(records.size(), 1u);
    int depth = 0;
    for (const EventRecord* r = &records[0]; !r->children.empty(); r = &r->children[0])
        ++depth;
    EXPECT_EQ(depth, 64);
}

TEST(EventLogReply, UnreadableRepliesChangeNothingAndAreReported)
{
    const std::string doctype = "<?xml version=\"1.0\"?><!DOCTYPE eventLog [<!ENTITY x \"y\">]>"
                                "<eventLog></eventLog>";
    // The cases are: no declaration, a truncated element, a declaration alone, and a DOCTYPE with
    // an entity. Each one fails the same way.
    for (const std::string& reply : {
             std::string("<eventLog><messageData dateTime=\"d\" eventLevel=\"e\" sourceID=\"s\" "
                         "resourceID=\"r\" messageID=\"m\" message=\"no declaration\"/></eventLog>"),
             std::string("<?xml version=\"1.0\"?><eventLog><messageData"),
             std::string("<?xml version=\"1.0\"?>"),
             doctype,
         }) {
        ScopedScriptedUi ui;
        Model model = ThreeEvents();
        // Clearing the list first shows that a failed read leaves Rows as they were and does not
        // refill the list.
        model.ClearList();
        EXPECT_FALSE(model.ReadReply(reply)) << reply;
        EXPECT_EQ(Column(model.Rows(), &EventRow::message), (Texts{"E1", "E2", "E3"})) << reply;
        EXPECT_TRUE(model.List().empty()) << reply;
        EXPECT_EQ(ui->Messages(), Texts{kUnreadable}) << reply;
        EXPECT_EQ(ui->Records()[0].caption, "Dravken KVX38D-61850Z Diagnostics Tool");
    }
}

TEST(EventLogReply, EmptyLogEmptiesRowsAndList)
{
    for (const char* reply : {"<?xml version=\"1.0\"?><eventLog></eventLog>", "<?xml version=\"1.0\"?>\n<eventLog/>"}) {
        ScopedScriptedUi ui;
        Model model = ThreeEvents();
        // An empty log, written either way, succeeds and clears both Rows and the list.
        EXPECT_TRUE(model.ReadReply(reply));
        EXPECT_TRUE(model.Rows().empty());
        EXPECT_TRUE(model.List().empty());
    }
}

TEST(EventLogReply, BytesAreReadAsUtf8WhateverTheDeclarationSays)
{
    struct Case {
        std::string declaration;
        std::string message;    // bytes as sent
        std::string expected;   // UTF-8
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "50 \xC2\xB5s", "50 \xC2\xB5s"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "50 \xB5s \x80", "50 \xC2\xB5s \xE2\x82\xAC"},
        {"<?xml version=\"1.0\"?>", "plain", "plain"},
    };
    for (const Case& c : cases) {
        std::vector<EventRecord> records;
        ASSERT_TRUE(ReadEventLogReply(c.declaration + "<eventLog><messageData dateTime=\"d\" eventLevel=\"e\" "
                                      "sourceID=\"s\" resourceID=\"r\" messageID=\"m\" message=\"" + c.message +
                                      "\"/></eventLog>", records)) << c.declaration;
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].message, c.expected) << c.declaration;
    }
}

// Keys are compared byte-wise as text, so resource IDs sort "10", "100", "9". The sort is stable.
// An empty header matches no column and keeps the reply order.
TEST(EventLogSort, ByHeaderTextStableAndByteWise)
{
    struct Case {
        const char* header;
        std::string EventRow::*field;
        std::vector<Sim::Event> events;
        Texts rows;   // the sorted field, rows in order
        Texts list;   // the same field, list top to bottom
    } cases[] = {
        {"ResourceID", &EventRow::resourceID,
         {Ev("10", "A", "I", "m"), Ev("9", "A", "I", "m"), Ev("100", "A", "I", "m")},
         {"10", "100", "9"}, {"9", "100", "10"}},
        {"Driver", &EventRow::source,
         {Ev("1", "IEC61850Z", "I", "m"), Ev("1", "SNTP", "I", "m"), Ev("1", "MCP", "I", "m")},
         {"IEC61850Z", "MCP", "SNTP"}, {"SNTP", "MCP", "IEC61850Z"}},
        // Upper case sorts before lower case; bytes above 0x7F after ASCII.
        {"Message", &EventRow::message,
         {Ev("1", "A", "I", "b"), Ev("1", "A", "I", "\xC3\xA4"), Ev("1", "A", "I", "B"), Ev("1", "A", "I", "a")},
         {"B", "a", "b", "\xC3\xA4"}, {"\xC3\xA4", "b", "a", "B"}},
        // Equal keys keep their order: the resource IDs tell them apart.
        {"EventLevel", &EventRow::resourceID,
         {Ev("1", "A", "WARNING", "m"), Ev("2", "A", "INFO", "m"), Ev("3", "A", "WARNING", "m"),
          Ev("4", "A", "INFO", "m")},
         {"2", "4", "1", "3"}, {"3", "1", "4", "2"}},
        {"Date and Time", &EventRow::dateTime,
         {Ev("1", "A", "I", "m", "3"), Ev("1", "A", "I", "m", "1"), Ev("1", "A", "I", "m", "2")},
         {"3", "1", "2"}, {"2", "1", "3"}},
        {"", &EventRow::source,
         {Ev("1", "B", "I", "m"), Ev("1", "A", "I", "m")}, {"B", "A"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        ScopedScriptedUi ui;
        Model model;
        ASSERT_TRUE(model.ReadReply(Sim::EventLogReply(c.events)));
        // A second click on the same header does not reverse the order.
        for (int click = 0; click < 2; ++click) {   // a second click gives the same order
            model.SortByColumn(c.header);
            model.ShowRows();
            EXPECT_EQ(Column(model.Rows(), c.field), c.rows) << c.header;
            EXPECT_EQ(Column(model.List(), c.field), c.list) << c.header;
        }
    }
}

TEST(EventLogSort, HeaderClickAfterClearListShowsTheRowsAgain)
{
    ScopedScriptedUi ui;
    Model model = ThreeEvents();
    model.ClearList();
    EXPECT_TRUE(model.List().empty());
    EXPECT_EQ(model.Rows().size(), 3u);
    // Column 2 sorts by driver. The stable sort gives rows MCP/E1, MCP/E3, SNTP/E2, and the
    // reversed list is E2, E3, E1. The list is rebuilt even though it had been cleared.
    model.OnColumnClick(2);   // "Driver"
    EXPECT_EQ(Column(model.List(), &EventRow::source), (Texts{"SNTP", "MCP", "MCP"}));
    EXPECT_EQ(Column(model.List(), &EventRow::message), (Texts{"E2", "E3", "E1"}));
    // A column index with no header leaves the order unchanged.
    model.OnColumnClick(7);   // no such column: order kept
    EXPECT_EQ(Column(model.List(), &EventRow::message), (Texts{"E2", "E3", "E1"}));
}

// Parses a CSV file with Python's csv module; each record as its fields joined by '|', one per line.
std::string ReadCsv(const std::string& path)
{
    std::string out;
    // The count printed before each record lets the check catch extra or missing fields. A failing
    // run returns a text that no expectation matches.
    int rc = RunTool({"python3", "-c",
                      "import csv,sys\n"
                      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                      "    for r in csv.reader(f): sys.stdout.write(str(len(r)) + ':' + '|'.join(r) + '\\n')\n",
                      path},
                     &out);
    return rc == 0 ? out : "python3 failed";
}

TEST(EventLogCsv, PlainLogIsWrittenAsItIs)
{
    ScopedScriptedUi ui;
    TempDir dir;
    Model model = ThreeEvents();
    // After the sort the rows are E1, E3, E2, and the file follows that order with CRLF line ends
    // under a fixed header.
    model.SortByColumn("Driver");   // the file follows the rows, not the list
    ASSERT_TRUE(model.SaveLog(dir / "EventLogs.csv"));
    EXPECT_EQ(ReadFileText(dir / "EventLogs.csv"),
              "RESOURCE ID,DATE AND TIME,DRIVER,EVENT LEVEL,MESSAGE\r\n"
              "1,12/14/2026 08:00:00,MCP,INFO,E1\r\n"
              "3,12/14/2026 08:00:00,MCP,ERROR,E3\r\n"
              "2,12/14/2026 08:00:00,SNTP,WARNING,E2\r\n");
    EXPECT_TRUE(ui->Messages().empty());

    Model empty;
    // A model with no rows still writes the header line.
    ASSERT_TRUE(empty.SaveLog(dir / "empty.csv"));
    EXPECT_EQ(ReadFileText(dir / "empty.csv"), "RESOURCE ID,DATE AND TIME,DRIVER,EVENT LEVEL,MESSAGE\r\n");
}

TEST(EventLogCsv, FieldsCannotAddFieldsLinesOrFormulas)
{
    // The quoting check needs an independent CSV reader, so the test is skipped when python3 is
    // absent.
    if (!HaveTool("python3")) {
        ORVANTA_SKIP() << "python3 is not installed";
    }
    ScopedScriptedUi ui;
    TempDir dir;
    const Texts messages = {"a, b", "say \"hi\"", "two\r\nlines", "=1+2", "+SUM(A1)", "-3", "@cmd", "ok"};
    std::vector<Sim::Event> events;
    for (const std::string& m : messages)
        events.push_back(Ev("1", "MCP,X", "INFO", m));
    Model model;
    ASSERT_TRUE(model.ReadReply(Sim::EventLogReply(events)));
    ASSERT_TRUE(model.SaveLog(dir / "log.csv"));

    std::string expected = "5:RESOURCE ID|DATE AND TIME|DRIVER|EVENT LEVEL|MESSAGE\n";
    // Fields starting with '=', '+', '-' or '@' gain a leading apostrophe. Commas, quotes and line
    // breaks are quoted, so each record still parses as exactly five fields.
    const Texts shown = {"a, b", "say \"hi\"", "two\r\nlines", "'=1+2", "'+SUM(A1)", "'-3", "'@cmd", "ok"};
    for (const std::string& m : shown)
        expected += "5:1|12/14/2026 08:00:00|MCP,X|INFO|" + m + "\n";
    EXPECT_EQ(ReadCsv(dir / "log.csv"), expected);
    std::string bytes = ReadFileText(dir / "log.csv");
    // The raw bytes show embedded quotes doubled and the apostrophe-prefixed field itself quoted.
    EXPECT_NE(bytes.find("\"say \"\"hi\"\"\""), std::string::npos);
    EXPECT_NE(bytes.find(",\"'=1+2\"\r\n"), std::string::npos);
}

TEST(EventLogCsv, TargetThatCannotBeWrittenKeepsTheOldFile)
{
    ScopedScriptedUi ui;
    TempDir dir;
    Model model = ThreeEvents();
    const std::string plainFile = dir.Write("plain", "not a folder");
    const std::string folder = dir / "folder.csv";
    std::filesystem::create_directory(folder);
    const std::string existing = dir.Write("old.csv", "old content");
    // Neither a path below a plain file nor an existing folder can be written. Each failure names
    // the target in its message and leaves what was there untouched.
    for (const std::string& target : {plainFile + "/EventLogs.csv", folder}) {
        ui->Clear();
        EXPECT_FALSE(model.SaveLog(target));
        EXPECT_EQ(ui->Messages(), Texts{"Error: The event log could not be saved to '" + target + "'."});
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(ReadFileText(plainFile), "not a folder");

    // A write that fails half-way leaves the existing file as it was, and no stray file beside it.
    auto previous = SetFileStepHook([](FileStep step) { return step == FileStep::Write; });
    EXPECT_FALSE(model.SaveLog(existing));
    SetFileStepHook(previous);
    EXPECT_EQ(ReadFileText(existing), "old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

class EventLoggerTest : public SimulatorTest {
protected:
    void Connect()
    {
        // Clearing the simulator log leaves only the model's own requests for the tests to check.
        GetModuleConnection().SetAddress(sim.Address());
        ASSERT_TRUE(GetModuleConnection().TestConnection());
        sim.ClearLog();
    }
    Model model;
};

TEST_F(EventLoggerTest, NotConnectedRefreshAndLogAreRefused)
{
    // Without a connection both commands show their refusal messages and send no request.
    model.OnRefresh();
    model.OnSaveLog();
    EXPECT_EQ(ui->Messages(), (Texts{"Event Logs can not be refreshed. Please Connect to Module first.",
                                     "No Logs to save. Please Connect to Module first."}));
    for (const auto& record : ui->Records())
        EXPECT_EQ(record.caption, "Dravken KVX38D-61850Z Diagnostics Tool");
    EXPECT_TRUE(sim.RequestTexts().empty());
}

TEST_F(EventLoggerTest, RefreshFetchesTheModulesLog)
{
    sim.SetEvents(Sim::SampleEvents(30));
    Connect();
    model.OnRefresh();
    // One request per refresh. The list's top row is the last sample event, and the wait cursor is
    // shown once and fully released.
    EXPECT_EQ(sim.RequestTexts(), Texts{"trn=geteventlogcache"});
    ASSERT_EQ(model.Rows().size(), 30u);
    EXPECT_EQ(model.List().front().dateTime, Sim::SampleEvents(30).back().dateTime);
    EXPECT_TRUE(ui->Messages().empty());
    EXPECT_EQ(ui->WaitCursorCount(), 1);
    EXPECT_EQ(ui->WaitCursorDepth(), 0);
}

TEST_F(EventLoggerTest, LogAsksForTheFileAndSavesTheRows)
{
    TempDir dir;
    sim.SetEvents({Ev("1", "MCP", "INFO", "E1"), Ev("2", "SNTP", "INFO", "E2")});
    Connect();
    ASSERT_TRUE(model.Refresh());
    // Cancelling the dialog writes nothing. Its one record holds the save settings checked below.
    ui->QueueFileCancel();
    model.OnSaveLog();
    ASSERT_EQ(ui->Records().size(), 1u);
    const FileDialogRequest& request = ui->Records()[0].file;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.initialName, "EventLogs.csv");
    EXPECT_EQ(request.filter, "Event Log files (*.csv)|*.csv||");
    EXPECT_EQ(request.defaultExtension, "csv");
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    ui->QueueFile(dir / "EventLogs.csv");
    model.OnSaveLog();
    EXPECT_EQ(ReadFileText(dir / "EventLogs.csv"),
              "RESOURCE ID,DATE AND TIME,DRIVER,EVENT LEVEL,MESSAGE\r\n"
              "1,12/14/2026 08:00:00,MCP,INFO,E1\r\n2,12/14/2026 08:00:00,SNTP,INFO,E2\r\n");
    EXPECT_TRUE(ui->Messages().empty());
}

TEST_F(EventLoggerTest, FailedTransactionKeepsRowsAndList)
{
    sim.SetEvents({Ev("1", "MCP", "INFO", "E1")});
    Connect();
    ASSERT_TRUE(model.Refresh());
    // A connection the simulator closes makes Refresh fail quietly, keeping the rows and list.
    sim.SetReply("geteventlogcache", Sim::CloseNow());
    EXPECT_FALSE(model.Refresh());
    EXPECT_EQ(model.Rows().size(), 1u);
    EXPECT_EQ(model.List().size(), 1u);
    EXPECT_TRUE(ui->Messages().empty());

    // A module that cannot be reached any more: the transport reports it and asks for the disconnect.
    ASSERT_TRUE(sim.SetRefusing(true));
    EXPECT_FALSE(model.Refresh());
    EXPECT_EQ(ui->Messages(), Texts{"Error: Connection failed.\n"});
    EXPECT_EQ(disconnectRequests, 1);
    EXPECT_EQ(model.List().size(), 1u);
}

TEST_F(EventLoggerTest, EmptyElementLogWaitsOutTheTransportThenEmpties)
{
    sim.SetEvents({Ev("1", "MCP", "INFO", "E1")});
    Connect();
    ASSERT_TRUE(model.Refresh());
    sim.SetReply("geteventlogcache", Sim::Text("<?xml version=\"1.0\"?>\n<eventLog/>\n"));
    // With this reply the transport waits until the 400 ms per-request limit runs out, as the
    // elapsed time of at least 350 ms and TimedOut show. The text received is still accepted, and
    // it empties the rows and list.
    SetPerRequestLimitMs(400);
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(model.Refresh());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
    EXPECT_EQ(LastPerRequestEnd(), PerRequestEnd::TimedOut);
    EXPECT_TRUE(model.Rows().empty());
    EXPECT_TRUE(model.List().empty());
}

} // namespace
