/*
 * Holds one pugixml document behind a shared pointer that CXmlElement handles also share, so each
 * operation that starts a new document (Create, AddDeclaration, CreateRoot, SetRoot, LoadXml,
 * Load) swaps the pointer and leaves elements of the old document usable. Loading goes through
 * XmlTextLoad and then Parsed, which drops the document on any failure. Saving renders the whole
 * text in memory and writes the file in one step.
 */
#include "CXmlDocument.h"

#include "Paths.h"
#include "XmlTextLoad.h"

#include <sstream>

namespace {

// Declarations and DOCTYPE nodes are kept in the tree: the declaration so that Save writes it
// again, and the DOCTYPE so that Parsed can see it and refuse the document.
const unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype;

} // namespace

bool CXmlDocument::Create()
{
    document_ = std::make_shared<pugi::xml_document>();
    return true;
}

void CXmlDocument::Release()
{
    document_.reset();
}

bool CXmlDocument::AddDeclaration()
{
    Create();
    pugi::xml_node declaration = document_->append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    declaration.append_attribute("standalone") = "yes";
    return true;
}

bool CXmlDocument::CreateRoot(const std::string& name, const std::string& namespaceUri)
{
    AddDeclaration();
    pugi::xml_node root = name.empty() ? pugi::xml_node() : document_->append_child(name.c_str());
    if (!root) {
        Release();
        return false;
    }
    if (!namespaceUri.empty()) {
        std::size_t colon = name.find(':');
        // For "ab:Root" the attribute is xmlns:ab, and for "Root" it is xmlns.
        std::string attribute = colon == std::string::npos ? "xmlns" : "xmlns:" + name.substr(0, colon);
        root.append_attribute(attribute.c_str()) = namespaceUri.c_str();
    }
    return true;
}

bool CXmlDocument::SetRoot(const CXmlElement& element)
{
    // The element keeps its own document alive while this one is replaced.
    CXmlElement source = element;
    AddDeclaration();
    if (!source || !document_->append_copy(source.Node())) {
        Release();
        return false;
    }
    return true;
}

bool CXmlDocument::Parsed(bool loaded, const XmlLoadError& error)
{
    if (!loaded) {
        lastError_ = error.reason;
        Release();
        return false;
    }
    // Failing here still releases the document, so a refused document leaves HasDocument() false
    // just as a parse error does.
    for (pugi::xml_node node : document_->children())
        if (node.type() == pugi::node_doctype) {
            lastError_ = "A document type declaration is not allowed.";
            Release();
            return false;
        }
    lastError_.clear();
    return true;
}

bool CXmlDocument::LoadXml(const std::string& text)
{
    Create();
    XmlBuffer buffer;
    XmlLoadError error;
    if (!buffer.Assign(text))
        return Parsed(false, XmlLoadError{pugi::status_out_of_memory, "Out of memory"});
    return Parsed(LoadXmlBuffer(*document_, std::move(buffer), kParseOptions, &error), error);
}

bool CXmlDocument::Load(const std::string& path)
{
    Create();
    XmlLoadError error;
    if (!Parsed(LoadXmlFile(*document_, path, kParseOptions, &error), error))
        return false;
    if (!path.empty())
        path_ = path;
    return true;
}

bool CXmlDocument::Save(const std::string& path, const XmlSaveOptions& options)
{
    // An empty path falls back to the path of the last successful Load; with neither, nothing is
    // written.
    const std::string& target = path.empty() ? path_ : path;
    if (!document_ || target.empty())
        return false;
    std::ostringstream stream;
    // The declaration node, when the document has one, is written from the tree. The flag only
    // stops pugixml from adding a default one, so the declaration never appears twice.
    unsigned flags = pugi::format_no_declaration;
    flags |= options.indent.empty() ? pugi::format_raw : pugi::format_indent;
    document_->save(stream, options.indent.c_str(), flags, pugi::encoding_utf8);
    std::string text = stream.str();
    if (options.crlf) {
        std::string converted;
        converted.reserve(text.size() + text.size() / 16);
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A LF already preceded by CR is left alone: "a\r\nb\n" becomes "a\r\nb\r\n".
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                converted += '\r';
            converted += text[i];
        }
        text.swap(converted);
    }
    return WriteFileAtomically(target, text);
}

CXmlElement CXmlDocument::GetDocumentElement() const
{
    if (!document_)
        return CXmlElement();
    return CXmlElement(document_, document_->document_element());
}

void CXmlDocument::AddCData(const std::string& text, const CXmlElement& parent)
{
    if (parent)
        parent.Node().append_child(pugi::node_cdata).set_value(text.c_str());
}
