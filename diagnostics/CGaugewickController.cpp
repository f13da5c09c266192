/*
 * Runs the connect and disconnect sequences against an IGaugewickView. OnConnect seeds the address
 * dialog from the profile. After a connection it shows the connected text, runs the configuration
 * loader and loads the current page. OnDisconnect undoes this in turn: it frees the record, clears
 * the pages and configured tags, and closes the persistent socket.
 */
#include "CGaugewickController.h"

#include "CDiagnosticTcpClient.h"
#include "CIPAddressModel.h"
#include "CModuleConnection.h"
#include "CTagDatabase.h"
#include "GaugewickTexts.h"
#include "Profile.h"
#include "UiServices.h"

CGaugewickController::CGaugewickController(IGaugewickView& view)
    : view_(view), loader_(LoadTagDatabase)
{
}

void CGaugewickController::LoadTagDatabase(const std::string& address)
{
    CTagDatabase* database = GetTagDatabase();
    if (database->Load(address.c_str()) != 0)
        Ui().MessageBox(Format("Error: The module configuration could not be read (%s).",
                               database->LastError().c_str()),
                        kGaugewickTitle, MsgButtons::Ok, MsgIcon::None);
}

std::string CGaugewickController::ConnectedText(const std::string& address)
{
    return Format("Connected to KVX38D-61850Z at %s", address.c_str());
}

void CGaugewickController::OnConnect()
{
    CIPAddressModel model;
    model.address = AppProfile().GetString("AppData", "PrevIP", kDefaultModuleAddress);
    view_.RunAddressDialog(model);
    // Both conditions must hold: the dialog reported a connection and the record is still
    // connected.
    if (model.connected && IsModuleConnected()) {
        view_.ShowConnectionState(ConnectedText(model.address), true);
        if (loader_)
            loader_(model.address);
        view_.LoadCurrentPage();
    } else {
        view_.ShowConnectionState(NotConnectedText(), false);
    }
    // The address is written back whatever the outcome, including the canonical form the dialog
    // set before a connection failed.
    AppProfile().WriteString("AppData", "PrevIP", model.address);
}

void CGaugewickController::OnDisconnect()
{
    if (!IsModuleConnected())
        return;
    // Release frees the record, so IsModuleConnected is false from here on and nothing below
    // touches the record.
    GetModuleConnection().Release();
    view_.ShowConnectionState(NotConnectedText(), false);
    view_.ClearPages();
    GetTagDatabase()->ClearConfiguredTags();
    // The next connection, maybe to another module, opens a new socket.
    GetDiagnosticTcpClient().Close();
}
