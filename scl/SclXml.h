#pragma once
// XML helpers shared by the SCL readers. Documents are pugixml DOMs; element names match as
// written in the file whatever its default namespace. Names taken from a file reach a query only
// as XPath variables (see SclXPath).
#include "TextEncoding.h"
#include "XmlTextLoad.h"

#include <pugixml.hpp>

#include <string>

// Why a document did not load: pugixml's status (or kSclXmlDoctypeRefused) and a readable reason.
struct SclXmlError {
    unsigned code = 0;
    std::string reason;
};

// A document that declares a DOCTYPE is refused.
constexpr unsigned kSclXmlDoctypeRefused = 0x100;

// Loads an SCL file with one read into the buffer parsed in place. A file that cannot be read, is
// not well-formed, declares a DOCTYPE or holds text that is not UTF-8 where UTF-8 is read leaves the
// document empty and gives false (and the reason in *error when asked). Besides the encodings
// pugixml knows, a declared "windows-1252" is read.
bool LoadSclDocument(pugi::xml_document& doc, const std::string& path, SclXmlError* error = nullptr);
// The same for XML text held in memory.
bool LoadSclDocumentText(pugi::xml_document& doc, const std::string& text, SclXmlError* error = nullptr);
// The same for bytes read already; the buffer is used up.
bool LoadSclBuffer(pugi::xml_document& doc, XmlBuffer buffer, SclXmlError* error = nullptr);

// The attribute's value when the node has it, otherwise the default.
std::string GetXmlAttribute(const pugi::xml_node& node, const char* name,
                            const std::string& defaultValue = std::string());

// The concatenated text of every text and CDATA node below the node, trimmed of blanks, tabs and
// line ends at both ends; an attribute gives its value, trimmed the same way.
std::string GetXmlText(const pugi::xml_node& node);
std::string GetXmlText(const pugi::xpath_node& node);

// Trims blanks, tabs and line ends at both ends.
std::string TrimXmlText(const std::string& text);
