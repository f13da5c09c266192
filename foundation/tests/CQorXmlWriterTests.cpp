/*
 * Tests a streaming XML writer against exact expected text: two-space indentation per nesting
 * level, escaping, the different end-tag forms, attribute lists ended by "XXX", namespaced
 * attributes and conversion of non-UTF-8 bytes. Every test runs under ScopedScriptedUi, which
 * records the message boxes and file dialogs the writer raises, so failures are checked by their
 * box text and Open's fallback dialogs can be scripted. The file at the path appears only once the
 * writer closes or is destroyed. A failed or discarded writer leaves an existing file as it was
 * and passes nothing more to its output sink.
 */
#include "CQorXml.h"
#include "TestSupport.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

using Dravken::Formats::CQorXml;
namespace fs = std::filesystem;

namespace {

// Every expected document starts with this declaration, and the root element follows on a new
// line.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

bool WellFormed(const std::string& path)
{
    // When xmllint isn't installed the check passes, so well-formedness is only verified on
    // machines that have the tool.
    return !HaveTool("xmllint") || RunTool({"xmllint", "--noout", path}) == 0;
}

// Writes one document through the calls of write (no box expected) and returns the file's text.
std::string Written(const std::function<void(CQorXml&, const std::string& path)>& write)
{
    // Created first so it outlives the writer and still records any box raised while the writer is
    // destroyed.
    ScopedScriptedUi ui;
    TempDir dir;
    const std::string path = dir / "out.xml";
    {
        // The inner scope destroys the writer before the file is read, because destruction closes
        // any open elements and completes the file.
        CQorXml xml;
        EXPECT_TRUE(xml.Open(path, false));
        write(xml, path);
        EXPECT_TRUE(xml.Ok());
    }
    EXPECT_TRUE(WellFormed(path));
    // An empty message list means the whole write raised no box.
    EXPECT_EQ(ui->Messages(), std::vector<std::string>());
    return ReadFileText(path);
}

} // namespace

TEST(QorXmlWriter, LayoutEscapingAndEndTags)
{
    const std::string text = Written([](CQorXml& xml, const std::string&) {
        // The list holds the element name, then name/value pairs, and ends with "XXX". Attribute
        // values escape <, >, & and the double quote.
        xml.WriteStartElementAttributes({"DeviceConfig", "Version", "2", "Name", "a<b>&\"c\"", "XXX"});
        xml.WriteStartElement("Resources");
        // An empty element written from a list ends with " />" on its own line.
        xml.WriteEmptyElementAttributes({"Server", "IP", "192.168.0.250", "XXX"});
        // Text content escapes < and & but leaves double quotes and the newline as they are, with
        // no indentation added after the newline.
        xml.WriteTextElement("Note", "x < y & \"z\"\nline 2");
        // An empty text element still gets a start tag and a full end tag, not the " />" form.
        xml.WriteTextElement("Empty", "");
        // The value goes into an attribute named "value", as the expected RPI line shows.
        xml.WriteValueElement("RPI", "10");
        xml.WriteAttributeElement("Tag", "Name", "T1");
        xml.WriteStartElementWithAttribute("Group", "id", "G");
        // WriteFullEndElement writes "</Group>" even though Group has no content.
        xml.WriteFullEndElement();
        xml.WriteStartElement("Short");
        // WriteEndElement on an element without content gives the short " />" form.
        xml.WriteEndElement();
        // Closes Resources, and its end tag goes on its own line at Resources' indentation.
        xml.WriteFullEndElement();
        xml.WriteStartElement("Mixed");
        // Once text is written inside Mixed, its child and end tag follow on the same line, so no
        // whitespace is added to mixed content.
        xml.WriteString("text ");
        xml.WriteStartElement("Inner");
        xml.WriteEndElement();
        xml.WriteFullEndElement();
        xml.WriteFullEndElement();
        EXPECT_TRUE(xml.Close());
    });
    EXPECT_EQ(text,
              std::string(kDeclaration) +
                  "\n<DeviceConfig Version=\"2\" Name=\"a&lt;b&gt;&amp;&quot;c&quot;\">"
                  "\n  <Resources>"
                  "\n    <Server IP=\"192.168.0.250\" />"
                  "\n    <Note>x &lt; y &amp; \"z\"\nline 2</Note>"
                  "\n    <Empty></Empty>"
                  "\n    <RPI value=\"10\"></RPI>"
                  "\n    <Tag Name=\"T1\"></Tag>"
                  "\n    <Group id=\"G\"></Group>"
                  "\n    <Short />"
                  "\n  </Resources>"
                  "\n  <Mixed>text <Inner /></Mixed>"
                  "\n</DeviceConfig>");
}

