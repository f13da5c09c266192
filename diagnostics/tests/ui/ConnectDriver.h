#pragma once
// Connect as a person does: the address typed into the address dialog, the connection warning
// answered with OK and its check box ticked.
#include "GaugewickDlg.h"
#include "ModalDriver.h"

#include <wx/checkbox.h>

#include <string>

inline void ConnectThroughDialogs(GaugewickDlg& window, const std::string& address)
{
    ModalDriver driver;
    driver.Then("Enter IP Address", [&](wxDialog& d) {
        ModalDriver::Type(d, 1007, address);
        ModalDriver::Press(d, wxID_OK);
    });
    driver.Then("Dravken KVX38D-61850Z Diagnostics Tool", [](wxDialog& d) {
        if (auto* check = dynamic_cast<wxCheckBox*>(d.FindWindow(1011)))
            check->SetValue(true);
        ModalDriver::Press(d, wxID_OK);
    });
    window.OnConnect();
}
