#pragma once
// The module's own button in the network view: the module's picture with the project name as
// its caption; a double-click opens the module's Properties, the right button its menu.
#include "CNetworkButton.h"

class CMainDoc;
class wxMenu;

class CBridgeButn : public CNetworkButton {
public:
    CBridgeButn(wxWindow* parent, CMainDoc& document, const wxRect& rect, const wxFont& font);

    enum CommandId {
        kProperties = wxID_HIGHEST + 893,
        kGoosePublishing,
        kDiagnostics,
        kExplicitMessages,
    };

    // The menu as shown: items whose dialog or command is not part of the program are disabled.
    wxMenu* CreateMenu() const;
    void RunCommand(int commandId);
    void OnAopProperties();

private:
    CMainDoc& doc_;
};
