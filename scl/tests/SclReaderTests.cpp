/*
 * Tests the two SCL readers on small generated documents and, where present, on shared sample
 * files. ReadIedHeader writes a comma-separated list of IED attributes. LoadIedFromScl builds a
 * CConnectedAP for each usable ConnectedAP and records GSE MAC addresses in a GseAddressLog. The
 * helpers assemble XML text, write it into a TempDir and load it through LoadInto, which seeds the
 * log, runs the loader and returns a snapshot map. For the real files the expected results are
 * worked out separately with pugixml or xmllint XPath, then compared.
 */
#include "LoadIedFromScl.h"
#include "ReadIedHeader.h"
#include "TestSupport.h"

#include <pugixml.hpp>

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace fs = std::filesystem;

namespace {

std::string Scl(const std::string& body)
{
    // Declares the default SCL namespace, so the unprefixed elements of the body belong to it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\" version=\"2007\" revision=\"B\">\n" +
           body + "</SCL>\n";
}

std::string Ied(const std::string& name, bool server = true)
{
    // Manufacturer and desc are derived from the name ("M-IED1", "D-IED1"), so a test can tell
    // which IED an access point took its header from. With server false the AccessPoint/Server is
    // left out, and the loader then skips the IED.
    return "<IED name=\"" + name + "\" manufacturer=\"M-" + name + "\" type=\"T\" desc=\"D-" + name + "\">" +
           (server ? "<AccessPoint name=\"AP1\"><Server><Authentication/></Server></AccessPoint>" : "") + "</IED>\n";
}

std::string Ap(const std::string& iedName, const std::string& ip, const std::string& gse = "",
               const std::string& more = "")
{
    // An empty ip drops the whole Address element. Any extra P elements in more follow the IP
    // inside Address, and gse comes after Address.
    std::string address = ip.empty() ? "" : "<Address><P type=\"IP\">" + ip + "</P>" + more + "</Address>";
    return "<ConnectedAP iedName=\"" + iedName + "\" apName=\"AP1\">" + address + gse + "</ConnectedAP>\n";
}

std::string Gse(const std::string& cbName, const std::string& mac)
{
    // An empty mac gives a GSE with no Address, which the loader must ignore.
    std::string address = mac.empty() ? "" : "<Address><P type=\"MAC-Address\">" + mac + "</P></Address>";
    return "<GSE ldInst=\"LD0\" cbName=\"" + cbName + "\">" + address + "</GSE>";
}

std::string Communication(const std::string& aps)
{
    return "<Communication><SubNetwork name=\"S1\">" + aps + "</SubNetwork></Communication>\n";
}

struct Loaded {
    std::vector<std::unique_ptr<CConnectedAP>> aps;
    GseAddressMap gse;
};

// The document's map after the load, from a log that held gse before.
GseAddressMap LoadInto(const std::string& path, std::vector<std::unique_ptr<CConnectedAP>>& aps,
                       const GseAddressMap& gse = {})
{
    // The entries already in gse go into the log before the load, so tests can see how the
    // document's entries combine with them.
    auto log = std::make_shared<GseAddressLog>();
    for (const auto& [ied, blocks] : gse)
        log->Add(ied, blocks);
    LoadIedFromScl(path, aps, log);
    // The snapshot is taken only after the load, so it holds both the seeded and the loaded
    // entries.
    return GseAddressSnapshot::Of(log).ToMap();
}

Loaded LoadText(const std::string& text, const GseAddressMap& gse = {})
{
    TempDir dir;
    Loaded loaded;
    // The file lives in this function's TempDir, and LoadInto finishes with it before the
    // directory goes out of scope.
    loaded.gse = LoadInto(dir.Write("f.scd", text), loaded.aps, gse);
    return loaded;
}

std::vector<std::string> SclFiles()
{
    std::vector<std::string> files;
    std::string dir = SharedDir("scl");
    // With no shared directory the list is empty, and the real-file tests skip.
    if (dir.empty())
        return files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string ext = entry.path().extension().string();
        // Only these exact lowercase extensions count, so ".SCD" is not listed.
        if (ext == ".scd" || ext == ".icd" || ext == ".cid")
            files.push_back(entry.path().string());
    }
    // Sorting keeps the order of checks and failure traces the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// xmllint's string value of an XPath expression ("" when it selects nothing), trimmed.
std::string XmlLint(const std::string& file, const std::string& expression)
{
    std::string out;
    RunTool({"xmllint", "--xpath", "string(" + expression + ")", file}, &out);
    size_t first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::string();
    // The length is last - first + 1, so both the first and last non-blank characters are kept.
    return out.substr(first, out.find_last_not_of(" \t\r\n") - first + 1);
}

int XmlLintCount(const std::string& file, const std::string& expression)
{
    std::string out;
    RunTool({"xmllint", "--xpath", "count(" + expression + ")", file}, &out);
    // std::stoi throws on output that holds no number, such as when xmllint fails, and that fails
    // the test.
    return std::stoi(out);
}

std::string Element(const std::string& name)
{
    // Matches by local name, so the XPath finds SCL elements whatever namespace or prefix they
    // carry. A plain name test would miss elements in the default namespace.
    return "*[local-name()='" + name + "']";
}

}  // namespace

