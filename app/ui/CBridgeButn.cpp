/*
 * Wires the module button to its commands. Each right-click builds a fresh menu from the
 * network-view hooks, pops it up and passes the chosen id to RunCommand. A double-click reaches
 * the same Properties action through OnAopProperties. Each command calls a hook or a device action
 * with the document the button holds by reference.
 */
#include "CBridgeButn.h"

#include "DeviceButtonActions.h"
#include "NetworkViewHooks.h"
#include "ResourceImages.h"

#include <wx/menu.h>

#include <memory>

CBridgeButn::CBridgeButn(wxWindow* parent, CMainDoc& document, const wxRect& rect, const wxFont& font)
    : CNetworkButton(parent, wxID_ANY, rect, font), doc_(document)
{
    SetPicture(IDB_MODULE);
    // The plain click is handled here without any action, so it is not passed on to the parent
    // window.
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) {});
    Bind(EVT_BUTTONST_DCLICK, [this](wxCommandEvent&) { OnAopProperties(); });
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        // The menu is owned here and freed when the handler returns; wxID_NONE means nothing was
        // chosen and no command runs.
        std::unique_ptr<wxMenu> menu(CreateMenu());
        const int chosen = PopUp(*menu, event);
        if (chosen != wxID_NONE)
            RunCommand(chosen);
    });
}

wxMenu* CBridgeButn::CreateMenu() const
{
    const NetworkViewHooks& hooks = GetNetworkViewHooks();
    auto* menu = new wxMenu;
    // Each item is enabled only when its hook is set, so a command whose hook was never installed
    // shows greyed.
    menu->Append(kProperties, "Properties")->Enable(static_cast<bool>(hooks.openModuleProperties));
    menu->Append(kGoosePublishing, "GOOSE Publishing")->Enable(static_cast<bool>(hooks.openGoosePublishing));
    menu->Append(kDiagnostics, "Diagnostics")->Enable(static_cast<bool>(hooks.startDiagnostics));
    menu->Append(kExplicitMessages, "Explicit Messages Data Mapping")
        ->Enable(static_cast<bool>(hooks.openExplicitMessages));
    return menu;
}

void CBridgeButn::RunCommand(int commandId)
{
    switch (commandId) {
    case kProperties:
        OnAopProperties();
        break;
    case kGoosePublishing:
        DeviceButtonActions::OpenGoosePublishing(doc_);
        break;
    case kDiagnostics:
        RunHook(GetNetworkViewHooks().startDiagnostics, doc_);
        break;
    case kExplicitMessages:
        RunHook(GetNetworkViewHooks().openExplicitMessages, doc_);
        break;
    default:
        break;
    }
}

void CBridgeButn::OnAopProperties()
{
    RunHook(GetNetworkViewHooks().openModuleProperties, doc_);
}
