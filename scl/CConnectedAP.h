#pragma once
// An SCL "ConnectedAP" of the communication section: the access point's addresses, the IED it
// belongs to, and the project's GOOSE address map as it stood when the access point was read.
#include "CIED.h"
#include "CSclObject.h"
#include "GseAddressSnapshot.h"

#include <string>

class CConnectedAP : public CSclObject {
public:
    CConnectedAP(CIED ied, std::string ip, std::string subnet, std::string gateway, std::string apTitle,
                 std::string aeQualifier, std::string psel, std::string ssel, std::string tsel,
                 GseAddressSnapshot gseAddresses)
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
    GseAddressSnapshot gseAddresses;
    CIED ied;
};