TEST(QorXmlWriter, AttributeListForms)
{
    const std::string text = Written([](CQorXml& xml, const std::string&) {
        const char* root[] = {"Root", "XXX"};
        // The array form ends at "XXX", so a root with no pairs is written as a bare start tag.
        xml.WriteStartElementAttributes(root);
        // Everything after "XXX" is ignored, so Bare gets no attributes.
        const char* bare[] = {"Bare", "XXX", "ignored", "value"};
        xml.WriteEmptyElementAttributes(bare);
        // A null value writes the attribute with an empty value, Hidden="".
        const char* nullValue[] = {"Member", "Name", "M", "Hidden", nullptr, "XXX"};
        xml.WriteEmptyElementAttributes(nullValue);
        // "XXX" is compared exactly; other letter cases are attribute names.
        xml.WriteEmptyElementAttributes({"Case", "xxx", "1", "XXX"});
        // A vector list may also end without "XXX".
        xml.WriteEmptyElementAttributes({"Unclosed", "a", "1"});
    });
    // Root was never closed by a call, so its end tag comes from the writer's destructor.
    EXPECT_EQ(text, std::string(kDeclaration) +
                        "\n<Root>\n  <Bare />\n  <Member Name=\"M\" Hidden=\"\" />"
                        "\n  <Case xxx=\"1\" />\n  <Unclosed a=\"1\" />\n</Root>");
}

TEST(QorXmlWriter, DestructorClosesOpenElements)
{
    const std::string text = Written([](CQorXml& xml, const std::string& path) {
        // Three elements are left open. The destructor closes C, B and A in that order, and C
        // stays on one line because it holds text.
        xml.WriteStartElement("A");
        xml.WriteStartElement("B");
        xml.WriteStartElement("C");
        xml.WriteString("t");
        EXPECT_FALSE(fs::exists(path)) << "the file is complete only when the writer closes";
    });
    EXPECT_EQ(text, std::string(kDeclaration) + "\n<A>\n  <B>\n    <C>t</C>\n  </B>\n</A>");
}

TEST(QorXmlWriter, FailuresShowBoxesAndKeepTheOldFile)
{
    struct Case {
        const char* what;
        void (*write)(CQorXml&);
        const char* box;
    };
    // Each case starts with Root open over an existing file and then runs one failing call. The
    // box text is the first message and also the start of LastError.
    const Case cases[] = {
        {"empty list", [](CQorXml& x) { x.WriteEmptyElementAttributes({}); },
         "Error writing multi-no-end-element tag."},
        {"bad attribute name",
         [](CQorXml& x) { x.WriteStartElementAttributes({"E", "bad name", "1", "XXX"}); },
         "Error writing multi-no-end-element tag."},
        {"duplicate attribute",
         [](CQorXml& x) { x.WriteEmptyElementAttributes({"E", "a", "1", "a", "2", "XXX"}); },
         "Error writing multi-no-end-element tag."},
        {"bad element name", [](CQorXml& x) { x.WriteStartElement("1abc"); },
         "Error writing start tag."},
        {"control character", [](CQorXml& x) { x.WriteTextElement("T", std::string("a\x01", 2)); },
         "Error writing text element.\nInvalid character 0x01 in the text."},
        {"end without element",
         [](CQorXml& x) {
             // The first call closes Root, so the second finds no element open.
             x.WriteFullEndElement();
             x.WriteFullEndElement();
         },
         "Error writing full end tag.\nNo element is open."},
        {"second root",
         [](CQorXml& x) {
             // After Root is closed, a new element would be a second root, and that is refused.
             x.WriteFullEndElement();
             x.WriteStartElement("Again");
         },
         "Error writing start tag."},
    };
    // Each case gets its own UI recorder and directory, so its messages and file are checked on
    // their own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedScriptedUi ui;
        TempDir dir;
        // The file already holds "old", which lets the test show that a failed write never
        // replaces it.
        const std::string path = dir.Write("old.xml", "old");
        CQorXml xml;
        ASSERT_TRUE(xml.Open(path, false));
        xml.WriteStartElement("Root");
        c.write(xml);
        EXPECT_FALSE(xml.Ok());
        // rfind at position 0 can only match at the start, so this checks that LastError begins
        // with the box text; it may carry more after it.
        EXPECT_EQ(xml.LastError().rfind(c.box, 0), 0u) << xml.LastError();
        // A write after the failure must not make Close succeed or replace the file.
        xml.WriteStartElement("GoesOn");
        EXPECT_FALSE(xml.Close());
        EXPECT_EQ(ReadFileText(path), "old");
        ASSERT_GE(ui->Messages().size(), 2u);
        EXPECT_EQ(ui->Messages().front(), c.box);
        // The last box is the writing error, and it names the target path.
        EXPECT_EQ(ui->LastMessage(), "Error: Writing XML File\n" + path);
    }
}