// For each element named exactly "IED", in document order, the values of type, name, desc and
// manufacturer are written, each followed by a comma, and "ipaddress," comes after manufacturer. A
// missing attribute is skipped, but an empty manufacturer still counts. The IED nested in Private
// is included, and "ied" is not.
TEST(ReadIedHeader, ListsEveryIedWithItsAttributesInFixedOrder)
{
    TempDir dir;
    std::string header;
    const std::string file = dir.Write("h.scd", Scl(
        "<IED manufacturer=\"Maker\" desc=\"Bay 1\" name=\"IED1\" type=\"Relay\"/>"
        "<IED name=\"IED2\" type=\"Meter\"/>"
        "<Private><IED name=\"Nested\" manufacturer=\"\"/></Private>"
        "<ied name=\"lower\"/>"));
    EXPECT_EQ(ReadIedHeader(header, file), "");
    EXPECT_EQ(header, "Relay,IED1,Bay 1,Maker,ipaddress,Meter,IED2,Nested,,ipaddress,");
}

// Matching is on the written name "IED", so the prefixed scl:IED is not listed even though it
// shares the namespace.
TEST(ReadIedHeader, PrefixedIedIsNotCounted)
{
    TempDir dir;
    std::string header;
    const std::string file = dir.Write("p.scd",
        "<scl:SCL xmlns:scl=\"http://www.iec.ch/61850/2003/SCL\"><scl:IED name=\"A\" manufacturer=\"M\"/>"
        "<IED name=\"B\"/></scl:SCL>");
    EXPECT_EQ(ReadIedHeader(header, file), "");
    EXPECT_EQ(header, "B,");
}

// The header starts cleared ("stale" is gone). A DOCTYPE ends the read with nothing written and no
// error, so the entities are never expanded. A malformed file keeps what came before the fault,
// "A,", and an empty file gives an empty header.
TEST(ReadIedHeader, DoctypeAndMalformedEndTheReadWithoutError)
{
    TempDir dir;
    std::string header = "stale";
    const std::string doctype = dir.Write("d.scd",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE SCL [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n"
        "<SCL><IED name=\"&b;\" manufacturer=\"M\"/></SCL>");
    EXPECT_EQ(ReadIedHeader(header, doctype), "");
    EXPECT_EQ(header, "");

    const std::string broken = dir.Write("b.scd", "<SCL><IED name=\"A\"/><IED name=\"B\" <IED name=\"C\"/></SCL>");
    EXPECT_EQ(ReadIedHeader(header, broken), "");
    EXPECT_EQ(header, "A,");

    const std::string empty = dir.Write("e.scd", "");
    EXPECT_EQ(ReadIedHeader(header, empty), "");
    EXPECT_EQ(header, "");
}

TEST(ReadIedHeader, FileErrorsAreReported)
{
    TempDir dir;
    std::string header = "stale";
    // The header is cleared even on failure. A missing file and a directory each give their own
    // message.
    EXPECT_EQ(ReadIedHeader(header, dir / "missing.scd"), "Error creating file reader, error is 00000002");
    EXPECT_EQ(header, "");
    EXPECT_EQ(ReadIedHeader(header, dir.Path()), "Error setting input for reader, error is 00000015");
}

TEST(ReadIedHeader, RealFilesMatchADomReading)
{
    const auto files = SclFiles();
    if (files.empty())
        ORVANTA_SKIP() << "no SCL files";
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(file.c_str()));
        std::string expected;
        // pugixml selects elements by qualified name "IED" anywhere in the tree, the same rule the
        // reader follows, and the loop rebuilds the header format.
        for (pugi::xpath_node node : doc.select_nodes("//*[name()='IED']")) {
            for (const char* name : {"type", "name", "desc", "manufacturer"}) {
                if (pugi::xml_attribute a = node.node().attribute(name))
                    expected += std::string(a.value()) + "," + (std::string(name) == "manufacturer" ? "ipaddress," : "");
            }
        }
        std::string header;
        EXPECT_EQ(ReadIedHeader(header, file), "");
        EXPECT_EQ(header, expected);
        // An independent local-name count by xmllint: with no IED element at all the header must
        // be empty.
        if (XmlLintCount(file, "//" + Element("IED")) == 0) {
            EXPECT_EQ(header, "");
        }
    }
}

