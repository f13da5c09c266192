/*
 * Tests CDiagnosticTcpClient against the module simulator. Covered are request texts, reuse and
 * reopening of connections, framed download and upload of the configuration, when a split XML
 * reply counts as complete or is refused, time-outs and quitting, plus LoadXmlText. The fixture
 * points the client at the simulator and at a temporary application folder, where a download is
 * written as current-<address>.xml. Each test scripts the simulator's replies as pieces and
 * pauses, then checks the return code, LastOutcome, ReplyText and the simulator's logs of requests
 * and connections.
 */
#include "AppFolder.h"
#include "CDiagnosticTcpClient.h"
#include "ProgramQuitting.h"
#include "SimulatorFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <thread>

namespace {

using Sim = ModuleSimulator;
using Outcome = CDiagnosticTcpClient::Outcome;
// Only keeps a broken test from hanging; never asserted as a duration.
constexpr int kNoHangMs = 20000;

// Appends letters a to z by position until the header plus closing tag make exactly size bytes, so
// Pattern(5000) is 5000 bytes and frame sizes can be computed.
std::string Pattern(size_t size)
{
    std::string xml = "<?xml version=\"1.0\"?>\n<DeviceConfig>\n";
    const std::string close = "</DeviceConfig>\n";
    while (xml.size() + close.size() < size)
        xml += static_cast<char>('a' + xml.size() % 26);
    return xml + close;
}

class DiagnosticClientTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        SetAppFolder(folder.Path());
        client.SetHost(sim.Address());
    }
    void TearDown() override
    {
        client.Close();
        SetAppFolder("");
        SimulatorTest::TearDown();
    }
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
            names.push_back(e.path().filename().string());
        return names;
    }
    std::string ConfigFile() const { return folder / ("current-" + sim.Address() + ".xml"); }

    TempDir folder;
    CDiagnosticTcpClient client;
};

TEST_F(DiagnosticClientTest, OneConnectionServesSeveralRequests)
{
    sim.SetTagValue("IED1.Status", "7");
    EXPECT_TRUE(client.TestConnection(nullptr));
    XmlDocPtr doc;
    // The argument string is appended verbatim after count=2, as the logged request text shows.
    ASSERT_EQ(client.GetTagsValue(2, "&tag=IED1.Status&tag=B", doc), 0);
    ASSERT_TRUE(doc);
    pugi::xml_node tags = doc->child("tagsdata");
    EXPECT_STREQ(tags.first_child().attribute("value").value(), "7");
    XmlDocPtr second;
    ASSERT_EQ(client.GetTagValue("B", second), 0);
    EXPECT_EQ(client.SetTagValue("B", "1"), 0);
    // All four requests went over a single connection.
    EXPECT_EQ(sim.Connections(), 1);
    EXPECT_EQ(sim.RequestTexts(),
              (std::vector<std::string>{"trn=testconnection", "trn=gettagsvalue&count=2&tag=IED1.Status&tag=B",
                                        "trn=gettagvalue&tag=B", "trn=settagvalue&tag=B&value=1"}));
    // A request to another host opens a new connection.
    std::string other = "127.0.0.1";
    client.TestConnection(&other);
    EXPECT_EQ(client.Host(), other);
}

TEST_F(DiagnosticClientTest, DownloadInFramesWithTheHeaderSplitGivesTheExactFile)
{
    std::string xml = Pattern(5000);
    std::string bytes = Sim::ConfigFrames(xml, 4096, false);
    // An 8-byte start frame, then data frames of 4096 and 904 payload bytes, each with an 8-byte
    // header.
    ASSERT_EQ(bytes.size(), 8u + (8 + 4096) + (8 + 904));
    // Split inside the start frame's header, inside the second data frame's header and in the
    // middle of a payload.
    size_t cuts[] = {3, 8 + 8 + 4096 + 5, bytes.size() - 100};
    Sim::Reply reply;
    size_t from = 0;
    for (size_t cut : cuts) {
        reply.push_back(Sim::Piece(bytes.substr(from, cut - from)));
        reply.push_back(Sim::Pause(60));
        from = cut;
    }
    reply.push_back(Sim::Piece(bytes.substr(from)));
    sim.SetReply("readconfig", reply);

    XmlDocPtr doc;
    ASSERT_EQ(client.ReadConfig(doc), 0);
    ASSERT_TRUE(doc);
    EXPECT_STREQ(doc->document_element().name(), "DeviceConfig");
    EXPECT_EQ(ReadFileText(ConfigFile()), xml);
    // Only the final file is left in the folder.
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"current-" + sim.Address() + ".xml"});
    EXPECT_EQ(sim.RequestTexts(), std::vector<std::string>{"trn=readconfig&configfile=current.xml"});
}

