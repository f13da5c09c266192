/*
 * Tests path splitting and comparison, then runs XMLParserHelper over small files through
 * Recorder, a subclass that logs each hook call and can run a test's lambda from it. ParseText
 * writes the XML into a temporary directory and captures the standard error stream around Parse.
 * Each test therefore checks the return value, the message and the exact sequence of hook calls.
 */
#include "TestSupport.h"
#include "XMLParserHelper.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// Records the hook calls as "+path" and "-path|text"; a hook may act through onEnd.
class Recorder : public XMLParserHelper {
public:
    // "+path" at each start and "-path|text" at each end, in call order.
    std::vector<std::string> calls;
    std::function<void(Recorder&, const XMLPath&)> onEnd;
    std::function<void(Recorder&, const XMLPath&, const char**)> onStart;

    using XMLParserHelper::AbortParse;

protected:
    void OnStartElement(XMLPath path, const char** attributes) override
    {
        calls.push_back("+" + path.ToString());
        if (onStart)
            onStart(*this, path, attributes);
    }
    void OnEndElement(XMLPath path, std::string text) override
    {
        calls.push_back("-" + path.ToString() + "|" + text);
        if (onEnd)
            onEnd(*this, path);
    }
};

struct ParseResult {
    int result;
    std::string stderrText;
};

ParseResult ParseText(Recorder& recorder, const std::string& xml)
{
    TempDir dir;
    const std::string path = dir.Write("in.xml", xml);
    // Capture starts just before Parse, so only its messages are returned.
    CaptureStderr();
    int result = recorder.Parse(path.c_str());
    return {result, GetCapturedStderr()};
}

XMLPath PathOf(const char* text)
{
    XMLPath path;
    path.AddPath(text);
    return path;
}

} // namespace

TEST(XMLPathTest, AddPathsAndEquals)
{
    XMLPath path;
    path.AddPaths("DeviceConfig/Resources", "/Server");
    EXPECT_EQ(path.Segments(), (std::vector<std::string>{"DeviceConfig", "Resources", "Server"}));
    XMLPath slashes;
    // Leading, doubled and trailing slashes are dropped, so this matches the three-segment path.
    slashes.AddPath("//DeviceConfig///Resources/Server/");
    EXPECT_TRUE(path.Equals(slashes));
    XMLPath attribute;
    attribute.AddPaths("DeviceConfig", "ResourceClass@id=\"Eth\"/Item");
    EXPECT_EQ(attribute.Segments()[1], "ResourceClass@id=\"Eth\"");

    EXPECT_FALSE(PathOf("a/b").Equals(PathOf("b/a")));
    EXPECT_FALSE(PathOf("a/b").Equals(PathOf("a/b/c")));
    EXPECT_FALSE(PathOf("a/B").Equals(PathOf("a/b")));
    // "///" has no non-empty pieces, so it equals the empty path.
    EXPECT_TRUE(XMLPath().Equals(PathOf("///")));
    XMLPath copy = path;
    // Popping the copy must leave the original with its three segments.
    copy.Pop();
    EXPECT_EQ(path.Size(), 3u) << "copies are deep";
}

TEST(XMLParserHelperTest, HooksGetPathsAndText)
{
    Recorder r;
    // With id as the identifier attribute, the ResourceClass segment carries id="Eth"; Item has no
    // such attribute and stays plain.
    r.SetNodeIdentifierAttr("id");
    std::vector<std::string> ips;
    r.onStart = [&](Recorder&, const XMLPath&, const char** attributes) {
        if (const char* ip = XMLParserHelper::FindAttribute(attributes, "IP"))
            ips.push_back(ip);
    };
    auto [result, err] = ParseText(r,
                                   "<?xml version=\"1.0\"?>\n<DeviceConfig>\n"
                                   "  <ResourceClass id=\"Eth\" IP=\"1.2.3.4\"><Item>v&amp;1</Item></ResourceClass>\n"
                                   "  <Mixed>before<Child/>after</Mixed>\n"
                                   "</DeviceConfig>\n");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(err, "");
    // ResourceClass ends with empty text because Item's end cleared it, Mixed keeps only "after",
    // and the root gets the newline before its end tag; &amp; arrives decoded.
    EXPECT_EQ(r.calls, (std::vector<std::string>{
                           "+DeviceConfig",
                           "+DeviceConfig/ResourceClass@id=\"Eth\"",
                           "+DeviceConfig/ResourceClass@id=\"Eth\"/Item",
                           "-DeviceConfig/ResourceClass@id=\"Eth\"/Item|v&1",
                           "-DeviceConfig/ResourceClass@id=\"Eth\"|",
                           "+DeviceConfig/Mixed",
                           "+DeviceConfig/Mixed/Child",
                           "-DeviceConfig/Mixed/Child|",
                           "-DeviceConfig/Mixed|after",
                           "-DeviceConfig|\n",
                       }));
    EXPECT_EQ(ips, std::vector<std::string>{"1.2.3.4"});
}

