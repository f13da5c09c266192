#pragma once
// Lookups into an SCL document that the IED loader asks per data object, answered from indexes
// built in one pass over the document, so that a load grows linearly with the file.
#include <pugixml.hpp>

#include <string>
#include <unordered_map>
#include <vector>

class SclTemplateIndex {
public:
    SclTemplateIndex() = default;
    explicit SclTemplateIndex(const pugi::xml_node& document) { Build(document); }
    void Build(const pugi::xml_node& document);

    // The first //SCL/DataTypeTemplates/LNodeType (DOType) with that id, or an empty node.
    pugi::xml_node LNodeType(const std::string& id) const;
    pugi::xml_node DOType(const std::string& id) const;
    // Every DOType with that id, in document order.
    const std::vector<pugi::xml_node>& DOTypes(const std::string& id) const;

    // ctlModel of the DOTypes with that id: the last one whose first DA named ctlModel has a Val
    // wins; 0 when none.
    int TypeCtlModel(const std::string& doTypeId) const;
    // The same over the DOIs of every LN0 of every IED with that name; 0 when none.
    int InstanceCtlModel(const std::string& doiName) const;
    // The type of the DO doName in the first LNodeType of class lnClass that declares it (with a
    // type); "" when none.
    std::string FindDoTypeId(const std::string& lnClass, const std::string& doName) const;

private:
    std::unordered_map<std::string, pugi::xml_node> lnodeTypes_;
    std::unordered_map<std::string, std::vector<pugi::xml_node>> doTypes_;
    std::unordered_map<std::string, int> typeCtlModels_;
    std::unordered_map<std::string, int> instanceCtlModels_;
    std::unordered_map<std::string, std::string> doTypeByClass_;
};

// The value of the first child element named "ctlModel" (by its "name") that has a "Val" child,
// as a code; -1 when there is none.
int CtlModelOfChildren(const pugi::xml_node& parent);
