#pragma once
// The rules of the "Enter IP Address" dialog: check the address, warn, claim the module, test
// the connection. The window only shows the edit box and the boxes asked for through
// IConnectDialogs.
#include "GaugewickTexts.h"

#include <string>

class IConnectDialogs {
public:
    virtual ~IConnectDialogs() = default;
    // The warning before connecting; true for OK, with the state of "Do not show this message
    // again.".
    virtual bool ConfirmConnect(bool& doNotShowAgain) = 0;
    // The modeless "Connecting..." box, painted before the connection test blocks.
    virtual void ShowConnecting(const std::string& text) = 0;
    virtual void HideConnecting() = 0;
};

class CIPAddressModel {
public:
    // The address the dialog shows and, after OK, the canonical form of the one accepted.
    std::string address = kDefaultModuleAddress;
    bool connected = false;

    // The OK button: true when the dialog closes (the module answered); false to stay open.
    bool ValidateAndConnect(const std::string& typed, IConnectDialogs& dialogs);
};
