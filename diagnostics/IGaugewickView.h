#pragma once
// What the connect and disconnect sequences ask of the main window.
#include <string>

class CIPAddressModel;

class IGaugewickView {
public:
    virtual ~IGaugewickView() = default;
    // Runs the address dialog modally; the model holds the address and, afterwards, the result.
    virtual void RunAddressDialog(CIPAddressModel& model) = 0;
    // Status text with its colour (green when connected, grey otherwise) and the "Online" menu
    // (Disconnect when connected, Connect otherwise).
    virtual void ShowConnectionState(const std::string& statusText, bool connected) = 0;
    // After a connection: load the page in view (Diagnostics, Event Logger).
    virtual void LoadCurrentPage() = 0;
    // After a disconnection: empty every page.
    virtual void ClearPages() = 0;
};
