// Gaugewick against large and hostile module replies: each table sets the program's work beside a
// plain baseline measured in the same run. Tables, not timed assertions.
#include "AppFolder.h"
#include "CDiagnosticTcpClient.h"
#include "CDiagnosticTreeModel.h"
#include "SimulatorFixture.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Sim = ModuleSimulator;

// Times under the sanitizers say nothing: one round there checks the results only.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kRounds = 1;
#else
// BestOf keeps the fastest of these rounds, so one slow round caused by the machine does not enter
// the table.
constexpr int kRounds = 5;
#endif

// A double in milliseconds keeps fractions of a millisecond, which the tables print to two places.
double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The minimum of a few runs of work, in ms.
template <class Work>
double BestOf(int runs, Work work)
{
    // Starts high so the first run always sets it; with runs of 0 the result is 1e30.
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, MsSince(start));
    }
    return best;
}

// Peak resident memory since the last reset, in MB (0 where the kernel does not tell).
void ResetPeakMemory()
{
    // On Linux, writing 5 to clear_refs resets the peak resident size (VmHWM) to the current size.
    // Where the file cannot be written, the stream fails silently and the peak stays unreset.
    std::ofstream("/proc/self/clear_refs") << "5";
}
double StatusMb(const std::string& key)
{
    // Status lines read like "VmHWM:   204800 kB". stod skips the blanks and stops at " kB", and
    // dividing the kB by 1024 gives 200 MB. A key that is not found gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0;
}
double PeakMemoryMb()
{
    return StatusMb("VmHWM:");
}
double ResidentMemoryMb()
{
    return StatusMb("VmRSS:");
}

class ModuleBenchmark : public SimulatorTest {
protected:
    // The simulator fixture starts first and the app folder is pointed at the fresh temporary
    // folder; TearDown undoes these in reverse order.
    void SetUp() override
    {
        SimulatorTest::SetUp();
        SetAppFolder(folder.Path());
    }
    void TearDown() override
    {
        SetAppFolder("");
        SimulatorTest::TearDown();
    }

    TempDir folder;
};

// A values reply whose root holds `levels` nested groups.
std::string NestedReply(size_t levels, const std::string& root)
{
    // For levels 2 and root "r" this gives "<r><g><g></g></g></r>", so the reply is 7 bytes per
    // level plus the root tags.
    std::string xml = "<" + root + ">";
    for (size_t i = 0; i < levels; ++i)
        xml += "<g>";
    for (size_t i = 0; i < levels; ++i)
        xml += "</g>";
    return xml + "</" + root + ">";
}

TEST_F(ModuleBenchmark, DeeplyNestedValuesReplies)
{
    std::printf("%8s %9s %9s %9s %7s %10s %11s %9s\n", "levels", "bytes", "read ms", "plain ms", "ratio",
                "refresh ms", "text bytes", "peak MB");
    // One model is reused for every depth, so each round loads drivers and selects again.
    CDiagnosticTreeModel model;
    for (size_t levels : {1000, 10000, 100000}) {
        const std::string reply = NestedReply(levels, "clientstats");
        std::vector<CTQVDiagnostics::_DIAG_NODE> nodes;
        ResetPeakMemory();
        bool readable = true;
        // Rejection is what is checked: the parse must return false and leave no nodes at every
        // depth.
        double readMs = BestOf(kRounds, [&] { readable = CTQVDiagnostics::ParseDiagnosticsReply(reply, nodes); });
        EXPECT_FALSE(readable);
        EXPECT_TRUE(nodes.empty());
        // The baseline parses the same text with pugixml alone, which must succeed; the ratio in
        // the table divides by it.
        double plainMs = BestOf(kRounds, [&] {
            pugi::xml_document doc;
            EXPECT_TRUE(doc.load_buffer(reply.data(), reply.size()));
        });

        // The values function ignores the driver and uses the diag code as root, so every code
        // answers with a reply nested to this depth.
        sim.SetValues([levels](const std::string&, const std::string& code, int) { return NestedReply(levels, code); });
        ASSERT_TRUE(model.LoadDrivers(sim.Address()));
        int client = -1;
        // The item is found by its text; in the simulator's default drivers "Client" is the
        // description of code clientstats. The last match wins.
        for (size_t i = 0; i < model.Items().size(); ++i)
            if (model.Items()[i].text == "Client")
                client = static_cast<int>(i);
        ASSERT_GE(client, 0);
        auto start = std::chrono::steady_clock::now();
        model.OnSelChanged(client);
        // Timed once, not through BestOf: a second selection of the same item could take a
        // different path.
        double refreshMs = MsSince(start);
        EXPECT_EQ(model.Text(), "");
        // The peak covers both parse rounds and the refresh, because the reset came at the start
        // of this depth.
        std::printf("%8zu %9zu %9.2f %9.2f %7.2f %10.1f %11zu %9.1f\n", levels, reply.size(), readMs, plainMs,
                    readMs / plainMs, refreshMs, model.Text().size(), PeakMemoryMb());
    }
}

