/*
 * Builds hash indexes, one pass per element kind, over an SCL document's data type templates and
 * LN0 data object instances, and answers lookups from them. Build clears every index first, so the
 * same object can be rebuilt for another document. The stored xml_node handles point into that
 * document, so it has to outlive the index.
 */
#include "SclTemplateIndex.h"

#include "SclCtlModel.h"
#include "SclXPath.h"
#include "SclXml.h"

namespace {
std::string ClassKey(const std::string& lnClass, const std::string& doName)
{
    // A newline separates the class from the DO name, so "XCBR" and "Pos" give "XCBR\nPos".
    return lnClass + '\n' + doName;
}
} // namespace

int CtlModelOfChildren(const pugi::xml_node& parent)
{
    for (pugi::xml_node child : parent.children()) {
        // Only element children count; text and comment nodes are skipped.
        if (child.type() != pugi::node_element)
            continue;
        pugi::xml_attribute name = child.attribute("name");
        // A ctlModel child without a Val is passed over, and the search goes on to later children.
        if (name && std::string(name.value()) == "ctlModel") {
            pugi::xml_node val = child.child("Val");
            if (val)
                return ParseCtlModel(GetXmlText(val));
        }
    }
    // -1 tells "no ctlModel" apart from code 0.
    return -1;
}

void SclTemplateIndex::Build(const pugi::xml_node& document)
{
    lnodeTypes_.clear();
    doTypes_.clear();
    typeCtlModels_.clear();
    instanceCtlModels_.clear();
    doTypeByClass_.clear();

    for (const pugi::xpath_node& found : SclXPath("/SCL/DataTypeTemplates/LNodeType").Nodes(document)) {
        pugi::xml_node type = found.node();
        const std::string id = GetXmlAttribute(type, "id");
        // emplace keeps the first LNodeType of a repeated id.
        lnodeTypes_.emplace(id, type);
        const std::string lnClass = GetXmlAttribute(type, "lnClass");
        std::unordered_map<std::string, bool> seen;
        for (pugi::xml_node child : type.children()) {
            if (child.type() != pugi::node_element)
                continue;
            const std::string name = GetXmlAttribute(child, "name");
            // Within one LNodeType, only the first element child of each name is considered,
            // whatever its element kind.
            if (!seen.emplace(name, true).second)
                continue;
            const std::string doType = GetXmlAttribute(child, "type");
            // Across LNodeTypes of one class, the first declaration with a type wins. A first
            // child with no type blocks later same-named children of this LNodeType only.
            if (!doType.empty())
                doTypeByClass_.emplace(ClassKey(lnClass, name), doType);
        }
    }
    for (const pugi::xpath_node& found : SclXPath("/SCL/DataTypeTemplates/DOType").Nodes(document)) {
        pugi::xml_node type = found.node();
        const std::string id = GetXmlAttribute(type, "id");
        // Every DOType of an id is kept in document order. typeCtlModels_ is overwritten, so the
        // last DOType with a ctlModel wins.
        doTypes_[id].push_back(type);
        int code = CtlModelOfChildren(type);
        if (code >= 0)
            typeCtlModels_[id] = code;
    }
    // Keyed by DOI name alone, so the same name in different LN0s or IEDs collapses to the last
    // one found.
    for (const pugi::xpath_node& found : SclXPath("/SCL/IED/AccessPoint/Server/LDevice/LN0/DOI").Nodes(document)) {
        int code = CtlModelOfChildren(found.node());
        if (code >= 0)
            instanceCtlModels_[GetXmlAttribute(found.node(), "name")] = code;
    }
}

pugi::xml_node SclTemplateIndex::LNodeType(const std::string& id) const
{
    auto found = lnodeTypes_.find(id);
    return found == lnodeTypes_.end() ? pugi::xml_node() : found->second;
}

pugi::xml_node SclTemplateIndex::DOType(const std::string& id) const
{
    auto found = doTypes_.find(id);
    // Entries are created only by push_back, so a found id always has at least one node.
    return found == doTypes_.end() ? pugi::xml_node() : found->second.front();
}

const std::vector<pugi::xml_node>& SclTemplateIndex::DOTypes(const std::string& id) const
{
    static const std::vector<pugi::xml_node> none;
    auto found = doTypes_.find(id);
    return found == doTypes_.end() ? none : found->second;
}

int SclTemplateIndex::TypeCtlModel(const std::string& doTypeId) const
{
    auto found = typeCtlModels_.find(doTypeId);
    // Absence also gives 0, the status-only code, so callers cannot tell it from an explicit 0.
    return found == typeCtlModels_.end() ? 0 : found->second;
}

int SclTemplateIndex::InstanceCtlModel(const std::string& doiName) const
{
    auto found = instanceCtlModels_.find(doiName);
    return found == instanceCtlModels_.end() ? 0 : found->second;
}

std::string SclTemplateIndex::FindDoTypeId(const std::string& lnClass, const std::string& doName) const
{
    auto found = doTypeByClass_.find(ClassKey(lnClass, doName));
    return found == doTypeByClass_.end() ? std::string() : found->second;
}
