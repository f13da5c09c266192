#pragma once
// The rules of the "Enter IP Address" dialog: check the address, warn, claim the module, test
// the connection. The window only shows the edit box and the boxes asked for through
// IConnectDialogs.
#include "GaugewickTexts.h"
#include "IConnectDialogs.h"

#include <string>

class CIPAddressModel {
public:
    // The address the dialog shows and, after OK, the canonical form of the one accepted.
    std::string address = kDefaultModuleAddress;
    bool connected = false;

    // The OK button: true when the dialog closes (the module answered); false to stay open.
    bool ValidateAndConnect(const std::string& typed, IConnectDialogs& dialogs);
};