TEST_F(DiagnosticClientTest, DownloadEndingWithAnEmptyFrame)
{
    std::string xml = Pattern(9000);
    // The last flag makes the download end with an empty frame.
    sim.SetConfiguration(xml, 4096, true);
    XmlDocPtr doc;
    ASSERT_EQ(client.ReadConfig(doc), 0);
    EXPECT_EQ(ReadFileText(ConfigFile()), xml);
    // The same connection downloads again and replaces the file.
    sim.SetConfiguration(Pattern(300), 100, false);
    ASSERT_EQ(client.ReadConfig(doc), 0);
    EXPECT_EQ(ReadFileText(ConfigFile()), Pattern(300));
    // The second download reuses the connection and overwrites the file.
    EXPECT_EQ(sim.Connections(), 1);
}

TEST_F(DiagnosticClientTest, FramesWithImpossibleLengthsFailCleanly)
{
    for (int total : {5, 5000}) {
        SCOPED_TRACE(total);
        std::string previous = "<old/>";
        // Removed each round so that an empty folder proves this round wrote nothing.
        std::filesystem::remove(ConfigFile());
        std::string bytes = Sim::Frame(1, 0, "") + Sim::Frame(2, 0, std::string(64, 'x')) +
                            Sim::Frame(2, 1, std::string(4200, 'y'), total);
        sim.SetReply("readconfig", Sim::Text(bytes));
        XmlDocPtr doc;
        // -1000 is the client's failure code throughout these tests.
        EXPECT_EQ(client.ReadConfig(doc), -1000);
        // Refused as soon as the frame arrived, not left to the time-out.
        EXPECT_EQ(client.LastOutcome(), Outcome::Failed);
        EXPECT_FALSE(doc);
        EXPECT_FALSE(client.IsConnected());
        EXPECT_TRUE(FolderEntries().empty());
    }
}

TEST_F(DiagnosticClientTest, ConfigurationThatDoesNotParseIsAFailure)
{
    sim.SetConfiguration("not xml at all", 4096, false);
    XmlDocPtr doc;
    EXPECT_EQ(client.ReadConfig(doc), -1000);
    EXPECT_FALSE(doc);
    // The downloaded bytes are written to the file before parsing, so they stay on disk even
    // though the call fails.
    EXPECT_EQ(ReadFileText(ConfigFile()), "not xml at all");
}

TEST_F(DiagnosticClientTest, LateReplyNeverAnswersTheNextRequest)
{
    client.SetTimeOutMs(100);
    sim.SetReply("gettagvalue", {Sim::Pause(1000), Sim::Piece("<late/>")});
    XmlDocPtr doc;
    // The reply arrives after 1000 ms, well after the 100 ms time-out.
    EXPECT_EQ(client.GetTagValue("A", doc), -1000);
    EXPECT_EQ(client.LastOutcome(), Outcome::TimedOut);
    // Waits until the simulator has sent the late reply, so it is already on its way when the next
    // request goes out.
    ASSERT_TRUE(sim.WaitForReplies(1, kNoHangMs));
    EXPECT_TRUE(client.TestConnection(nullptr));
    EXPECT_EQ(client.ReplyText(), "<?xml version=\"1.0\"?><testconnection status=\"ok\"/>");
    // The time-out closed the first connection, so the late bytes never reach the testconnection
    // request, which gets an exact reply on a second connection.
    EXPECT_EQ(sim.Connections(), 2);
}