// Replies of `<t/>` elements at the size cap: one that never closes its root and one that does.
TEST_F(ModuleBenchmark, TagsValuesRepliesAtTheCap)
{
    std::printf("%-16s %10s %7s %9s %9s %7s %9s %9s\n", "reply", "bytes", "parses", "reply ms", "plain ms", "ratio",
                "added MB", "peak MB");
    // The endless reply opens its root and sends 4000-byte pieces of "<t/>" until their bytes pass
    // kTextCap, so it overruns the cap and never closes.
    Sim::Reply endless = Sim::EndlessTags(CDiagnosticTcpClient::kTextCap);
    // Dropping the last piece and closing the root yields the complete reply, which the checks
    // below expect to be at most kTextCap and within 20000 bytes of it.
    Sim::Reply complete(endless.begin(), endless.end() - 1);
    complete.push_back(Sim::Piece("</tagsdata>"));
    for (bool completes : {false, true}) {
        sim.SetReply("gettagsvalue", completes ? complete : endless);
        CDiagnosticTcpClient client;
        client.SetHost(sim.Address());
        // A 30 s deadline keeps the timing from being cut short while a cap-sized reply arrives.
        client.SetTextDeadlineMs(30000);
        ResetPeakMemory();
        // Read right after the reset, so peak minus this is the memory the request added.
        double before = ResidentMemoryMb();
        XmlDocPtr doc;
        auto start = std::chrono::steady_clock::now();
        // The endless reply must fail with -1000 and never be parsed; the complete one returns 0
        // after one parse.
        EXPECT_EQ(client.GetTagsValue(1, "&tag=a", doc), completes ? 0 : -1000);
        double replyMs = MsSince(start);
        double peak = PeakMemoryMb();
        EXPECT_EQ(client.ParseTries(), completes ? 1 : 0);
        const std::string text = client.ReplyText();
        if (completes) {
            ASSERT_TRUE(doc);
            EXPECT_LE(text.size(), CDiagnosticTcpClient::kTextCap);
            EXPECT_GT(text.size(), CDiagnosticTcpClient::kTextCap - 20000);
            // The document is freed before the baseline, so the two do not share memory.
            doc.reset();
        } else {
            EXPECT_EQ(client.LastOutcome(), CDiagnosticTcpClient::Outcome::Failed);
            EXPECT_GT(text.size(), CDiagnosticTcpClient::kTextCap);
        }
        // Measured once, as the reply is.
        double plainMs = BestOf(1, [&] {
            pugi::xml_document plain;
            EXPECT_EQ(static_cast<bool>(plain.load_buffer(text.data(), text.size())), completes);
        });
        // The reply time includes the transfer over the socket, while the baseline only parses the
        // kept text.
        std::printf("%-16s %10zu %7d %9.1f %9.1f %7.2f %9.1f %9.1f\n", completes ? "complete" : "never completes",
                    text.size(), client.ParseTries(), replyMs, plainMs, replyMs / plainMs, peak - before, peak);
    }
}

