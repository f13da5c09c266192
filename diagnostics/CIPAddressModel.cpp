/*
 * Handles the OK button of the address dialog. It reduces the typed address to canonical form,
 * shows the optional warning, claims the module and tests it under a wait cursor and a
 * "Connecting..." box. Every refusal returns false so the dialog stays open, and connected becomes
 * true only after the module answered.
 */
#include "CIPAddressModel.h"

#include "CModuleConnection.h"
#include "ModuleAddress.h"
#include "Profile.h"
#include "UiServices.h"

bool CIPAddressModel::ValidateAndConnect(const std::string& typed, IConnectDialogs& dialogs)
{
    std::string canonical;
    if (!ParseModuleAddress(typed, canonical)) {
        Ui().MessageBox("Invalid IP Address, please input again!\n", kGaugewickTitle,
                        MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    // The canonical address is stored before the warning, so a declined warning still leaves it in
    // address.
    address = canonical;
    if (AppProfile().GetInt("ConnWarning", "Disabled", 0) == 0) {
        bool doNotShowAgain = false;
        bool ok = dialogs.ConfirmConnect(doNotShowAgain);
        // The "do not show again" choice is stored only together with OK.
        if (ok && doNotShowAgain)
            AppProfile().WriteInt("ConnWarning", "Disabled", 1);
        if (!ok)
            return false;
    }
    CModuleConnection& record = GetModuleConnection();
    record.SetAddress(address);
    // AcquireInstanceMutex has already shown its own message when the claim fails.
    if (!record.AcquireInstanceMutex()) {
        connected = false;
        return false;
    }
    WaitCursor wait;
    dialogs.ShowConnecting("Connecting...");
    bool answered = record.TestConnection();
    dialogs.HideConnecting();
    // TestConnection has already ended the claim when the module did not answer.
    if (!answered) {
        Ui().MessageBox("Error: Module failed to respond! Please check your IP Address.",
                        kGaugewickTitle, MsgButtons::Ok, MsgIcon::None);
        connected = false;
        return false;
    }
    connected = true;
    return true;
}
