/*
 * Loads SCL XML into a pugixml document and reads attribute and text values from it. Every loader
 * builds an XmlBuffer, either from a file, from in-memory text or from bytes already read, and
 * passes it to LoadXmlBuffer, which decodes and parses it. Finish then turns the outcome into true
 * or an SclXmlError. A document that declares a DOCTYPE is refused after a successful parse, and
 * Finish resets the document on any failure it sees. The text helpers gather pcdata and CDATA
 * below a node without recursion and trim blanks, tabs and line ends at both ends.
 */
#include "SclXml.h"

#include "TextEncoding.h"



namespace {

// parse_doctype keeps a DOCTYPE as a node_doctype in the tree; without it pugixml drops the
// declaration and Finish could not see it to refuse it.
const unsigned kParseOptions = pugi::parse_default | pugi::parse_doctype;

// Gives true only for a good parse with no DOCTYPE at top level; otherwise it resets the document
// and writes the failure to *error only when error is non-null.
bool Finish(pugi::xml_document& doc, const pugi::xml_parse_result& result, SclXmlError* error)
{
    SclXmlError failure;
    if (!result) {
        failure.code = static_cast<unsigned>(result.status);
        failure.reason = result.description();
        // A file-level status has no meaningful offset, so only a parse error gets one; a parse
        // error at offset 120 reads as pugixml's description followed by " at offset 120".
        if (result.status != pugi::status_file_not_found && result.status != pugi::status_io_error)
            failure.reason += " at offset " + std::to_string(result.offset);
    } else {
        // Only the document's own children are searched, since a DOCTYPE can only stand at
        // document level.
        for (pugi::xml_node child : doc.children()) {
            if (child.type() == pugi::node_doctype) {
                failure.code = kSclXmlDoctypeRefused;
                failure.reason = "Document type definitions are not allowed";
                break;
            }
        }
        // The code stays 0 when no DOCTYPE was found.
        if (failure.code == 0)
            return true;
    }
    // A well-formed document with a DOCTYPE is emptied here too, so callers never keep its tree.
    doc.reset();
    if (error)
        *error = failure;
    return false;
}

// Appends the values of all text and CDATA nodes below node in document order, moving pre-order
// depth first; node itself is not visited, and a node with no children adds nothing.
void AppendText(const pugi::xml_node& node, std::string& out)
{
    // Iterative walk: deep nesting in a file must not exhaust the stack.
    for (pugi::xml_node current = node.first_child(); current;) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata)
            out += current.value();
        // Only elements are descended into.
        if (current.type() == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        // Climbs until an ancestor has a next sibling and stops on reaching node, so the walk
        // never leaves node's subtree.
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
    XmlBuffer buffer;
    bool opened = false;
    // opened separates a file that could not be opened from one that failed while being read; both
    // map to pugixml statuses so Finish reports them without an offset.
    if (!buffer.ReadFile(path, &opened)) {
        pugi::xml_parse_result result;
        result.status = opened ? pugi::status_io_error : pugi::status_file_not_found;
        return Finish(doc, result, error);
    }
    return LoadSclBuffer(doc, std::move(buffer), error);
}

bool LoadSclDocumentText(pugi::xml_document& doc, const std::string& text, SclXmlError* error)
{
    XmlBuffer buffer;
    buffer.Assign(text);
    return LoadSclBuffer(doc, std::move(buffer), error);
}

bool LoadSclBuffer(pugi::xml_document& doc, XmlBuffer buffer, SclXmlError* error)
{
    XmlLoadError failure;
    if (!LoadXmlBuffer(doc, std::move(buffer), kParseOptions, &failure)) {
        if (error) {
            error->code = failure.code;
            error->reason = failure.reason;
        }
        return false;
    }
    // A synthetic good result makes Finish run only its DOCTYPE check on the parsed tree.
    pugi::xml_parse_result parsed;
    parsed.status = pugi::status_ok;
    return Finish(doc, parsed, error);
}

std::string GetXmlAttribute(const pugi::xml_node& node, const char* name, const std::string& defaultValue)
{
    pugi::xml_attribute attribute = node.attribute(name);
    // An attribute that is present but empty gives "", not the default.
    return attribute ? std::string(attribute.value()) : defaultValue;
}

std::string TrimXmlText(const std::string& text)
{
    const char* blanks = " \t\r\n";
    // Empty or all-blank text gives an empty string; for "  ab \n" first is 2 and last is 3,
    // giving "ab".
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string GetXmlText(const pugi::xml_node& node)
{
    // A text node passed directly has no children for AppendText to find, so its own value is
    // used.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return TrimXmlText(node.value());
    std::string text;
    AppendText(node, text);
    // Only the ends of the joined text are trimmed; for <a> x <b>y</b> </a> the join is " x y "
    // and the result "x y".
    return TrimXmlText(text);
}

std::string GetXmlText(const pugi::xpath_node& node)
{
    // An XPath result that selected an attribute gives the attribute's value; otherwise the node's
    // text.
    if (node.attribute())
        return TrimXmlText(node.attribute().value());
    return GetXmlText(node.node());
}
