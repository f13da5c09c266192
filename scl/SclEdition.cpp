/*
 * Decides whether an SCL file and its logical devices follow edition 2. The file test only checks
 * for revision and version attributes on the root. LdDeclaresEdition2 first reads the ldNs
 * instance value under LLN0 NamPlt, and otherwise follows LLN0's lnType through SclTemplateIndex
 * to the type of the NamPlt DO. CheckLdEdition, CheckLdEditionOf and CollectLdNames return early
 * unless the edition-2 file flag is set.
 */
#include "SclEdition.h"

#include "SclXPath.h"
#include "SclXml.h"

bool IsEdition2Namespace(const std::string& ns)
{
    size_t colon = ns.find(':');
    if (colon == std::string::npos)
        return false;
    // For example, "IEC 61850-7-4:2007B" passes. "IEC 61850-7-4 2007" has no colon and fails.
    return ns.substr(0, colon).find("IEC 61850-7-4") != std::string::npos &&
           ns.find("2007", colon + 1) != std::string::npos;
}

bool CheckSclEdition(const pugi::xml_node& document)
{
    pugi::xml_node scl = SclXPath("/SCL").First(document);
    return scl && scl.attribute("revision") && scl.attribute("version");
}

bool LdDeclaresEdition2(const pugi::xml_node& ldevice, const SclTemplateIndex& templates)
{
    static const SclXPath instanceValue("LN0[@lnClass='LLN0']/DOI[@name='NamPlt']/DAI[@name='ldNs']/Val");
    static const SclXPath lln0("LN0[@lnClass='LLN0']");
    static const SclXPath ldNsValue("DA[@name ='ldNs']/Val");

    pugi::xml_node value = instanceValue.First(ldevice);
    // An instance value that is present but fails does not end the search; the type's default
    // value is tried next.
    if (value && IsEdition2Namespace(GetXmlText(value)))
        return true;

    pugi::xml_node ln0 = lln0.First(ldevice);
    if (!ln0)
        return false;
    pugi::xml_node lnodeType = templates.LNodeType(GetXmlAttribute(ln0, "lnType"));
    pugi::xml_node namPlt;
    // The first DO named NamPlt is used. An unknown lnType yields an empty node with no children,
    // which ends in false.
    for (pugi::xml_node child : lnodeType.children("DO")) {
        if (GetXmlAttribute(child, "name") == "NamPlt") {
            namPlt = child;
            break;
        }
    }
    if (!namPlt)
        return false;
    // Among the DOTypes sharing the id, only those with cdc LPL count, and the first of them that
    // has an ldNs value decides, true or false.
    for (const pugi::xml_node& doType : templates.DOTypes(GetXmlAttribute(namPlt, "type"))) {
        if (GetXmlAttribute(doType, "cdc") != "LPL")
            continue;
        if (pugi::xml_node val = ldNsValue.First(doType))
            return IsEdition2Namespace(GetXmlText(val));
    }
    return false;
}

pugi::xml_node SelectIedNode(const pugi::xml_node& document, const std::string& iedName)
{
    // The IED name is bound as a variable and is never pasted into the query text.
    static SclXPath ied("/SCL/IED[@name=$name]", {"name"});
    return ied.Set("name", iedName).First(document);
}

namespace {
pugi::xpath_node_set LDevices(const pugi::xml_node& ied)
{
    static const SclXPath ldevices("./AccessPoint/Server/LDevice");
    return ldevices.Nodes(ied);
}
} // namespace

bool CheckLdEdition(const pugi::xml_node& document, const SclTemplateIndex& templates,
                    const std::string& iedName, const std::string& ldInst, bool edition2File)
{
    // Short-circuits, so an edition-1 file never searches the document.
    return edition2File && CheckLdEditionOf(SelectIedNode(document, iedName), templates, ldInst, edition2File);
}

bool CheckLdEditionOf(const pugi::xml_node& ied, const SclTemplateIndex& templates, const std::string& ldInst,
                      bool edition2File)
{
    if (!edition2File || !ied)
        return false;
    for (const pugi::xpath_node& found : LDevices(ied)) {
        // Several LDevices may share an inst; any one of them that declares edition 2 is enough.
        if (GetXmlAttribute(found.node(), "inst") != ldInst)
            continue;
        if (LdDeclaresEdition2(found.node(), templates))
            return true;
    }
    return false;
}

void CollectLdNames(const pugi::xml_node& document, const SclTemplateIndex& templates,
                    const std::string& iedName, bool edition2File, std::map<std::string, std::string>& ldNames)
{
    ldNames.clear();
    if (!edition2File)
        return;
    pugi::xml_node ied = SelectIedNode(document, iedName);
    if (!ied)
        return;
    for (const pugi::xpath_node& found : LDevices(ied)) {
        pugi::xml_node ldevice = found.node();
        // Devices without ldName are skipped even when they are edition 2. A repeated inst keeps
        // the last ldName.
        if (!ldevice.attribute("ldName"))
            continue;
        if (LdDeclaresEdition2(ldevice, templates))
            ldNames[GetXmlAttribute(ldevice, "inst")] = GetXmlAttribute(ldevice, "ldName");
    }
}
