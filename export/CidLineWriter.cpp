/*
 * Builds an XML document as one growing string. The constructor writes the declaration; Open and
 * OpenRoot write a start tag and then push the element name onto open_; Close pops that name and
 * writes the end tag. StartLine indents each line with one tab per element in open_, so the
 * indentation follows the nesting only when every Open is matched by a Close in order.
 */
#include "CidLineWriter.h"

namespace {
constexpr const char* kLineEnd = "\r\n";
}

CidLineWriter::CidLineWriter()
{
    text_ = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kLineEnd + kLineEnd;
}

// Entities for &, < and > are written in every case. A quote, tab or line feed becomes a reference
// only when attribute is true, and a carriage return always becomes &#13;. Example: the attribute
// value a"b<c comes out as a&quot;b&lt;c.
std::string CidLineWriter::Escape(const std::string& value, bool attribute)
{
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        // Kept as they are when the value is read back (a reader folds them in attributes).
        case '\t': out += attribute ? "&#9;" : "\t"; break;
        case '\n': out += attribute ? "&#10;" : "\n"; break;
        case '\r': out += "&#13;"; break;
        default: out += c;
        }
    }
    return out;
}

void CidLineWriter::StartLine()
{
    // The depth is the count of elements still open, so a tag written after two unmatched Opens
    // starts with two tabs.
    text_.append(open_.size(), '\t');
}

void CidLineWriter::StartTag(const char* name, Attributes attributes)
{
    StartLine();
    text_ += '<';
    text_ += name;
    // Attribute names are appended as given; only the values go through Escape.
    for (const auto& [attribute, value] : attributes) {
        text_ += ' ';
        AppendAttribute(attribute, value);
    }
}

void CidLineWriter::AppendAttribute(const char* name, const std::string& value)
{
    text_ += name;
    text_ += "=\"";
    text_ += Escape(value, true);
    text_ += '"';
}

void CidLineWriter::Open(const char* name, Attributes attributes)
{
    StartTag(name, attributes);
    text_ += '>';
    text_ += kLineEnd;
    // The name is pushed after the tag is written, so the start tag keeps its parent's indentation
    // and only its children get one more tab.
    open_.emplace_back(name);
}

void CidLineWriter::OpenRoot(const char* name, const std::string& xmlns, Attributes attributes)
{
    // The namespace goes through StartTag as the only attribute on the first line; the other
    // attributes are written by hand after two tabs.
    StartTag(name, {{"xmlns", xmlns}});
    text_ += kLineEnd;
    text_ += "\t\t";
    bool first = true;
    for (const auto& [attribute, value] : attributes) {
        // No space comes before the first attribute, since the two tabs already separate it from
        // the line start.
        if (!first)
            text_ += ' ';
        first = false;
        AppendAttribute(attribute, value);
    }
    text_ += kLineEnd;
    text_ += "\t\t>";
    text_ += kLineEnd;
    open_.emplace_back(name);
}

void CidLineWriter::Close()
{
    // With no element open, Close writes nothing, so extra calls have no effect.
    if (open_.empty())
        return;
    // The name is popped before StartLine, so the end tag lines up with its own start tag, one tab
    // less than the children.
    const std::string name = std::move(open_.back());
    open_.pop_back();
    StartLine();
    text_ += "</" + name + '>' + kLineEnd;
}

void CidLineWriter::Empty(const char* name, Attributes attributes)
{
    StartTag(name, attributes);
    text_ += " />";
    text_ += kLineEnd;
}

void CidLineWriter::Text(const char* name, Attributes attributes, const std::string& text)
{
    StartTag(name, attributes);
    text_ += '>';
    // Only the text is escaped; the element name is written as given, in the end tag too.
    text_ += Escape(text, false);
    text_ += "</";
    text_ += name;
    text_ += '>';
    text_ += kLineEnd;
}
