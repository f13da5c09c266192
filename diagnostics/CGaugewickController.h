#pragma once
// The connect and disconnect sequences of the main window, without the window: it asks the view
// for the address dialog and tells it what to show.
#include "IGaugewickView.h"

#include <functional>
#include <string>

class CGaugewickController {
public:
    explicit CGaugewickController(IGaugewickView& view);

    void OnConnect();
    // Does nothing when no module is connected.
    void OnDisconnect();

    // Called with the address after a connection, before the page is loaded; by default it
    // loads the tag database from the module's configuration.
    void SetConfigurationLoader(std::function<void(const std::string&)> loader) { loader_ = std::move(loader); }

    static std::string NotConnectedText() { return "Not Connected"; }
    static std::string ConnectedText(const std::string& address);
    // A configuration that cannot be read is reported; the connection stays.
    static void LoadTagDatabase(const std::string& address);

private:
    IGaugewickView& view_;
    std::function<void(const std::string&)> loader_;
};
