// The "Resources" section of CModuleConfigWriter: the backplane with its implicit connections,
// explicit map and VLAN settings, the Ethernet resource and the module resource.
#include "CModuleConfigWriter.h"

#include "BackplaneConnectionWriter.h"
#include "CMainDoc.h"
#include "CQorXml.h"
#include "ProjectCodes.h"
#include "UiServices.h"

namespace {

// Three uppercase hex digits followed by "h": 768 gives "300h" and 801 gives "321h".
std::string InstanceComment(int instance)
{
    return Format("%03Xh", instance);
}

}  // namespace

// Counts the non-null, configured IED slots on the first call and keeps the count in
// configuredNodes_ for the rest of this writer's life.
int CModuleConfigWriter::ConfiguredNodeCount()
{
    if (configuredNodes_ < 0) {
        configuredNodes_ = 0;
        for (const auto& slot : doc_.m_iedSlots)
            if (slot && slot->state == SlotState::Configured)
                ++configuredNodes_;
    }
    return configuredNodes_;
}

void CModuleConfigWriter::WriteResources(CQorXml& xml)
{
    xml.WriteStartElement("Resources");
    WriteBackplaneResource(xml);
    WriteEthResource(xml);
    // WriteEthResource leaves the client driver, its instance and its class open, so the server
    // section is written inside the driver. The three end calls that follow close them in turn.
    WriteServerSection(xml);
    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
    WriteModuleResource(xml);
    xml.WriteFullEndElement();
}

void CModuleConfigWriter::WriteBackplaneResource(CQorXml& xml)
{
    xml.WriteStartElementWithAttribute("ResourceClass", "id", "Backplane");
    xml.WriteStartElementWithAttribute("ResourceInst", "id", "0");
    xml.WriteStartElementAttributes({"Driver", "id", "TessoltBP", "_statusIndex", "5"});
    xml.WriteStartElementWithAttribute("Implicit", "conns", std::to_string(state_.ConnectionCount));
    const bool input = state_.HasInputConnections;
    const bool command = state_.HasCommandConnections;
    // The input call returns the number after its last connection, so command connections continue
    // that numbering. With no input connections, the command connections start at 1.
    int n = 1;
    if (input)
        n = WriteInputConnections(1, xml);
    if (command)
        WriteCommandConnections(n, xml);
    xml.WriteFullEndElement();
    WriteExplicitMap(xml);
    WriteVlanSettings(xml);
    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
}

int CModuleConfigWriter::WriteInputConnections(int first, CQorXml& xml)
{
    // ConnectionPacker walks the connections and BackplaneConnectionWriter emits each one; the
    // empty mode is the one used for the written run.
    BackplaneConnectionWriter writer(state_, l5x_, xml);
    return ConnectionPacker(state_).CountInputConnections(first, "", writer);
}

int CModuleConfigWriter::WriteCommandConnections(int first, CQorXml& xml)
{
    BackplaneConnectionWriter writer(state_, l5x_, xml);
    return ConnectionPacker(state_).CountOutputConnections(first, "", writer);
}

void CModuleConfigWriter::WriteExplicitMap(CQorXml& xml)
{
    xml.WriteStartElement("Explicit");
    xml.WriteEmptyElementAttributes({"Map", "iid", "197", "acc", "W", "n", "Config_AOP", "comment", "0C5h"});
    static const std::pair<int, const char*> kStatus[] = {
        {768, "StatusModule"}, {771, "StatusPRP"}, {784, "StatusTessoltBP"}, {800, "StatusIEC61850ZBase_Eth0"}};
    for (const auto& [instance, name] : kStatus)
        xml.WriteEmptyElementAttributes(
            {"Map", "iid", std::to_string(instance), "n", name, "comment", InstanceComment(instance)});
    // One status entry is written per configured node, from instance 801 upward. For example, node
    // 0 is named "..._00" at 801, with comment "321h".
    const int nodes = ConfiguredNodeCount();
    for (int node = 0; node < nodes; ++node)
        xml.WriteEmptyElementAttributes({"Map", "iid", std::to_string(801 + node), "n",
                                         Format("StatusIEC61850ZNode_Eth0_%02d", node), "comment",
                                         InstanceComment(801 + node)});
    xml.WriteEmptyElementAttributes({"Map", "iid", "1008", "n", "ModuleDriverStatus", "comment", "3F0h"});
    xml.WriteEmptyElementAttributes({"Map", "iid", "1024", "aid", "8", "acc", "W", "n", "DisconnectIED"});
    // Explicit data entries of instance 1024 take attribute numbers from 10 upward, in list order;
    // attribute 8 is DisconnectIED.
    int attribute = 10;
    for (const std::string& entry : state_.ExplicitDataList)
        xml.WriteEmptyElementAttributes({"Map", "iid", "1024", "aid", std::to_string(attribute++), "n", entry});
    xml.WriteFullEndElement();
}

void CModuleConfigWriter::WriteVlanSettings(CQorXml& xml)
{
    const CMainDoc::_PROJECT& project = doc_.m_project;
    xml.WriteEmptyElementAttributes({"VLAN", "enable", project.vlanEnable, "vLanId", project.vlanId, "priority",
                                     project.vlanPriority, "domainNumber", project.ptpDomainNumber, "altEnable",
                                     project.includeAlternateTlv, "orgSubType", project.organizationSubtype,
                                     "utcOffset", project.utcOffset});
}

void CModuleConfigWriter::WriteModuleResource(CQorXml& xml)
{
    xml.WriteStartElementWithAttribute("ResourceClass", "id", "Module");
    xml.WriteStartElementWithAttribute("ResourceInst", "id", "0");
    xml.WriteStartElementAttributes({"Driver", "id", "PlatformService", "_statusIndex", "0"});
    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
    xml.WriteFullEndElement();
}
