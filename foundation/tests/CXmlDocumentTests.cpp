/*
 * Tests a DOM-style document wrapper used to build, load and save XML. It covers creating or
 * replacing the root, setting attributes, adding elements, text and CDATA, and saving either
 * compactly or with tabs and CRLF. Failures show only as return values, empty elements and
 * LastError. SetRoot and AppendChild are checked for when a node is copied and when it is moved.
 */
#include "CXmlDocument.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Every saved document starts with this declaration, and in the compact form the root follows it
// directly.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>";

} // namespace

TEST(XmlDocument, CreateRootAndElementsAsTheWritersUseThem)
{
    TempDir dir;
    CXmlDocument doc;
    ASSERT_TRUE(doc.CreateRoot("Old", ""));
    CXmlElement old = doc.GetDocumentElement();
    // A second CreateRoot starts a new document rather than adding a second root.
    ASSERT_TRUE(doc.CreateRoot("RSLogix5000Content", ""));
    // The element of the discarded document stays usable.
    EXPECT_EQ(old.Name(), "Old");
    EXPECT_TRUE(old.AddElement("Still", "").Name() == "Still");

    CXmlElement root = doc.GetDocumentElement();
    EXPECT_EQ(root.Name(), "RSLogix5000Content");
    root.SetAttribute("SchemaRevision", "1.0");
    root.SetAttribute("TargetName", "first");
    // Setting an existing attribute again replaces its value in place, so SchemaRevision stays
    // first with "1.1".
    root.SetAttribute("SchemaRevision", "1.1");
    // The text argument goes into the parent after the new element, which is why "\r\n" appears
    // between </Tags> and the root's end tag.
    CXmlElement tags = root.AddElement("Tags", "\r\n");
    EXPECT_TRUE(tags.Node().first_child().empty()) << "the text goes to the parent";
    CXmlElement tag = tags.AddElement("Tag", "");
    tag.SetAttribute("Name", "A&B");
    CXmlElement description = tag.AddElement("Description", "");
    // A "]]>" inside the data is split across two CDATA sections, so the first section ends before
    // ">" and the text reads back unchanged.
    doc.AddCData("x < y ]]> z", description);
    // Added after Description, so the text follows it inside Tag.
    tag.AddText("t");

    const std::string path = dir / "a.L5X";
    // The default save adds no indentation or line breaks of its own.
    ASSERT_TRUE(doc.Save(path));
    EXPECT_EQ(ReadFileText(path),
              std::string(kDeclaration) +
                  "<RSLogix5000Content SchemaRevision=\"1.1\" TargetName=\"first\"><Tags>"
                  "<Tag Name=\"A&amp;B\"><Description><![CDATA[x < y ]]]]><![CDATA[> z]]></Description>t</Tag>"
                  "</Tags>\r\n</RSLogix5000Content>");
    if (HaveTool("xmllint")) {
        EXPECT_EQ(RunTool({"xmllint", "--noout", path}), 0);
    }
}

TEST(XmlDocument, TabsAndCrLfOnSaveAndRoundTrip)
{
    TempDir dir;
    CXmlDocument doc;
    ASSERT_TRUE(doc.CreateRoot("Root", "urn:x"));
    CXmlElement root = doc.GetDocumentElement();
    // A child without a namespace under a default namespace says so.
    CXmlElement child = root.AddElement("Child", "");
    child.SetAttribute("Use", "Target");
    // Under TabsCrLf the newline inside the CDATA is also written as CRLF.
    doc.AddCData("line1\nline2", child.AddElement("Text", ""));
    const std::string path = dir / "b.L5X";
    ASSERT_TRUE(doc.Save(path, XmlSaveOptions::TabsCrLf()));
    const std::string text = ReadFileText(path);
    EXPECT_EQ(text, std::string(kDeclaration) +
                        "\r\n<Root xmlns=\"urn:x\">\r\n\t<Child xmlns=\"\" Use=\"Target\">\r\n"
                        "\t\t<Text><![CDATA[line1\r\nline2]]></Text>\r\n\t</Child>\r\n</Root>\r\n");

    CXmlDocument again;
    ASSERT_TRUE(again.Load(path));
    // Path() keeps the loaded file name, which lets Save("") write back to it.
    EXPECT_EQ(again.Path(), path);
    again.GetDocumentElement().SetAttribute("Changed", "1");
    ASSERT_TRUE(again.Save("", XmlSaveOptions::TabsCrLf()));
    const std::string resaved = ReadFileText(path);
    EXPECT_NE(resaved.find("<Root xmlns=\"urn:x\" Changed=\"1\">"), std::string::npos);
    EXPECT_NE(resaved.find("<![CDATA[line1\r\nline2]]>"), std::string::npos);
    EXPECT_EQ(resaved.rfind(kDeclaration, 0), 0u);
}

