#pragma once
// Helpers of the Logix file tests.
#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The attributes of node, names and values in their order.
inline Attributes AttributesOf(pugi::xml_node node)
{
    Attributes result;
    for (pugi::xml_attribute a : node.attributes())
        result.emplace_back(a.name(), a.value());
    return result;
}
