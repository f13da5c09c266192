/*
 * Wraps a compiled pugixml query with its own variable set and returns empty results for an empty
 * context node.
 */
#include "SclXPath.h"

#include "SclXml.h"

SclXPath::SclXPath(const char* query, std::initializer_list<const char*> variables)
    : variables_(std::make_unique<pugi::xpath_variable_set>())
{
    for (const char* name : variables)
        variables_->add(name, pugi::xpath_type_string);
    query_ = std::make_unique<pugi::xpath_query>(query, variables_.get());
}

SclXPath& SclXPath::Set(const char* variable, const std::string& value)
{
    variables_->set(variable, value.c_str());
    return *this;
}

pugi::xpath_node_set SclXPath::Nodes(const pugi::xml_node& context) const
{
    if (!context)
        return pugi::xpath_node_set();
    pugi::xpath_node_set nodes = query_->evaluate_node_set(context);
    // Sorting puts the selected nodes in document order.
    nodes.sort();
    return nodes;
}

pugi::xml_node SclXPath::First(const pugi::xml_node& context) const
{
    if (!context)
        return pugi::xml_node();
    return query_->evaluate_node(context).node();
}

bool SclXPath::Exists(const pugi::xml_node& context) const
{
    return context && query_->evaluate_node(context);
}

std::string SclXPath::Text(const pugi::xml_node& context) const
{
    // An empty context, like a query that selects nothing, gives "".
    if (!context)
        return std::string();
    pugi::xpath_node node = query_->evaluate_node(context);
    return node ? GetXmlText(node) : std::string();
}
