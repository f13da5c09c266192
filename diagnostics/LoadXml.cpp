#include "LoadXml.h"

#include "Paths.h"

bool ParseXmlDocument(const std::string& text, pugi::xml_document& doc, bool keepWhitespace)
{
    unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype |
                       pugi::parse_comments | pugi::parse_pi;
    if (keepWhitespace)
        options |= pugi::parse_ws_pcdata;
    pugi::xml_document parsed;
    pugi::xml_parse_result result = parsed.load_buffer(text.data(), text.size(), options);
    if (!result || !parsed.document_element())
        return false;
    for (pugi::xml_node node : parsed.children())
        if (node.type() == pugi::node_doctype)
            return false;
    doc.reset(parsed);
    return true;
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
    std::string text;
    return ReadWholeFile(path, text) && LoadXmlText(text, doc);
}
