/*
 * Parses XML text or a file with pugixml under one option set that keeps the declaration, DOCTYPE,
 * comments and processing instructions as nodes. It then accepts only a document that has a root
 * element and no DOCTYPE node. The two loaders parse into a fresh document and move it into the
 * caller's pointer only on success, so a failed load leaves the old document in place.
 */
#include "LoadXml.h"

namespace {

unsigned Options(bool keepWhitespace)
{
    unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype |
                       pugi::parse_comments | pugi::parse_pi;
    // parse_ws_pcdata keeps text nodes that hold only white space; LoadXmlText and LoadXmlFile
    // both ask for it.
    return keepWhitespace ? options | pugi::parse_ws_pcdata : options;
}

// A parse that gave a root element and no DOCTYPE; anything else empties doc.
bool Accepted(const pugi::xml_parse_result& result, pugi::xml_document& doc)
{
    bool accepted = result && doc.document_element();
    // The DOCTYPE is parsed as a node only so that this scan of the top-level nodes can find it
    // and refuse the document.
    for (pugi::xml_node node = doc.first_child(); accepted && node; node = node.next_sibling())
        accepted = node.type() != pugi::node_doctype;
    if (!accepted)
        doc.reset();
    return accepted;
}

} // namespace

bool ParseXmlDocument(const std::string& text, pugi::xml_document& doc, bool keepWhitespace,
                      pugi::xml_encoding encoding)
{
    return Accepted(doc.load_buffer(text.data(), text.size(), Options(keepWhitespace), encoding), doc);
}

bool LoadXmlText(const std::string& text, XmlDocPtr& doc)
{
    auto parsed = std::make_unique<pugi::xml_document>();
    if (!ParseXmlDocument(text, *parsed, true))
        return false;
    doc = std::move(parsed);
    return true;
}

bool LoadXmlFile(const std::string& path, XmlDocPtr& doc)
{
    auto parsed = std::make_unique<pugi::xml_document>();
    if (!Accepted(parsed->load_file(path.c_str(), Options(true)), *parsed))
        return false;
    doc = std::move(parsed);
    return true;
}
