/*
 * Tests XmlReplyGate, which is fed a reply in pieces and tells when it is done. Feed returns Open
 * while more bytes are needed, Complete once the root element has closed in a well-formed
 * document, and Bad otherwise. GetRefusal gives the reason for Bad, and Reset starts a new reply.
 * The tests check several things: completion on the exact closing byte wherever the pieces are
 * cut, refusal as soon as a fault arrives, the bounds on nesting depth and markup length, and
 * agreement with xmllint.
 */
#include "TestSupport.h"
#include "XmlReplyGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = XmlReplyGate::State;
using Refusal = XmlReplyGate::Refusal;

// Whole replies with what a search for the end would take for the root's close: its end tag in a
// comment, a processing instruction, a CDATA section and a nested element of the same name, "/>"
// and ">" in attribute values; characters of two and three bytes, and an 8-bit encoding.
const std::vector<std::string> kDocuments = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- </tagsdata> -->\n<?note </tagsdata>?>\n"
    "<tagsdata><tag name=\"IED1.Pos\" value=\"1>2 '/>'\"/>"
    "<tag name='\xC3\xA4\xE2\x82\xAC' value=\"&amp;&#x20AC;&lt;/tagsdata>\"/>"
    "<![CDATA[</tagsdata>]]><tagsdata/><tagsdata></tagsdata ></tagsdata\r\n>",
    "<r\n a='/>'/>",
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?><tagsdata value=\"\x80\"/>",
};

// Feeds text in pieces of the given size; the number of bytes fed when the state became final
// (text.size() + 1 when it stayed open).
size_t FedUntilFinal(XmlReplyGate& gate, const std::string& text, size_t piece)
{
    for (size_t at = 0; at < text.size(); at += piece) {
        // The last piece may be shorter than piece. Returning at + n counts every byte up to the
        // end of the piece in which the state turned final, so with a piece size of 1 this is the
        // exact byte.
        size_t n = std::min(piece, text.size() - at);
        if (gate.Feed(text.data() + at, n) != State::Open)
            return at + n;
    }
    return text.size() + 1;
}

TEST(XmlReplyGate, CompleteOnTheByteThatClosesTheRootWhereverThePiecesAreCut)
{
    XmlReplyGate gate;
    for (const std::string& doc : kDocuments) {
        SCOPED_TRACE(doc);
        gate.Reset();
        // Fed one byte at a time, each document must stay Open until its final byte.
        EXPECT_EQ(FedUntilFinal(gate, doc, 1), doc.size());
        EXPECT_EQ(gate.GetState(), State::Complete);
        // Every split into two feeds is tried. The first feed stays Open unless it holds the whole
        // document; at cut 0 it holds no bytes at all.
        for (size_t cut = 0; cut <= doc.size(); ++cut) {
            gate.Reset();
            State first = gate.Feed(doc.data(), cut);
            EXPECT_EQ(first, cut == doc.size() ? State::Complete : State::Open) << cut;
            EXPECT_EQ(gate.Feed(doc.data() + cut, doc.size() - cut), State::Complete) << cut;
        }
    }
}

TEST(XmlReplyGate, WhatFollowsTheRootInTheSamePiece)
{
    const std::string root = "<tagsdata><tag name=\"a\" value=\"1\"/></tagsdata>";
    const struct {
        const char* after;
        State state;
    } cases[] = {
        {"", State::Complete},
        {" \r\n\t", State::Complete},
        {"\n<!-- end -->\n<?done?>\n", State::Complete},
        {"junk", State::Bad},
        {"\n<tagsdata/>", State::Bad},
        {"&amp;", State::Bad},
        {"<!-- cut", State::Bad},
        {"\n<?done", State::Bad},
    };
    XmlReplyGate gate;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        gate.Reset();
        // All but the root's closing ">" goes first. Then ">" arrives together with what follows,
        // so the gate must judge the trailing text in the same piece.
        EXPECT_EQ(gate.Feed(root.data(), root.size() - 1), State::Open);
        std::string last = ">";
        last += c.after;
        EXPECT_EQ(gate.Feed(last.data(), last.size()), c.state);
        // The next bytes belong to no reply of this request.
        EXPECT_EQ(gate.Feed("junk", 4), c.state);
    }
}

struct BadCase {
    const char* what;
    std::string text;
    std::string knownBy;   // the fault is known once the text up to the end of this has arrived
    Refusal refusal;
};

