#pragma once
// The communication reader used when an SCL file's IEDs are listed: one access point per
// ConnectedAP of an IED that has a server, with its addresses and the GOOSE MAC addresses.
#include "CConnectedAP.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

// Reads the file and appends to accessPoints, in document order, a new CConnectedAP for every
// ConnectedAP whose IED (by "iedName") has an AccessPoint/Server, skipping a ConnectedAP whose
// (IP, subnet, gateway) equals that of an earlier one in the file. Each ConnectedAP's GSE
// cbName -> MAC pairs enter gseAddresses under its IED name (an IED name already there keeps its
// map; within one ConnectedAP the first address of a cbName wins); every new CConnectedAP sees
// gseAddresses as it stands then. A file that does not load (missing, malformed, with a DOCTYPE)
// adds nothing and reports nothing. IED elements without "name" and ConnectedAPs without
// "iedName" are ignored.
void LoadIedFromScl(const std::string& path, std::vector<std::unique_ptr<CConnectedAP>>& accessPoints,
                    const std::shared_ptr<GseAddressLog>& gseAddresses);
// The same for a document loaded already.
void LoadIedFromScl(const pugi::xml_document& doc, std::vector<std::unique_ptr<CConnectedAP>>& accessPoints,
                    const std::shared_ptr<GseAddressLog>& gseAddresses);
