#pragma once
// One element of a CXmlDocument (pugixml), possibly empty. Copies share the element; an element
// keeps its document alive. Every operation on an empty element does nothing and returns an empty
// result.
#include <memory>
#include <pugixml.hpp>
#include <string>

class CXmlElement {
public:
    CXmlElement() = default;

    bool IsEmpty() const { return !node_; }
    explicit operator bool() const { return static_cast<bool>(node_); }
    // The underlying pugixml node (for reading); empty when the element is empty.
    pugi::xml_node Node() const { return node_; }
    std::string Name() const { return node_.name(); }
    // The first child element of that name; empty when there is none.
    CXmlElement FirstChild(const std::string& name) const;

    // AddElementNS without a namespace.
    CXmlElement AddElement(const std::string& name, const std::string& text);
    // Appends a child element (declaring the namespace when it is not in scope), then a text node
    // holding text (none when empty) to this element behind the new child, not into the child;
    // returns the child.
    CXmlElement AddElementNS(const std::string& name, const std::string& namespaceUri,
                             const std::string& text);
    // Appends node as the last child (moved within one document, copied from another); returns it
    // when it is an element.
    CXmlElement AppendChild(const CXmlElement& node);
    // Appends a text node as the last child.
    void AddText(const std::string& text);
    // Sets an attribute, replacing one of the same name (its place stays; new ones go last).
    pugi::xml_attribute SetAttribute(const std::string& name, const std::string& value);

private:
    friend class CXmlDocument;
    // Wraps node when it is an element of document; empty otherwise.
    CXmlElement(std::shared_ptr<pugi::xml_document> document, pugi::xml_node node);

    std::shared_ptr<pugi::xml_document> document_;
    pugi::xml_node node_;
};