TEST_F(DiagnosticClientTest, StaleBytesAreDrainedAndSplitRepliesCompleteWhenWhole)
{
    // STALE comes 150 ms after the root's end tag; the reply is complete at the end tag and the
    // extra bytes must not start the next reply.
    sim.SetReply("gettagsvalue", {Sim::Piece("<tagsdata><tag name=\"a\" "), Sim::Pause(80),
                                  Sim::Piece("value=\"1\"/>"), Sim::Pause(80),
                                  Sim::Piece("</tagsdata>"), Sim::Pause(150), Sim::Piece("STALE")});
    XmlDocPtr doc;
    ASSERT_EQ(client.GetTagsValue(1, "&tag=a", doc), 0);
    EXPECT_EQ(client.ReplyText(), "<tagsdata><tag name=\"a\" value=\"1\"/></tagsdata>");
    ASSERT_TRUE(sim.WaitForReplies(1, kNoHangMs));
    EXPECT_TRUE(client.TestConnection(nullptr));
    EXPECT_EQ(client.ReplyText(), "<?xml version=\"1.0\"?><testconnection status=\"ok\"/>");
    // The stale bytes were drained without dropping the connection.
    EXPECT_EQ(sim.Connections(), 1);
}

TEST_F(DiagnosticClientTest, ReplyThatNeverCompletesEndsAtTheCapWithoutAParse)
{
    // Long enough for the cap to end the reply also on a busy machine.
    client.SetTextDeadlineMs(120000);
    sim.SetReply("gettagsvalue", Sim::EndlessTags(CDiagnosticTcpClient::kTextCap));
    XmlDocPtr doc;
    EXPECT_EQ(client.GetTagsValue(1, "&tag=a", doc), -1000);
    EXPECT_EQ(client.LastOutcome(), Outcome::Failed);
    EXPECT_FALSE(doc);
    EXPECT_GT(client.ReplyText().size(), CDiagnosticTcpClient::kTextCap);
    // Reading stops in the first message that goes past the cap, so at most one message's worth
    // goes beyond it; nothing is parsed and the connection is dropped.
    EXPECT_LE(client.ReplyText().size(), CDiagnosticTcpClient::kTextCap + CDiagMsg::kMaxTotal);
    EXPECT_EQ(client.ParseTries(), 0);
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(DiagnosticClientTest, ReplyCutAtAwkwardPlacesCompletesOnItsLastPieceWithOneParse)
{
    // Cuts inside a comment, a processing instruction, a reference in an attribute value, a
    // character of three bytes, a CDATA section and the root's end tag; each piece arrives on its
    // own.
    const std::vector<std::string> pieces = {
        "<?xml version=\"1.0\"?><!-- </tags", "data> --><?note </tagsd", "ata>?><tagsdata><tag name=\"a\" value=\"1>2 &l",
        "t;/tagsdata>\"/><tag name=\"b\" value=\"\xE2\x82", "\xAC\"/><![CDATA[</tagsdata>", "]]></tagsd", "ata>\r\n"};
    Sim::Reply reply;
    for (const std::string& piece : pieces) {
        reply.push_back(Sim::Piece(piece));
        reply.push_back(Sim::Pause(40));
    }
    sim.SetReply("gettagsvalue", reply);
    client.SetTimeOutMs(kNoHangMs);
    XmlDocPtr doc;
    ASSERT_EQ(client.GetTagsValue(2, "&tag=a&tag=b", doc), 0);
    ASSERT_TRUE(doc);
    pugi::xml_node tags = doc->child("tagsdata");
    // The &lt; reference split across pieces decodes to <, so this value is 1>2 </tagsdata>.
    EXPECT_STREQ(tags.find_child_by_attribute("name", "a").attribute("value").value(), "1>2 </tagsdata>");
    EXPECT_STREQ(tags.find_child_by_attribute("name", "b").attribute("value").value(), "\xE2\x82\xAC");
    // End-tag lookalikes inside comments, instructions, attribute values and CDATA do not complete
    // the reply early; only the real end tag does, followed by a single parse.
    EXPECT_EQ(client.ParseTries(), 1);
    std::string whole;
    for (const std::string& piece : pieces)
        whole += piece;
    // Everything after the root, including the trailing CRLF, is kept in the reply text.
    EXPECT_EQ(client.ReplyText(), whole);
}

TEST_F(DiagnosticClientTest, BadReplyEndsTheWaitAtOnceAndTheNextRequestConnectsAgain)
{
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<g>";
    const struct {
        const char* what;
        std::vector<std::string> pieces;
    } cases[] = {
        {"end tag of another element", {"<tagsdata><tag name=\"a\">", "</tagsdata>"}},
        {"junk after the root", {"<tagsdata><tag name=\"a\" value=\"1\"/>", "</tagsdata>junk"}},
        {"DOCTYPE", {"<!DOCTYPE tagsdata [<!ENTITY e \"x\">]>", "<tagsdata>&e;"}},
        {"nested too deep", {"<tagsdata>", deep}},
        {"one endless tag", {"<tagsdata a=\"" + std::string(XmlReplyGate::kMaxMarkup, 'x'), std::string(8192, 'x')}},
    };
    // Only a refusal ends the wait before the test gives up.
    client.SetTimeOutMs(kNoHangMs);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sim::Reply reply;
        std::string whole;
        for (const std::string& piece : c.pieces) {
            reply.push_back(Sim::Piece(piece));
            reply.push_back(Sim::Pause(40));
            whole += piece;
        }
        sim.SetReply("gettagsvalue", reply);
        XmlDocPtr doc;
        EXPECT_EQ(client.GetTagsValue(1, "&tag=a", doc), -1000);
        EXPECT_EQ(client.LastOutcome(), Outcome::Failed);
        EXPECT_FALSE(doc);
        EXPECT_EQ(client.ParseTries(), 0);
        // A refusal can come before all pieces are read, so the kept text only has to be a prefix
        // of what was sent.
        EXPECT_EQ(client.ReplyText(), whole.substr(0, client.ReplyText().size()));
        EXPECT_FALSE(client.IsConnected());
        EXPECT_TRUE(client.TestConnection(nullptr));
    }
    // Each case's failed request uses the open connection and then drops it, and each
    // TestConnection opens a new one: 1 + 5 = 6 connections.
    EXPECT_EQ(sim.Connections(), static_cast<int>(std::size(cases)) + 1);
}