// The sink gets the file's bytes in order while the document is written; after a failure or a
// discard it gets nothing more, so what it got is never taken for a whole document.
TEST(QorXmlWriter, OutputSinkFollowsTheWriting)
{
    struct Case {
        const char* what;
        void (*end)(CQorXml&);
        bool fileWritten;
    };
    // fileWritten says whether the case ends with a complete file. Close and destruction do; a
    // failed write and Discard don't.
    const Case cases[] = {
        {"closed", [](CQorXml& x) { EXPECT_TRUE(x.Close()); }, true},
        {"destroyed", [](CQorXml&) {}, true},
        {"failed write",
         [](CQorXml& x) {
             // "1bad" is not a valid element name, so this write fails.
             x.WriteStartElement("1bad");
             // 5000 bytes after the failure would pass the 1000-byte piece size several times, so
             // any piece that reached the sink here would show in the count.
             x.WriteTextElement("After", std::string(5000, 'a'));
             EXPECT_FALSE(x.Close());
         },
         false},
        {"discarded", [](CQorXml& x) { x.Discard(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedScriptedUi ui;
        TempDir dir;
        const std::string path = dir / "out.xml";
        std::vector<std::string> pieces;
        std::string streamed;
        std::size_t beforeEnd = 0;
        {
            CQorXml xml;
            ASSERT_TRUE(xml.Open(path, false));
            // The second argument is the piece size. While writing, bytes are passed on in pieces
            // of at least 1000.
            xml.SetOutputSink([&](std::string_view bytes) { pieces.emplace_back(bytes); }, 1000);
            xml.WriteStartElement("DeviceConfig");
            xml.WriteStartElement("tags");
            // 300 tag lines of roughly 40 bytes each give well over 5000 bytes, enough for the
            // five pieces checked below.
            for (int i = 0; i < 300; ++i)
                xml.WriteEmptyElementAttributes({"tag", "t", "REAL", "n", "IED1$MX$v" + std::to_string(i), "XXX"});
            xml.WriteFullEndElement();
            // The pieces are counted before the end call, which separates what arrived during
            // writing from what arrived at the end.
            beforeEnd = pieces.size();
            for (const std::string& piece : pieces)
                streamed += piece;
            c.end(xml);
        }
        EXPECT_GE(beforeEnd, 5u) << "pieces come while the document is written";
        // Every piece seen so far except the last must reach the piece size; the last may be
        // shorter.
        for (std::size_t i = 0; i + 1 < beforeEnd; ++i)
            EXPECT_GE(pieces[i].size(), 1000u) << i;
        if (c.fileWritten) {
            // On a good end the unsent rest arrives as exactly one more piece, and all pieces
            // joined equal the file.
            EXPECT_EQ(pieces.size(), beforeEnd + 1) << "the rest comes once, with the file";
            for (std::size_t i = beforeEnd; i < pieces.size(); ++i)
                streamed += pieces[i];
            EXPECT_TRUE(streamed == ReadFileText(path));
            EXPECT_TRUE(WellFormed(path));
        } else {
            EXPECT_EQ(pieces.size(), beforeEnd) << "nothing after the failure";
            EXPECT_FALSE(fs::exists(path));
        }
    }
}

TEST(QorXmlWriter, NonUtf8BytesAreWindows1252)
{
    const std::string text = Written([](CQorXml& xml, const std::string&) {
        // The lone bytes 0xE9 and 0x80 are not valid UTF-8. Each is read as a Windows-1252
        // character and written in its UTF-8 form, two and three bytes here. The valid two-byte
        // sequence at the end passes through unchanged.
        xml.WriteTextElement("T", "caf\xE9 \x80 \xC3\xA9");
    });
    EXPECT_EQ(text, std::string(kDeclaration) + "\n<T>caf\xC3\xA9 \xE2\x82\xAC \xC3\xA9</T>");
}

TEST(QorXmlWriter, NamespaceAttributes)
{
    const std::string text = Written([](CQorXml& xml, const std::string&) {
        xml.WriteStartElement("Root");
        // An empty prefix with the local name "xmlns" writes the default namespace declaration as
        // given.
        xml.WriteNsAttribute("", "xmlns", "", "urn:a");
        // A prefixed attribute whose namespace isn't declared yet adds an xmlns:xsi declaration,
        // placed after the attribute that needed it.
        xml.WriteNsAttribute("xsi", "noNamespaceSchemaLocation", "http://www.w3.org/2001/XMLSchema-instance", "c.xsd");
        xml.WriteStartElement("Child");
        // On Child the prefix is already declared by Root, so no second declaration is written.
        xml.WriteNsAttribute("xsi", "type", "http://www.w3.org/2001/XMLSchema-instance", "T");
    });
    EXPECT_EQ(text,
              std::string(kDeclaration) +
                  "\n<Root xmlns=\"urn:a\" xsi:noNamespaceSchemaLocation=\"c.xsd\" "
                  "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n  <Child xsi:type=\"T\" />\n</Root>");
}

TEST(QorXmlOpen, FailureOffersAnotherFileOfTheSameKind)
{
    ScopedScriptedUi ui;
    TempDir dir;
    // The directory "missing" doesn't exist, so opening for writing fails and the writer offers a
    // save dialog instead.
    const std::string bad = dir / "missing/Plant.cfg";
    const std::string good = dir / "Plant.cfg";
    // Two answers are queued. The first path fails too and brings up a second dialog; the second
    // path works.
    ui->QueueFile(dir / "still-missing/x.cfg");
    ui->QueueFile(good);
    {
        CQorXml xml;
        // Open still returns true, because a file picked in a dialog could be opened.
        EXPECT_TRUE(xml.Open(bad, false));
        // FileName reports the path actually opened, not the one passed in.
        EXPECT_EQ(xml.FileName(), good);
        xml.WriteStartElement("DeviceConfig");
    }
    EXPECT_TRUE(fs::exists(good));
    std::vector<ScriptedUiServices::Record> dialogs;
    for (const auto& r : ui->Records())
        if (r.kind == ScriptedUiServices::Record::File)
            dialogs.push_back(r);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[0].file.save);
    // The filter and default extension follow the extension of the name passed to Open, here
    // "cfg".
    EXPECT_EQ(dialogs[0].file.filter, "Configuration Files (*.cfg)|*.cfg|All Files (*.*)|*.*");
    EXPECT_EQ(dialogs[0].file.defaultExtension, "cfg");
    EXPECT_EQ(dialogs[0].file.initialName, "Plant.cfg");
    EXPECT_TRUE(dialogs[0].file.overwritePrompt);
    // The second dialog starts from the file name of the failed choice before it.
    EXPECT_EQ(dialogs[1].file.initialName, "x.cfg");
    EXPECT_TRUE(ui->Messages().empty());
}

TEST(QorXmlOpen, CancelShowsTheBoxAndLaterWritesDoNothing)
{
    ScopedScriptedUi ui;
    TempDir dir;
    {
        CQorXml xml;
        ui->QueueFileCancel();
        // With an empty name and a cancelled dialog, Open fails. The dialog filter falls back to
        // all files and a box follows, which makes two records.
        EXPECT_FALSE(xml.Open("", false));
        ASSERT_EQ(ui->Records().size(), 2u);
        EXPECT_EQ(ui->Records()[0].file.initialName, "");
        EXPECT_EQ(ui->Records()[0].file.filter, "All Files (*.*)|*.*");
        EXPECT_EQ(ui->LastMessage(), "Error: Opening XML File\n");

        ui->Clear();
        const std::string missing = dir / "nope.prx";
        // With true as the second argument, the filter follows ".prx" and there is no overwrite
        // prompt. The box names the path that failed.
        EXPECT_FALSE(xml.Open(missing, true));
        EXPECT_EQ(ui->Records()[0].file.filter, "Project Files (*.prx)|*.prx|All Files (*.*)|*.*");
        EXPECT_FALSE(ui->Records()[0].file.overwritePrompt);
        EXPECT_EQ(ui->LastMessage(), "Error: Opening XML File\n" + missing);

        ui->Clear();
        // After a failed Open, writes do nothing and raise no boxes or dialogs, as the empty
        // record list after the scope shows.
        xml.WriteStartElement("X");
        xml.WriteEndElement();
        // AddFileElement returns false on a writer that never opened.
        EXPECT_FALSE(xml.AddFileElement(dir.Write("f.txt", "x")));
        EXPECT_FALSE(xml.Ok());
    }
    EXPECT_TRUE(ui->Records().empty());
    EXPECT_FALSE(fs::exists(dir / "nope.prx"));
}
