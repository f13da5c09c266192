#pragma once
// What the connect rules ask of the address dialog's window.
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
