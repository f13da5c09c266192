/*
 * Wraps pugixml nodes together with the shared pointer of their document, so a handle stays usable
 * after its CXmlDocument releases or replaces the document. Every method first checks for an empty
 * handle. New children are wrapped through the private constructor, which yields an empty handle
 * for anything that is not an element.
 */
#include "CXmlElement.h"

namespace {

// The namespace bound to prefix ("" = the default namespace) at node, "" when none.
std::string NamespaceInScope(pugi::xml_node node, const std::string& prefix)
{
    const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    // Walks from node up through its ancestors, so the nearest declaration wins; the walk ends
    // above the document node.
    for (; node; node = node.parent())
        if (pugi::xml_attribute a = node.attribute(attribute.c_str()))
            return a.value();
    return std::string();
}

} // namespace

CXmlElement::CXmlElement(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node)
{
    if (document && node.type() == pugi::node_element) {
        document_ = std::move(document);
        node_ = node;
    }
}

CXmlElement CXmlElement::FirstChild(const std::string& name) const
{
    return node_ ? CXmlElement(document_, node_.child(name.c_str())) : CXmlElement();
}

CXmlElement CXmlElement::AddElement(const std::string& name, const std::string& text)
{
    return AddElementNS(name, std::string(), text);
}

CXmlElement CXmlElement::AddElementNS(const std::string& name, const std::string& namespaceUri,
                                      const std::string& text)
{
    if (!node_ || name.empty())
        return CXmlElement();
    pugi::xml_node child = node_.append_child(name.c_str());
    if (!child)
        return CXmlElement();
    std::size_t colon = name.find(':');
    std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
    // The child declares its namespace only when it differs from the one in scope at the parent.
    // Under xmlns="u", AddElement("x", ...) asks for "" and so gets xmlns="" on the child, while
    // AddElementNS("x", "u", ...) gets none.
    if (NamespaceInScope(node_, prefix) != namespaceUri)
        child.append_attribute(prefix.empty() ? "xmlns" : ("xmlns:" + prefix).c_str())
            .set_value(namespaceUri.c_str());
    if (!text.empty())
        node_.append_child(pugi::node_pcdata).set_value(text.c_str());
    return CXmlElement(document_, child);
}

CXmlElement CXmlElement::AppendChild(const CXmlElement& node)
{
    if (!node_ || !node.node_ || node.node_ == node_)
        return CXmlElement();
    // A node cannot become a child of its own descendant.
    for (pugi::xml_node p = node_; p; p = p.parent())
        if (p == node.node_)
            return CXmlElement();
    // Within one document the node leaves its old place; from another document it is copied, and
    // the source stays as it was.
    pugi::xml_node added = node.document_ == document_ ? node_.append_move(node.node_)
                                                       : node_.append_copy(node.node_);
    return CXmlElement(document_, added);
}

void CXmlElement::AddText(const std::string& text)
{
    if (node_)
        node_.append_child(pugi::node_pcdata).set_value(text.c_str());
}

pugi::xml_attribute CXmlElement::SetAttribute(const std::string& name, const std::string& value)
{
    if (!node_ || name.empty())
        return pugi::xml_attribute();
    pugi::xml_attribute attribute = node_.attribute(name.c_str());
    if (!attribute)
        attribute = node_.append_attribute(name.c_str());
    attribute.set_value(value.c_str());
    return attribute;
}
