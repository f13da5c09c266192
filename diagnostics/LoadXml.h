#pragma once
// XML documents of the module's replies and of the downloaded configuration, on pugixml. The XML
// declaration, comments and processing instructions are kept as nodes; a document with a DOCTYPE
// is refused.
#include <memory>
#include <pugixml.hpp>
#include <string>

using XmlDocPtr = std::unique_ptr<pugi::xml_document>;

// Parses text straight into doc; keepWhitespace keeps text nodes that are only white space. False
// (doc emptied) when the text is not a well-formed document with a root element. The encoding is
// detected from the text unless one is given.
bool ParseXmlDocument(const std::string& text, pugi::xml_document& doc, bool keepWhitespace,
                      pugi::xml_encoding encoding = pugi::encoding_auto);

// White space preserved. True with the new document in doc; false leaves doc untouched.
bool LoadXmlText(const std::string& text, XmlDocPtr& doc);
bool LoadXmlFile(const std::string& path, XmlDocPtr& doc);
