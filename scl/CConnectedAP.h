#pragma once
// An SCL "ConnectedAP" of the communication section: the access point's addresses, the IED it
// belongs to, and the project's GOOSE address map as it stood when the access point was read.
#include "CIED.h"
#include "CSclObject.h"

#include <map>
#include <string>

// IED name -> (GOOSE control block name -> MAC address text).
using GseAddressMap = std::map<std::string, std::map<std::string, std::string>>;

class CConnectedAP : public CSclObject {
public:
    CConnectedAP(CIED ied, std::string ip, std::string subnet, std::string gateway, std::string apTitle,
                 std::string aeQualifier, std::string psel, std::string ssel, std::string tsel,
                 GseAddressMap gseAddresses)
        : ip(std::move(ip)), subnet(std::move(subnet)), gateway(std::move(gateway)),
          apTitle(std::move(apTitle)), aeQualifier(std::move(aeQualifier)), psel(std::move(psel)),
          ssel(std::move(ssel)), tsel(std::move(tsel)), gseAddresses(std::move(gseAddresses)),
          ied(std::move(ied))
    {
    }

    std::string ip;
    std::string subnet;
    std::string gateway;
    std::string apTitle;
    std::string aeQualifier;
    std::string psel;
    std::string ssel;
    std::string tsel;
    GseAddressMap gseAddresses;
    CIED ied;
};
