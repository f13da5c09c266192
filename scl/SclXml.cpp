#include "SclXml.h"

#include "TextEncoding.h"

#include "FileHelpers.h"
#include "Paths.h"

#include <cctype>
#include <strings.h>

namespace {

const unsigned kParseOptions = pugi::parse_default | pugi::parse_doctype;

bool Finish(pugi::xml_document& doc, const pugi::xml_parse_result& result, SclXmlError* error)
{
    SclXmlError failure;
    if (!result) {
        failure.code = static_cast<unsigned>(result.status);
        failure.reason = result.description();
        if (result.status != pugi::status_file_not_found && result.status != pugi::status_io_error)
            failure.reason += " at offset " + std::to_string(result.offset);
    } else {
        for (pugi::xml_node child : doc.children()) {
            if (child.type() == pugi::node_doctype) {
                failure.code = kSclXmlDoctypeRefused;
                failure.reason = "Document type definitions are not allowed";
                break;
            }
        }
        if (failure.code == 0)
            return true;
    }
    doc.reset();
    if (error)
        *error = failure;
    return false;
}

void AppendText(const pugi::xml_node& node, std::string& out)
{
    // Iterative walk: deep nesting in a file must not exhaust the stack.
    for (pugi::xml_node current = node.first_child(); current;) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata)
            out += current.value();
        if (current.type() == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (!current.next_sibling()) {
            current = current.parent();
            if (current == node)
                return;
        }
        current = current.next_sibling();
    }
}

}  // namespace

bool LoadSclDocument(pugi::xml_document& doc, const std::string& path, SclXmlError* error)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        pugi::xml_parse_result result;
        result.status = PathExists(path) ? pugi::status_io_error : pugi::status_file_not_found;
        return Finish(doc, result, error);
    }
    return LoadSclDocumentText(doc, bytes, error);
}

bool LoadSclDocumentText(pugi::xml_document& doc, const std::string& text, SclXmlError* error)
{
    if (IsWindows1252Name(DeclaredXmlEncoding(text))) {
        const std::string utf8 = Windows1252ToUtf8(text);
        return Finish(doc, doc.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8), error);
    }
    return Finish(doc, doc.load_buffer(text.data(), text.size(), kParseOptions), error);
}

std::string DeclaredXmlEncoding(const std::string& text)
{
    if (text.compare(0, 5, "<?xml") != 0)
        return std::string();
    const std::string declaration = text.substr(0, text.find("?>"));
    size_t at = declaration.find("encoding");
    if (at == std::string::npos)
        return std::string();
    at = declaration.find_first_not_of(" \t\r\n", at + 8);
    if (at == std::string::npos || declaration[at] != '=')
        return std::string();
    at = declaration.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string::npos || (declaration[at] != '"' && declaration[at] != '\''))
        return std::string();
    size_t end = declaration.find(declaration[at], at + 1);
    if (end == std::string::npos)
        return std::string();
    return declaration.substr(at + 1, end - at - 1);
}

bool IsWindows1252Name(const std::string& encoding)
{
    return strcasecmp(encoding.c_str(), "windows-1252") == 0 || strcasecmp(encoding.c_str(), "cp1252") == 0;
}

std::string GetXmlAttribute(const pugi::xml_node& node, const char* name, const std::string& defaultValue)
{
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? std::string(attribute.value()) : defaultValue;
}

std::string TrimXmlText(const std::string& text)
{
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string GetXmlText(const pugi::xml_node& node)
{
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return TrimXmlText(node.value());
    std::string text;
    AppendText(node, text);
    return TrimXmlText(text);
}

std::string GetXmlText(const pugi::xpath_node& node)
{
    if (node.attribute())
        return TrimXmlText(node.attribute().value());
    return GetXmlText(node.node());
}