TEST(LoadIedFromScl, AddressesOfIedsWithAServer)
{
    // The IP has surrounding blanks, the gateway has newlines, and a second IP P comes after the
    // OSI fields. NoServer has no server, and Unknown has no IED element. The IED2 address is
    // split by a comment.
    Loaded loaded = LoadText(Scl(
        Communication(Ap("IED1", " 10.0.0.5 ",
                         "", "<P type=\"IP-SUBNET\">255.255.255.0</P><P type=\"IP-GATEWAY\">\n10.0.0.1\n</P>"
                             "<P type=\"OSI-AP-Title\">1,3,9999,23</P><P type=\"OSI-AE-Qualifier\">23</P>"
                             "<P type=\"OSI-PSEL\">00000001</P><P type=\"OSI-SSEL\">0001</P>"
                             "<P type=\"OSI-TSEL\">0001</P><P type=\"IP\">10.9.9.9</P>") +
                      Ap("NoServer", "10.0.0.6") + Ap("Unknown", "10.0.0.7") + Ap("IED2", "10.0.<!--x-->0.8")) +
        Ied("IED1") + Ied("NoServer", false) + Ied("IED2")));
    // Only IED1 and IED2 yield access points, in ConnectedAP order. Every P text is trimmed, and
    // the first IP wins over the later 10.9.9.9.
    ASSERT_EQ(loaded.aps.size(), 2u);
    const CConnectedAP& ap = *loaded.aps[0];
    EXPECT_EQ(ap.ip, "10.0.0.5");
    EXPECT_EQ(ap.subnet, "255.255.255.0");
    EXPECT_EQ(ap.gateway, "10.0.0.1");
    EXPECT_EQ(ap.apTitle, "1,3,9999,23");
    EXPECT_EQ(ap.aeQualifier, "23");
    EXPECT_EQ(ap.psel, "00000001");
    EXPECT_EQ(ap.ssel, "0001");
    EXPECT_EQ(ap.tsel, "0001");
    EXPECT_EQ(ap.ied.name, "IED1");
    EXPECT_EQ(ap.ied.manufacturer, "M-IED1");
    EXPECT_EQ(ap.ied.type, "T");
    EXPECT_EQ(ap.ied.desc, "D-IED1");
    EXPECT_EQ(loaded.aps[1]->ied.name, "IED2");
    EXPECT_EQ(loaded.aps[1]->ip, "10.0.0.8");
    EXPECT_EQ(loaded.aps[1]->subnet, "");
}

