#pragma once
// An IED button of the network view: a click selects the IED, a double-click opens the mapping
// tool, the right button shows the device menu.
#include "CNetworkButton.h"

#include <string>

class CMainView;

class CDevButton : public CNetworkButton {
public:
    CDevButton(CMainView& view, int controlId, const wxRect& rect, const wxFont& font);

    int GetControlId() const { return GetId(); }
    std::string m_sclFilePath;

private:
    CMainView& view_;
};