// A configuration of about `size` bytes: tag elements with attributes, as the module keeps them.
std::string Configuration(size_t size)
{
    // Each tag line is roughly 120 bytes, and lines are added until the size is reached, so the
    // result slightly overshoots size before the closing tags.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DeviceConfig>\n  <Tags>\n";
    char line[256];
    for (int i = 0; xml.size() < size; ++i) {
        std::snprintf(line, sizeof line,
                      "    <Tag name=\"IED%03d_LLN0_Mod_stVal_%d\" type=\"DINT\" offset=\"%d\" dataset=\"DS%d\">"
                      "IED%03d/LLN0.Mod.stVal</Tag>\n",
                      i % 40, i, i * 4, i % 17, i % 40);
        xml += line;
    }
    return xml + "  </Tags>\n</DeviceConfig>\n";
}

// The baseline transfer: the bytes sent over a loopback TCP connection and written to a file.
void SocketCopy(const std::string& bytes, const std::string& path)
{
    // The zero port in the value-initialised address makes bind choose a free port; getsockname
    // writes it back into address for connect.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    ::listen(listener, 1);
    // The sender accepts one connection, sends everything and closes, so the receiving loop ends
    // when recv returns 0.
    std::thread sender([&] {
        int fd = ::accept(listener, nullptr, nullptr);
        for (size_t sent = 0; sent < bytes.size();) {
            // MSG_NOSIGNAL turns a closed reader into an error return rather than SIGPIPE; any
            // error ends the send.
            ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        ::close(fd);
    });
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    FILE* file = std::fopen(path.c_str(), "wb");
    char buffer[65536];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        std::fwrite(buffer, 1, static_cast<size_t>(n), file);
    std::fclose(file);
    ::close(fd);
    // Joined only after reading has ended, because the sender needs the reader to drain the socket
    // before it can finish.
    sender.join();
    ::close(listener);
}

TEST_F(ModuleBenchmark, ConfigurationDownload)
{
    std::printf("%6s %12s %9s %9s %7s %9s\n", "MB", "download ms", "copy ms", "parse ms", "ratio", "peak MB");
    CDiagnosticTcpClient client;
    client.SetHost(sim.Address());
    for (size_t mb : {2, 8, 20}) {
        // Shifting by 20 turns MB into bytes: 2 gives 2,097,152.
        const std::string xml = Configuration(mb << 20);
        // The whole download is scripted as one run of bytes: a start frame, then 4096-byte data
        // frames with the last one flagged.
        sim.SetReply("readconfig", Sim::Text(Sim::ConfigFrames(xml, 4096, false)));
        const std::string copyPath = folder / "copy.xml";
        // Rounds alternate between the download and the baseline, so that both meet the same
        // conditions of the machine; the best round of each counts.
        double downloadMs = 1e30, copyMs = 1e30, parseMs = 1e30, peak = 0;
        for (int round = 0; round < kRounds; ++round) {
            ResetPeakMemory();
            auto start = std::chrono::steady_clock::now();
            XmlDocPtr doc;
            ASSERT_EQ(client.ReadConfig(doc), 0);
            downloadMs = std::min(downloadMs, MsSince(start));
            // Unlike the times, the peak keeps the largest value seen across rounds.
            peak = std::max(peak, PeakMemoryMb());
            ASSERT_TRUE(doc);
            // Checks only that the received document parsed to the expected root; the byte-exact
            // check of the saved file follows after the rounds.
            EXPECT_STREQ(doc->document_element().name(), "DeviceConfig");
            doc.reset();

            start = std::chrono::steady_clock::now();
            SocketCopy(xml, copyPath);
            copyMs = std::min(copyMs, MsSince(start));
            start = std::chrono::steady_clock::now();
            {
                pugi::xml_document plain;
                EXPECT_TRUE(plain.load_file(copyPath.c_str()));
            }
            parseMs = std::min(parseMs, MsSince(start));
        }
        // The file the client saved must equal the generated text byte for byte, as must the
        // baseline copy.
        EXPECT_EQ(ReadFileText(client.ConfigPath()), xml) << "the received file is byte-exact";
        EXPECT_EQ(ReadFileText(copyPath), xml);
        // The download is set against copy plus parse, since it does both the transfer and the
        // parse.
        std::printf("%6zu %12.1f %9.1f %9.1f %7.2f %9.1f\n", mb, downloadMs, copyMs, parseMs,
                    downloadMs / (copyMs + parseMs), peak);
    }
}

} // namespace