TEST(LoadIedFromScl, RepeatedAddressTripleIsSkipped)
{
    struct Case {
        std::string aps;
        std::vector<std::string> expectedIeds;
    };
    const std::string subnet = "<P type=\"IP-SUBNET\">255.0.0.0</P>";
    // The key is the trimmed (ip, subnet, gateway) triple. A repeat is dropped even for another
    // IED, but a differing subnet keeps both. Empty addresses share one empty triple, and one IED
    // with two IPs yields two access points.
    const Case cases[] = {
        {Ap("A", "") + Ap("B", ""), {"A"}},
        {Ap("A", "10.0.0.1") + Ap("B", " 10.0.0.1 "), {"A"}},
        {Ap("A", "10.0.0.1") + Ap("B", "10.0.0.1", "", subnet), {"A", "B"}},
        // The triple of an IED without a server is remembered too.
        {Ap("NoServer", "10.0.0.1") + Ap("A", "10.0.0.1") + Ap("B", "10.0.0.2"), {"B"}},
        {Ap("A", "10.0.0.1") + Ap("A", "10.0.0.2"), {"A", "A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aps);
        Loaded loaded = LoadText(Scl(Communication(c.aps) + Ied("A") + Ied("B") + Ied("NoServer", false)));
        std::vector<std::string> names;
        for (const auto& ap : loaded.aps)
            names.push_back(ap->ied.name);
        EXPECT_EQ(names, c.expectedIeds);
    }
}

// Within an IED the first MAC for a cbName wins (01 over 02). A GSE with no MAC or an empty cbName
// is ignored, and MACs are trimmed.
TEST(LoadIedFromScl, GseAddressesReachTheDocumentMapFirstOneWinning)
{
    GseAddressMap document;
    document["Old"] = {{"gcb", "01-0C-CD-01-00-99"}};
    document["B"] = {{"kept", "01-0C-CD-01-00-98"}};
    const std::string aps =
        Ap("A", "10.0.0.1",
           Gse("gcb1", " 01-0C-CD-01-00-01 ") + Gse("gcb1", "01-0C-CD-01-00-02") + Gse("noMac", "") +
               Gse("", "01-0C-CD-01-00-03")) +
        Ap("B", "10.0.0.2", Gse("gcb1", "01-0C-CD-01-00-04")) + Ap("C", "10.0.0.3", Gse("gcb1", "01-0C-CD-01-00-05")) +
        Ap("A", "10.0.0.4", Gse("gcb2", "01-0C-CD-01-00-06")) + Ap("D", "10.0.0.3");
    Loaded loaded = LoadText(Scl(Communication(aps) + Ied("A") + Ied("B") + Ied("C") + Ied("D")), document);
    // B was seeded, so its own gcb1 is ignored and "kept" survives. C's entry comes from the
    // document, D gets an empty entry, and "Old" is untouched. A's second access point does not
    // add gcb2.
    const GseAddressMap expected = {
        {"A", {{"gcb1", "01-0C-CD-01-00-01"}}},
        {"B", {{"kept", "01-0C-CD-01-00-98"}}},
        {"C", {{"gcb1", "01-0C-CD-01-00-05"}}},
        {"D", {}},
        {"Old", {{"gcb", "01-0C-CD-01-00-99"}}},
    };
    EXPECT_EQ(loaded.gse, expected);
    // D repeats C's address: skipped, yet its entry reached the map. Each access point holds the
    // map as it stood when it was made.
    ASSERT_EQ(loaded.aps.size(), 4u);
    // A's first access point sees Old, B and A but not C, which came later. The fourth access
    // point is A's second, and it carries A's first map.
    EXPECT_EQ(loaded.aps[0]->gseAddresses.size(), 3u);
    EXPECT_EQ(loaded.aps[0]->gseAddresses.count("C"), 0u);
    EXPECT_EQ(loaded.aps[2]->gseAddresses.count("C"), 1u);
    EXPECT_EQ(loaded.aps[3]->ied.name, "A");
    EXPECT_EQ(loaded.aps[3]->gseAddresses.at("A"), expected.at("A"));
}

TEST(LoadIedFromScl, UnreadableFilesAndOddElementsGiveNothing)
{
    const std::string good = Communication(Ap("A", "10.0.0.1", Gse("g", "01"))) + Ied("A");
    struct Case {
        const char* what;
        std::string text;
    };
    // Each case must yield no access points: a DOCTYPE or malformed file is refused, a prefixed
    // root is not recognised, a section is missing, or the elements have no names.
    const Case cases[] = {
        {"doctype", "<?xml version=\"1.0\"?><!DOCTYPE SCL><SCL>" + good + "</SCL>"},
        {"malformed", "<SCL>" + good},
        {"prefixed", "<s:SCL xmlns:s=\"http://www.iec.ch/61850/2003/SCL\">" + good + "</s:SCL>"},
        {"no communication", Scl(Ied("A"))},
        {"no IEDs", Scl(Communication(Ap("A", "10.0.0.1")))},
        {"nameless", Scl("<Communication><SubNetwork><ConnectedAP><Address><P type=\"IP\">1</P></Address>"
                         "</ConnectedAP></SubNetwork></Communication><IED><AccessPoint><Server/>"
                         "</AccessPoint></IED>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded loaded = LoadText(c.text);
        EXPECT_TRUE(loaded.aps.empty());
        // In "no IEDs" the map is not checked, because the Communication section is still read.
        if (std::string(c.what) != "no IEDs") {
            EXPECT_TRUE(loaded.gse.empty());
        }
    }
    std::vector<std::unique_ptr<CConnectedAP>> aps;
    // A missing file gives an empty map and no access points, without throwing.
    EXPECT_TRUE(LoadInto("/nonexistent/file.scd", aps).empty());
    EXPECT_TRUE(aps.empty());
}

TEST(LoadIedFromScl, LaterIedOfTheSameNameReplacesTheEarlier)
{
    Loaded loaded = LoadText(Scl(Communication(Ap("A", "10.0.0.1")) +
                                 "<IED name=\"A\" desc=\"first\"><AccessPoint><Server/></AccessPoint></IED>"
                                 "<IED name=\"A\" desc=\"second\"><AccessPoint><Server/></AccessPoint></IED>"));
    ASSERT_EQ(loaded.aps.size(), 1u);
    // The second IED with the same name replaces the first as a whole: its desc is "second", and
    // its missing manufacturer leaves the field empty rather than keeping the first's value.
    EXPECT_EQ(loaded.aps[0]->ied.desc, "second");
    EXPECT_EQ(loaded.aps[0]->ied.manufacturer, "");
}

TEST(SclReaders, DeclaredEncodingsReachUtf8)
{
    // desc "Zähler €" (ISO-8859-1 has no euro sign: "Zähler").
    struct Case {
        const char* what;
        std::string bytes;
        const char* desc;
    };
    // The IED comes before Communication here, the reverse of the other documents.
    auto file = [](const std::string& declaration, const std::string& desc) {
        return "<?xml version=\"1.0\"" + declaration + "?>\n<SCL><IED name=\"A\" desc=\"" + desc +
               "\"><AccessPoint><Server/></AccessPoint></IED><Communication><SubNetwork>" + Ap("A", "10.0.0.1") +
               "</SubNetwork></Communication></SCL>";
    };
    std::string utf16;
    // Builds UTF-16LE by hand, turning each byte into a 16-bit unit with the low byte first. The
    // marker byte 0x01 becomes code 0x20AC.
    for (unsigned char c : file(" encoding=\"UTF-16\"", "Z\xE4hler \x01")) {
        unsigned code = c == 0x01 ? 0x20AC : c;
        utf16 += static_cast<char>(code & 0xFF);
        utf16 += static_cast<char>(code >> 8);
    }
    const Case cases[] = {
        {"utf-8", file(" encoding=\"UTF-8\"", "Z\xC3\xA4hler \xE2\x82\xAC"), "Z\xC3\xA4hler \xE2\x82\xAC"},
        {"utf-8 bom", "\xEF\xBB\xBF" + file("", "Z\xC3\xA4hler \xE2\x82\xAC"), "Z\xC3\xA4hler \xE2\x82\xAC"},
        {"utf-16le bom", "\xFF\xFE" + utf16, "Z\xC3\xA4hler \xE2\x82\xAC"},
        {"iso-8859-1", file(" encoding=\"ISO-8859-1\"", "Z\xE4hler"), "Z\xC3\xA4hler"},
        {"windows-1252", file(" encoding='Windows-1252' standalone=\"yes\"", "Z\xE4hler \x80"),
         "Z\xC3\xA4hler \xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.Write("e.scd", c.bytes);
        std::string header;
        EXPECT_EQ(ReadIedHeader(header, path), "");
        // The IED has only name and desc, so the header is "A," plus desc plus ",".
        EXPECT_EQ(header, std::string("A,") + c.desc + ",");
        std::vector<std::unique_ptr<CConnectedAP>> aps;
        LoadInto(path, aps);
        ASSERT_EQ(aps.size(), 1u);
        EXPECT_EQ(aps[0]->ied.desc, c.desc);
        EXPECT_EQ(aps[0]->ip, "10.0.0.1");
    }
}

TEST(LoadIedFromScl, RealFilesMatchXmllint)
{
    const auto files = SclFiles();
    if (files.empty())
        ORVANTA_SKIP() << "no SCL files";
    if (!HaveTool("xmllint"))
        ORVANTA_SKIP() << "xmllint missing";
    // Only ConnectedAPs under the SCL root's Communication/SubNetwork are counted, and only direct
    // IED children of SCL below, unlike the header test.
    const std::string connectedAps = "/" + Element("SCL") + "/" + Element("Communication") + "/" +
                                     Element("SubNetwork") + "/" + Element("ConnectedAP");
    size_t totalAps = 0;
    size_t totalMacs = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        std::set<std::string> iedsWithServer;
        const int iedCount = XmlLintCount(file, "/" + Element("SCL") + "/" + Element("IED"));
        for (int i = 1; i <= iedCount; ++i) {
            const std::string ied = "/" + Element("SCL") + "/" + Element("IED") + "[" + std::to_string(i) + "]";
            if (XmlLintCount(file, ied + "/" + Element("AccessPoint") + "/" + Element("Server")) > 0)
                iedsWithServer.insert(XmlLint(file, ied + "/@name"));
        }

        struct Expected {
            std::string ied, ip, subnet, gateway, psel;
        };
        std::vector<Expected> expected;
        GseAddressMap expectedGse;
        std::set<std::tuple<std::string, std::string, std::string>> seen;
        const int apCount = XmlLintCount(file, connectedAps);
        for (int i = 1; i <= apCount; ++i) {
            // The parentheses make [i] index the whole node set in document order rather than each
            // SubNetwork's children.
            const std::string ap = "(" + connectedAps + ")[" + std::to_string(i) + "]";
            // string() of a node set takes its first node, matching the loader's first-IP-wins
            // rule.
            auto p = [&](const std::string& type) {
                return XmlLint(file, ap + "/" + Element("Address") + "/" + Element("P") + "[@type='" + type + "']");
            };
            Expected e{XmlLint(file, ap + "/@iedName"), p("IP"), p("IP-SUBNET"), p("IP-GATEWAY"), p("OSI-PSEL")};
            std::map<std::string, std::string> macs;
            const int gseCount = XmlLintCount(file, ap + "/" + Element("GSE"));
            for (int j = 1; j <= gseCount; ++j) {
                const std::string gse = ap + "/" + Element("GSE") + "[" + std::to_string(j) + "]";
                const std::string mac = gse + "/" + Element("Address") + "/" + Element("P") + "[@type='MAC-Address']";
                // A GSE counts only with a MAC P and a non-empty cbName, and emplace keeps the
                // first MAC per cbName.
                if (XmlLintCount(file, mac) > 0 && !XmlLint(file, gse + "/@cbName").empty())
                    macs.emplace(XmlLint(file, gse + "/@cbName"), XmlLint(file, mac));
            }
            // emplace keeps the first access point's map for each IED, and IEDs without a server
            // get an entry too.
            expectedGse.emplace(e.ied, macs);
            // The triple is recorded before the server filter, as the loader also remembers the
            // triples of serverless IEDs.
            if (seen.emplace(e.ip, e.subnet, e.gateway).second && iedsWithServer.count(e.ied))
                expected.push_back(e);
        }

        std::vector<std::unique_ptr<CConnectedAP>> aps;
        const GseAddressMap gse = LoadInto(file, aps);
        ASSERT_EQ(aps.size(), expected.size());
        for (size_t i = 0; i < aps.size(); ++i) {
            EXPECT_EQ(aps[i]->ied.name, expected[i].ied);
            EXPECT_EQ(aps[i]->ip, expected[i].ip);
            EXPECT_EQ(aps[i]->subnet, expected[i].subnet);
            EXPECT_EQ(aps[i]->gateway, expected[i].gateway);
            EXPECT_EQ(aps[i]->psel, expected[i].psel);
        }
        EXPECT_EQ(gse, expectedGse);
        if (apCount == 0 || iedCount == 0) {
            EXPECT_TRUE(aps.empty());
        }
        totalAps += aps.size();
        for (const auto& [ied, macs] : gse)
            totalMacs += macs.size();
    }
    // The files hold real addresses: the comparison above is not between empty lists.
    EXPECT_GT(totalAps, 10u);
    EXPECT_GT(totalMacs, 5u);
}