TEST_F(DiagnosticClientTest, RunningDriversCompleteWhenTheSplitEndTagHasArrived)
{
    sim.SetReply("getrunningdrivers",
                 {Sim::Piece("<runningdrivers><driver name=\"MCP\" resource=\"SYS\"/></runningdr"), Sim::Pause(80),
                  Sim::Piece("ivers>")});
    XmlDocPtr doc;
    ASSERT_EQ(client.GetRunningDrivers(doc), 0);
    ASSERT_TRUE(doc);
    EXPECT_STREQ(doc->document_element().first_child().attribute("name").value(), "MCP");
    EXPECT_EQ(client.ParseTries(), 1);

    // A whole document without that end tag is no list of drivers.
    client.SetTimeOutMs(kNoHangMs);
    sim.SetReply("getrunningdrivers", Sim::Text("<drivers><driver name=\"MCP\"/></drivers>"));
    // A well-formed document with another root is refused once it is complete.
    EXPECT_EQ(client.GetRunningDrivers(doc), -1000);
    EXPECT_EQ(client.LastOutcome(), Outcome::Failed);
}

TEST_F(DiagnosticClientTest, PeerClosingAfterEachReplyIsReconnected)
{
    sim.SetCloseAfterReply(true);
    for (int i = 0; i < 3; ++i) {
        XmlDocPtr doc;
        EXPECT_EQ(client.GetTagsValue(1, "&tag=a", doc), 0) << i;
        // Waiting for each reply makes sure the peer's close has happened before the next request,
        // which must reconnect: 3 requests plus the test make 4 connections.
        ASSERT_TRUE(sim.WaitForReplies(i + 1, kNoHangMs));
    }
    EXPECT_TRUE(client.TestConnection(nullptr));
    EXPECT_EQ(sim.Connections(), 4);
}

TEST_F(DiagnosticClientTest, ListenerThatNeverAcceptsFailsAfterTheTimeOut)
{
    client.SetTimeOutMs(150);
    sim.SetAccepting(false);
    EXPECT_FALSE(client.TestConnection(nullptr));
    EXPECT_EQ(client.LastOutcome(), Outcome::TimedOut);
    // The connection was never accepted, so no connection or request is logged.
    EXPECT_EQ(sim.Connections(), 0);
    EXPECT_TRUE(sim.RequestTexts().empty());
}

