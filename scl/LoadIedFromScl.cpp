/*
 * Turns an SCL document's communication section into CConnectedAP objects. A first pass over
 * /SCL/IED records, in a local CSclObjectMap, every named IED that has an AccessPoint/Server. A
 * second pass walks each ConnectedAP, reads its eight address parameters and its GSE MAC
 * addresses, and logs those MACs in the shared GseAddressLog. It creates an access point only when
 * its IED was recorded and its IP, subnet and gateway are new. The path overload reuses a document
 * shared through SclFile::Sharing and otherwise parses the file itself.
 */
#include "LoadIedFromScl.h"

#include "CIED.h"
#include "CSclObjectMap.h"
#include "SclFile.h"
#include "SclXPath.h"
#include "SclXml.h"

#include <set>
#include <tuple>

void LoadIedFromScl(const std::string& path, std::vector<std::unique_ptr<CConnectedAP>>& accessPoints,
                    const std::shared_ptr<GseAddressLog>& gseAddresses)
{
    // A shared, parsed SclFile of the same path saves reading and parsing the file again.
    if (const SclFile* shared = SclFile::Shared(path))
        return LoadIedFromScl(shared->Document(), accessPoints, gseAddresses);
    pugi::xml_document doc;
    // When the load fails, nothing is appended and no error is returned.
    if (LoadSclDocument(doc, path))
        LoadIedFromScl(doc, accessPoints, gseAddresses);
}

void LoadIedFromScl(const pugi::xml_document& doc, std::vector<std::unique_ptr<CConnectedAP>>& accessPoints,
                    const std::shared_ptr<GseAddressLog>& gseAddresses)
{
    CSclObjectMap ieds;
    const SclXPath server("./AccessPoint/Server");
    for (const pugi::xpath_node& node : SclXPath("/SCL/IED").Nodes(doc)) {
        pugi::xml_node ied = node.node();
        if (!ied.attribute("name"))
            continue;
        // IEDs without a server are never created, so the lookup below drops their ConnectedAPs.
        if (server.Exists(ied)) {
            ieds.CreateIed(GetXmlAttribute(ied, "name"), GetXmlAttribute(ied, "manufacturer"),
                           GetXmlAttribute(ied, "type"), GetXmlAttribute(ied, "desc"));
        }
    }

    // The order of these queries fixes the meaning of texts[0..7] and thus the CConnectedAP
    // argument order: IP, subnet, gateway, then the five OSI parameters.
    const SclXPath addressQueries[] = {
        SclXPath("./Address/P[@type='IP']"),
        SclXPath("./Address/P[@type='IP-SUBNET']"),
        SclXPath("./Address/P[@type='IP-GATEWAY']"),
        SclXPath("./Address/P[@type='OSI-AP-Title']"),
        SclXPath("./Address/P[@type='OSI-AE-Qualifier']"),
        SclXPath("./Address/P[@type='OSI-PSEL']"),
        SclXPath("./Address/P[@type='OSI-SSEL']"),
        SclXPath("./Address/P[@type='OSI-TSEL']"),
    };
    const SclXPath macAddress("./Address/P[@type='MAC-Address']");
    // Keyed on (IP, subnet, gateway) across the whole document, whatever the IED.
    std::set<std::tuple<std::string, std::string, std::string>> seenAddresses;

    for (const pugi::xpath_node& node : SclXPath("/SCL/Communication/SubNetwork/ConnectedAP").Nodes(doc)) {
        pugi::xml_node connectedAp = node.node();
        if (!connectedAp.attribute("iedName"))
            continue;
        const std::string iedName = GetXmlAttribute(connectedAp, "iedName");
        std::string texts[8];
        // A missing parameter yields an empty text, so two ConnectedAPs that both lack all three
        // IP parameters count as the same address.
        for (int i = 0; i < 8; ++i)
            texts[i] = addressQueries[i].Text(connectedAp);

        std::map<std::string, std::string> macByControlBlock;
        for (pugi::xml_node gse : connectedAp.children("GSE")) {
            const std::string cbName = GetXmlAttribute(gse, "cbName");
            pugi::xml_node mac = macAddress.First(gse);
            // A GSE without cbName or without MAC-Address is skipped. emplace keeps the first MAC
            // of a repeated cbName.
            if (mac && !cbName.empty())
                macByControlBlock.emplace(cbName, GetXmlText(mac));
        }
        // This is logged before the duplicate check, so a ConnectedAP that is skipped below still
        // contributes its MACs.
        gseAddresses->Add(iedName, std::move(macByControlBlock));

        // The second member of the result is false when this triple was seen in an earlier
        // ConnectedAP.
        if (!seenAddresses.emplace(texts[0], texts[1], texts[2]).second)
            continue;

        if (const CIED* ied = ieds.LookupAs<CIED>(iedName)) {
            // The snapshot is taken now, so it includes this ConnectedAP's MACs but none logged by
            // later ConnectedAPs.
            accessPoints.push_back(std::make_unique<CConnectedAP>(*ied, texts[0], texts[1], texts[2], texts[3],
                                                                  texts[4], texts[5], texts[6], texts[7],
                                                                  GseAddressSnapshot::Of(gseAddresses)));
        }
    }
}
