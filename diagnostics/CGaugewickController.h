#pragma once
// The connect and disconnect sequences of the main window, without the window: it asks the view
// for the address dialog and tells it what to show.
#include <functional>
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

class CGaugewickController {
public:
    explicit CGaugewickController(IGaugewickView& view);

    void OnConnect();
    // Does nothing when no module is connected.
    void OnDisconnect();

    // Called with the address after a connection, before the page is loaded; by default it
    // downloads the module's configuration into the per-user folder.
    void SetConfigurationLoader(std::function<void(const std::string&)> loader) { loader_ = std::move(loader); }

    static std::string NotConnectedText() { return "Not Connected"; }
    static std::string ConnectedText(const std::string& address);
    static void DownloadConfiguration(const std::string& address);

private:
    IGaugewickView& view_;
    std::function<void(const std::string&)> loader_;
};
