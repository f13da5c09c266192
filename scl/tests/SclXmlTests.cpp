/*
 * Tests the pugixml helpers: GetXmlText, GetXmlAttribute, the SCL loaders with their SclXmlError,
 * and the SclXPath query wrapper. Load parses a string and fails the test on a parse error.
 */
#include "SclXPath.h"
#include "SclXml.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

pugi::xml_document Load(const std::string& text)
{
    pugi::xml_document doc;
    SclXmlError error;
    // EXPECT rather than ASSERT, so a parse failure is reported with its reason and the test
    // continues on an empty document.
    EXPECT_TRUE(LoadSclDocumentText(doc, text, &error)) << error.reason;
    return doc;
}

}  // namespace

TEST(SclXml, ElementTextIsTheTrimmedTextOfAllDescendants)
{
    // Text and CDATA of all descendants are joined, comments are skipped, entities are decoded and
    // the ends are trimmed. In b, the blank between </i> and the CDATA is dropped, and the CDATA's
    // trailing space is trimmed.
    pugi::xml_document doc = Load(
        "<r><a> 10.0.0.5 </a><b>\n\t x<i>y</i> <![CDATA[z ]]>\n</b><c/><d>10.<!-- note -->0.0.6</d>"
        "<e>&lt;&amp;&gt;</e><f>  </f></r>");
    pugi::xml_node r = doc.child("r");
    EXPECT_EQ(GetXmlText(r.child("a")), "10.0.0.5");
    EXPECT_EQ(GetXmlText(r.child("b")), "xyz");  // blank-only text between elements is no content
    EXPECT_EQ(GetXmlText(r.child("c")), "");
    EXPECT_EQ(GetXmlText(r.child("d")), "10.0.0.6");
    EXPECT_EQ(GetXmlText(r.child("e")), "<&>");
    EXPECT_EQ(GetXmlText(r.child("f")), "");
    EXPECT_EQ(GetXmlText(pugi::xml_node()), "");
}

TEST(SclXml, DeeplyNestedTextDoesNotExhaustTheStack)
{
    // 200000 levels deep, so a walk that recursed once per level would run out of call stack.
    const int depth = 200000;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += "deep";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    pugi::xml_document doc = Load(text);
    EXPECT_EQ(GetXmlText(doc.first_child()), "deep");
}

TEST(SclXml, AttributeWithDefault)
{
    // Values are returned untrimmed. The default applies only when the attribute is missing, so an
    // empty desc gives "", and names are case-sensitive.
    pugi::xml_document doc = Load("<IED name=\"A\" desc=\"\" type=\" T \"/>");
    pugi::xml_node ied = doc.child("IED");
    EXPECT_EQ(GetXmlAttribute(ied, "name"), "A");
    EXPECT_EQ(GetXmlAttribute(ied, "desc", "none"), "");
    EXPECT_EQ(GetXmlAttribute(ied, "type"), " T ");
    EXPECT_EQ(GetXmlAttribute(ied, "manufacturer", "none"), "none");
    EXPECT_EQ(GetXmlAttribute(ied, "Name", "none"), "none");
}

TEST(SclXml, LoadRefusesDoctypeAndMalformedFiles)
{
    TempDir dir;
    pugi::xml_document doc;
    SclXmlError error;
    const std::string doctype = dir.Write("d.scd",
        "<?xml version=\"1.0\"?><!DOCTYPE SCL [<!ENTITY x \"y\">]><SCL><IED name=\"&x;\"/></SCL>");
    // A DOCTYPE is refused with its own code before any entity is expanded, and the document is
    // left empty.
    EXPECT_FALSE(LoadSclDocument(doc, doctype, &error));
    EXPECT_EQ(error.code, kSclXmlDoctypeRefused);
    EXPECT_FALSE(doc.first_child());

    const std::string broken = dir.Write("b.scd", "<SCL><IED name=\"A\"></SCL>");
    error = SclXmlError();
    EXPECT_FALSE(LoadSclDocument(doc, broken, &error));
    EXPECT_NE(error.code, 0u);
    EXPECT_FALSE(error.reason.empty());
    EXPECT_FALSE(doc.first_child());

    // A missing file reports pugixml's file-not-found status as the code. The error argument may
    // be omitted.
    EXPECT_FALSE(LoadSclDocument(doc, dir / "missing.scd", &error));
    EXPECT_EQ(error.code, static_cast<unsigned>(pugi::status_file_not_found));

    const std::string good = dir.Write("g.scd", "<SCL><IED name=\"A\"/></SCL>");
    EXPECT_TRUE(LoadSclDocument(doc, good));
    EXPECT_TRUE(doc.child("SCL").child("IED"));
}

TEST(SclXml, QueriesMatchNamesAsWrittenAndTakeFileTextsAsVariables)
{
    // Names are matched as written, so scl:IED is left out even in the same namespace, and
    // "//SCL/IED" finds 3.
    pugi::xml_document doc = Load(
        "<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\" xmlns:scl=\"http://www.iec.ch/61850/2003/SCL\">"
        "<IED name=\"O'Brien &quot;1&quot;\" desc=\"first\"/><scl:IED name=\"P\"/>"
        "<IED name=\"x' or '1'='1\" desc=\"second\"/><IED name=\"Q\" desc=\"third\"/></SCL>");
    SclXPath all("//SCL/IED");
    EXPECT_EQ(all.Nodes(doc).size(), 3u);

    // $name is bound through Set, so quotes in the value are compared literally and cannot change
    // the expression. The second query finds only the IED with that exact name. Set returns the
    // query for chaining, and Text of an IED with no text content is "".
    SclXPath byName("//SCL/IED[@name=$name]", {"name"});
    EXPECT_EQ(GetXmlAttribute(byName.Set("name", "O'Brien \"1\"").First(doc), "desc"), "first");
    EXPECT_EQ(GetXmlAttribute(byName.Set("name", "x' or '1'='1").First(doc), "desc"), "second");
    EXPECT_FALSE(byName.Set("name", "P").First(doc));
    EXPECT_FALSE(byName.Set("name", "q").Exists(doc));
    EXPECT_EQ(byName.Set("name", "Q").Text(doc), "");
    EXPECT_EQ(SclXPath("//SCL/IED[2]/@desc").Text(doc), "second");
    // A null context node gives no first node and an empty list.
    EXPECT_FALSE(all.First(pugi::xml_node()));
    EXPECT_EQ(all.Nodes(pugi::xml_node()).size(), 0u);
}