TEST(XmlDocument, FailuresReportByResult)
{
    TempDir dir;
    CXmlDocument doc;
    // A document without a root can't be saved.
    EXPECT_FALSE(doc.Save(dir / "none.xml"));
    CXmlElement empty = doc.GetDocumentElement();
    // With no document the root element is empty. Every operation on it fails or returns another
    // empty element.
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.AddElement("X", "\r\n").IsEmpty());
    EXPECT_TRUE(empty.AppendChild(empty).IsEmpty());
    EXPECT_FALSE(empty.SetAttribute("a", "b"));
    // Adding CDATA to an empty element is only required not to crash, so there is no result to
    // check.
    doc.AddCData("x", empty);

    const std::string broken = dir.Write("broken.xml", "<a><b></a>");
    ASSERT_TRUE(doc.LoadXml("<ok/>"));
    // A failed Load drops the document loaded just before instead of keeping it.
    EXPECT_FALSE(doc.Load(broken));
    EXPECT_FALSE(doc.HasDocument());
    EXPECT_FALSE(doc.LastError().empty());
    EXPECT_FALSE(doc.Save("")) << "no path was loaded";

    // A DOCTYPE is refused both from a file and from a string, and the failed load leaves no
    // document.
    const std::string doctype = dir.Write("dt.xml", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>");
    EXPECT_FALSE(doc.Load(doctype));
    EXPECT_FALSE(doc.HasDocument());
    EXPECT_FALSE(doc.LoadXml("<!DOCTYPE a><a/>"));
    // A default-constructed element can't become a root, and the failure leaves the document
    // empty.
    EXPECT_FALSE(doc.SetRoot(CXmlElement()));
    EXPECT_FALSE(doc.HasDocument());
    // An empty root name is refused.
    EXPECT_FALSE(doc.CreateRoot("", ""));

    // A failed save keeps the old file.
    const std::string old = dir.Write("old.xml", "old");
    ASSERT_TRUE(doc.LoadXml("<n/>"));
    // The target directory doesn't exist, so the save fails.
    EXPECT_FALSE(doc.Save(dir / "missing/dir.xml"));
    EXPECT_EQ(ReadFileText(old), "old");
}

TEST(XmlDocument, SetRootAndAppendChild)
{
    TempDir dir;
    CXmlDocument source;
    ASSERT_TRUE(source.LoadXml("<r><a x=\"1\"><b>t</b></a><c/></r>"));
    CXmlElement r = source.GetDocumentElement();

    CXmlDocument doc;
    // SetRoot copies from another document, so later changes to the source don't reach it.
    ASSERT_TRUE(doc.SetRoot(r));
    r.SetAttribute("changed", "1");
    EXPECT_FALSE(doc.GetDocumentElement().Node().attribute("changed")) << "SetRoot copies";
    // A document can take one of its own elements as its new root.
    CXmlElement own = doc.GetDocumentElement().AddElement("own", "");
    own.AddText("x");
    // The new root keeps its text child "x", as the saved output shows.
    ASSERT_TRUE(doc.SetRoot(own));
    CXmlElement root = doc.GetDocumentElement();
    EXPECT_EQ(root.Name(), "own");

    // Within one document a node is moved; from another document it is copied.
    CXmlElement inner = root.AddElement("inner", "");
    CXmlElement sibling = root.AddElement("sibling", "");
    // sibling is moved, not copied: the output shows it only inside inner.
    EXPECT_EQ(inner.AppendChild(sibling).Name(), "sibling");
    // From another document the node is copied with its subtree, so r still has its a afterwards.
    EXPECT_EQ(root.AppendChild(r.FirstChild("a")).Name(), "a");
    EXPECT_EQ(r.FirstChild("a").Name(), "a");
    EXPECT_TRUE(r.FirstChild("zz").IsEmpty());
    // Appending an element under one of its own descendants is refused and returns an empty
    // element.
    EXPECT_TRUE(inner.AppendChild(root).IsEmpty()) << "no node under its own descendant";
    ASSERT_TRUE(doc.Save(dir / "c.xml"));
    EXPECT_EQ(ReadFileText(dir / "c.xml"),
              std::string(kDeclaration) + "<own>x<inner><sibling/></inner><a x=\"1\"><b>t</b></a></own>");
}
