#include "SclXml.h"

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
        std::string utf8;
        utf8.reserve(text.size() + text.size() / 8);
        for (unsigned char byte : text) {
            unsigned code = Windows1252CodePoint(byte);
            if (code < 0x80) {
                utf8 += static_cast<char>(code);
            } else if (code < 0x800) {
                utf8 += static_cast<char>(0xC0 | (code >> 6));
                utf8 += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                utf8 += static_cast<char>(0xE0 | (code >> 12));
                utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                utf8 += static_cast<char>(0x80 | (code & 0x3F));
            }
        }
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

unsigned Windows1252CodePoint(unsigned char byte)
{
    static const unsigned short high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    return byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : byte;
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
