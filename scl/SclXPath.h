#pragma once
// A compiled XPath query over an SCL document. Texts taken from a file are never pasted into the
// query: the query names them as variables ($name) and they are set before each evaluation.
//
//   SclXPath ied("//SCL/IED[@name=$name]", {"name"});
//   pugi::xml_node node = ied.Set("name", iedName).First(doc);
#include <pugixml.hpp>

#include <initializer_list>
#include <memory>
#include <string>

class SclXPath {
public:
    // Every variable the query uses is declared here as a string variable (initially empty).
    // A query that does not compile is a programming error and throws pugi::xpath_exception.
    explicit SclXPath(const char* query, std::initializer_list<const char*> variables = {});
    SclXPath(const SclXPath&) = delete;
    SclXPath& operator=(const SclXPath&) = delete;

    // Sets a declared variable; returns the query for chaining.
    SclXPath& Set(const char* variable, const std::string& value);

    // The selected nodes in document order.
    pugi::xpath_node_set Nodes(const pugi::xml_node& context) const;
    // The first selected element in document order, or an empty node.
    pugi::xml_node First(const pugi::xml_node& context) const;
    // True when the query selects anything.
    bool Exists(const pugi::xml_node& context) const;
    // The text (GetXmlText) of the first selected node; "" when nothing is selected.
    std::string Text(const pugi::xml_node& context) const;

private:
    std::unique_ptr<pugi::xpath_variable_set> variables_;
    std::unique_ptr<pugi::xpath_query> query_;
};