TEST(XMLParserHelperTest, LongLinesArriveInPieces)
{
    Recorder r;
    const std::string text(5000, 'x');
    // 5014 bytes take ten 511-byte reads, yet the end hook sees the text joined; the third call is
    // the end of b.
    auto [result, err] = ParseText(r, "<a><b>" + text + "</b></a>");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(r.calls.at(2), "-a/b|" + text);
}

TEST(XMLParserHelperTest, AbortParse)
{
    const std::string xml = "<r><a/><b/><c/></r>";
    Recorder ok;
    // Stopping with success after r/a makes Parse return 0, and no further hook runs.
    ok.onEnd = [](Recorder& self, const XMLPath& path) {
        if (path.Equals(PathOf("r/a")))
            self.AbortParse(true);
    };
    ParseResult done = ParseText(ok, xml);
    EXPECT_EQ(done.result, 0);
    EXPECT_EQ(done.stderrText, "");
    EXPECT_EQ(ok.calls, (std::vector<std::string>{"+r", "+r/a", "-r/a|"}));

    Recorder failed;
    failed.onEnd = [](Recorder& self, const XMLPath& path) {
        // Stopping with failure after r/b gives -1 and a line-1 parse error followed by Expat's
        // own reason.
        if (path.Equals(PathOf("r/b")))
            self.AbortParse(false);
    };
    ParseResult stopped = ParseText(failed, xml);
    EXPECT_EQ(stopped.result, -1);
    EXPECT_EQ(stopped.stderrText.rfind("Parse error at line 1:\n", 0), 0u);

    // Outside a parse nothing happens; a parse from a hook is refused.
    Recorder idle;
    // Nothing is parsing, so this call does nothing.
    idle.AbortParse(true);
    int nested = 0;
    // The nested Parse is refused before it opens anything, so the only message is "Already
    // parsing!" and the outer parse still succeeds.
    idle.onStart = [&](Recorder& self, const XMLPath&, const char**) { nested = self.Parse("/nonexistent"); };
    ParseResult outer = ParseText(idle, "<x/>");
    EXPECT_EQ(outer.result, 0);
    EXPECT_EQ(nested, -1);
    EXPECT_EQ(outer.stderrText, "Already parsing!\n");
}

TEST(XMLParserHelperTest, Failures)
{
    struct Case {
        const char* what;
        std::string xml;
        std::string stderrStart;
        std::size_t calls;
    };
    const Case cases[] = {
        {"empty file", "", "Parse error at line 1:\nno element found\n", 0},
        {"mismatched tag", "<a>\n<b></a>", "Parse error at line 2:\n", 2},
        {"doctype", "<!DOCTYPE a [<!ENTITY e \"boom\">]>\n<a>&e;</a>", "Parse error at line 1:\n", 0},
        {"external entity", "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>", "Parse error at line 1:\n", 0},
        {"undefined entity", "<a>&e;</a>", "Parse error at line 1:\nundefined entity\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder r;
        ParseResult p = ParseText(r, c.xml);
        EXPECT_EQ(p.result, -1);
        EXPECT_EQ(p.stderrText.rfind(c.stderrStart, 0), 0u) << p.stderrText;
        EXPECT_EQ(r.calls.size(), c.calls);
    }
    Recorder r;
    CaptureStderr();
    // A path that cannot be opened fails before any parsing, with only the open message.
    EXPECT_EQ(r.Parse("/nonexistent/file.xml"), -1);
    EXPECT_EQ(GetCapturedStderr(), "Open error\n");
}

TEST(XMLParserHelperTest, NestingDeeperThanTheLimitIsRefused)
{
    struct Case {
        std::size_t depth;
        int result;
    };
    const std::size_t limit = XMLParserHelper::kMaxDepth;
    // Exactly the limit passes; one more, or far more, fails.
    for (Case c : {Case{limit, 0}, Case{limit + 1, -1}, Case{30000, -1}}) {
        SCOPED_TRACE(c.depth);
        std::string xml;
        for (std::size_t i = 0; i < c.depth; ++i)
            xml += "<e a=\"1\">";
        xml += "text";
        for (std::size_t i = 0; i < c.depth; ++i)
            xml += "</e>";
        Recorder r;
        std::size_t deepest = 0;
        std::size_t ends = 0;
        r.onStart = [&](Recorder&, const XMLPath& path, const char**) { deepest = std::max(deepest, path.Size()); };
        r.onEnd = [&](Recorder&, const XMLPath& path) {
            deepest = std::max(deepest, path.Size());
            ++ends;
        };
        ParseResult p = ParseText(r, xml);
        EXPECT_EQ(p.result, c.result);
        // The hooks never see a path longer than the limit.
        EXPECT_EQ(deepest, std::min(c.depth, limit));
        if (c.result == 0) {
            EXPECT_EQ(p.stderrText, "");
            EXPECT_EQ(ends, c.depth);
        } else {
            // On refusal no end hook runs, because the handlers ignore everything after the limit
            // trips, and the 256 start calls are all that were recorded.
            EXPECT_EQ(p.stderrText, "Parse error at line 1:\nelements nested too deeply\n");
            EXPECT_EQ(ends, 0u);
            EXPECT_EQ(r.calls.size(), limit);
        }
    }
}