// A DOCTYPE is refused as Doctype whether it has an internal subset or an external identifier. The
// other faults are Malformed.
const std::vector<BadCase> kBadReplies = {
    {"end tag of another element", "<tagsdata><tag></tagsdata><tag/>", "</tagsdata>", Refusal::Malformed},
    {"undefined entity", "<tagsdata>&e;</tagsdata>", "&e;", Refusal::Malformed},
    {"invalid UTF-8", "<tagsdata>\xC3\x28</tagsdata>", "\xC3\x28", Refusal::Malformed},
    {"unquoted attribute value", "<tagsdata a=1/>", "a=1", Refusal::Malformed},
    {"text before the root", "ok<tagsdata/>", "ok<", Refusal::Malformed},
    {"declaration after white space", " <?xml version=\"1.0\"?><a/>", "?>", Refusal::Malformed},
    {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-unknown\"?><a/>", "?>", Refusal::Malformed},
    {"DOCTYPE with entities", "<!DOCTYPE tagsdata [<!ENTITY e \"x\">]><tagsdata>&e;</tagsdata>",
     "<!DOCTYPE tagsdata [", Refusal::Doctype},
    {"DOCTYPE naming a file", "<!DOCTYPE tagsdata SYSTEM \"/etc/passwd\"><tagsdata/>", "passwd\">",
     Refusal::Doctype},
};

TEST(XmlReplyGate, RefusesABadReplyAsSoonAsTheFaultArrives)
{
    XmlReplyGate gate;
    for (const BadCase& c : kBadReplies) {
        SCOPED_TRACE(c.what);
        gate.Reset();
        size_t known = c.text.find(c.knownBy);
        ASSERT_NE(known, std::string::npos);
        // For "ok<tagsdata/>", knownBy is found at 0, so the state must be Bad within the first 3
        // bytes.
        EXPECT_LE(FedUntilFinal(gate, c.text, 1), known + c.knownBy.size());
        EXPECT_EQ(gate.GetState(), State::Bad);
        EXPECT_EQ(gate.GetRefusal(), c.refusal);
    }
}

std::string Nested(size_t levels)
{
    std::string xml;
    for (size_t i = 0; i < levels; ++i)
        xml += "<g>";
    for (size_t i = 0; i < levels; ++i)
        xml += "</g>";
    return xml;
}

TEST(XmlReplyGate, NestingAndMarkupAreBoundedButTextIsNot)
{
    // Four times the markup bound makes the over-long items overflow well within their text.
    const size_t big = XmlReplyGate::kMaxMarkup * 4;
    const struct {
        const char* what;
        std::string text;
        size_t piece;
        Refusal refusal;   // None: the reply completes
        size_t knownBy;    // for a refusal: bytes fed when it is known at the latest
    } cases[] = {
        {"nested to the bound", Nested(XmlReplyGate::kMaxDepth), 1, Refusal::None, 0},
        {"nested past the bound", Nested(XmlReplyGate::kMaxDepth + 1), 1, Refusal::TooDeep,
         3 * (XmlReplyGate::kMaxDepth + 1)},
        {"long text", "<r>" + std::string(big, 'x') + "</r>", 4096, Refusal::None, 0},
        {"long CDATA section", "<r><![CDATA[" + std::string(big, 'x') + "]]></r>", 4096, Refusal::None, 0},
        {"long attribute value", "<r a=\"" + std::string(big, 'x') + "\"/>", 4096, Refusal::MarkupTooLong,
         XmlReplyGate::kMaxMarkup + 4096},
        {"long comment", "<r><!--" + std::string(big, 'x') + "--></r>", 4096, Refusal::MarkupTooLong,
         XmlReplyGate::kMaxMarkup + 4096},
        {"long processing instruction", "<?p " + std::string(big, 'x') + "?><r/>", 4096,
         Refusal::MarkupTooLong, XmlReplyGate::kMaxMarkup + 4096},
    };
    XmlReplyGate gate;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gate.Reset();
        size_t fed = FedUntilFinal(gate, c.text, c.piece);
        if (c.refusal == Refusal::None) {
            EXPECT_EQ(gate.GetState(), State::Complete);
            EXPECT_EQ(fed, c.text.size());
        } else {
            EXPECT_EQ(gate.GetState(), State::Bad);
            EXPECT_EQ(gate.GetRefusal(), c.refusal);
            EXPECT_LE(fed, c.knownBy);
        }
    }
}

TEST(XmlReplyGate, AgreesWithXmllintOnWhatIsWellFormed)
{
    if (!HaveTool("xmllint"))
        ORVANTA_SKIP() << "xmllint is not installed";
    // Doctype cases are left out because the gate refuses them however they are formed. Only
    // Malformed cases and the trailing-text variants are compared.
    std::vector<std::string> texts = kDocuments;
    for (const BadCase& c : kBadReplies)
        if (c.refusal == Refusal::Malformed)
            texts.push_back(c.text);
    for (const char* after : {" \n", "<!-- end --><?done?>", "junk", "<!-- cut", "<r/>"})
        texts.push_back("<r><t a=\"1\"/></r>" + std::string(after));
    TempDir folder;
    XmlReplyGate gate;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        gate.Reset();
        gate.Feed(text.data(), text.size());
        // xmllint runs with --noout and --nonet on a file holding the same text. Exit status 0
        // counts as well-formed.
        bool wellFormed = RunTool({"xmllint", "--noout", "--nonet", folder.Write("reply.xml", text)}) == 0;
        EXPECT_EQ(gate.GetState() == State::Complete, wellFormed);
        // After the whole text has been fed, the gate must have decided, one way or the other.
        EXPECT_NE(gate.GetState(), State::Open);
    }
}

} // namespace