TEST_F(DiagnosticClientTest, TimeOutIsTheSettingsOneUnlessSet)
{
    GetSettings().SetTimeOut(7);
    // The setting is in seconds; 7 and 1 are used as given, while 31 gives 5000.
    EXPECT_EQ(client.TimeOutMs(), 7000);
    GetSettings().SetTimeOut(31);
    EXPECT_EQ(client.TimeOutMs(), 5000);
    client.SetTimeOutMs(150);
    EXPECT_EQ(client.TimeOutMs(), 150);
    // 0 turns the client's own time-out off, so the setting applies again.
    client.SetTimeOutMs(0);
    GetSettings().SetTimeOut(1);
    EXPECT_EQ(client.TimeOutMs(), 1000);
}

TEST_F(DiagnosticClientTest, RefusedConnectionFailsAtOnce)
{
    ASSERT_TRUE(sim.SetRefusing(true));
    XmlDocPtr doc;
    EXPECT_EQ(client.GetRunningDrivers(doc), -1000);
    // A refused connect fails at once with ConnectFailed; Shutdown also reports failure.
    EXPECT_EQ(client.LastOutcome(), Outcome::ConnectFailed);
    EXPECT_EQ(client.Shutdown(), -1000);
}

TEST_F(DiagnosticClientTest, QuittingEndsTheWait)
{
    sim.SetReply("geteventlogcache", Sim::Silence());
    // Far longer than the test waits: only quitting can end the wait.
    client.SetTimeOutMs(kNoHangMs);
    // Raises the global quitting flag only after the simulator has logged the request, so the
    // client is already waiting.
    std::thread quitter([this] {
        sim.WaitForRequests(1, kNoHangMs);
        SetProgramQuitting(true);
    });
    XmlDocPtr doc;
    EXPECT_EQ(client.GetEventLogCache(doc), -1000);
    EXPECT_EQ(client.LastOutcome(), Outcome::Quit);
    quitter.join();
    // The flag is global and would end the waits of later tests.
    SetProgramQuitting(false);
}

TEST_F(DiagnosticClientTest, UploadSendsTheFileInFramesAndShowsARefusal)
{
    std::string content = Pattern(5000);
    std::string path = folder.Write("upload.xml", content);
    // The CRC is sent as four uppercase hex digits, so 0x00ff becomes 00FF.
    EXPECT_EQ(client.SaveConfig(0x1A2B, path), 0);
    EXPECT_EQ(sim.Uploaded(), content);
    EXPECT_EQ(sim.RequestTexts().at(0), "trn=saveconfig&configfile=current.xml&CRC16=1A2B");

    sim.RefuseUpload("Configuration rejected");
    EXPECT_EQ(client.SaveConfig(0x00ff, path), -1000);
    // The module's refusal text is shown to the user as a message and the call returns -1000.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>{"Configuration rejected"});
    EXPECT_EQ(sim.RequestTexts().at(1), "trn=saveconfig&configfile=current.xml&CRC16=00FF");
}

TEST_F(DiagnosticClientTest, ShutdownWaitsForNothing)
{
    // Shutdown returns without waiting for a reply; the test waits for the simulator to log the
    // request instead.
    EXPECT_EQ(client.Shutdown(), 0);
    ASSERT_TRUE(sim.WaitForRequests(1, 2000));
    EXPECT_EQ(sim.RequestTexts(), std::vector<std::string>{"trn=shutdown"});
}

TEST(LoadXml, KeepsWhitespaceAndRefusesWhatIsNotADocument)
{
    XmlDocPtr doc;
    ASSERT_TRUE(LoadXmlText("<?xml version=\"1.0\"?>\n<a>\n  <b/>\n</a>", doc));
    // The declaration and whitespace-only text nodes are kept in the parsed document.
    EXPECT_EQ(doc->first_child().type(), pugi::node_declaration);
    EXPECT_EQ(doc->child("a").first_child().type(), pugi::node_pcdata);
    for (const char* bad : {"", "<a>", "text", "<?xml version=\"1.0\"?>",
                            "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"}) {
        XmlDocPtr kept = std::make_unique<pugi::xml_document>();
        EXPECT_FALSE(LoadXmlText(bad, kept)) << bad;
        // A refused load leaves the caller's existing document in place.
        EXPECT_TRUE(kept);
    }
}

} // namespace
