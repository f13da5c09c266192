#pragma once
// A controller button of the network view: a double-click opens the connection mapping.
#include "CNetworkButton.h"

class CMainView;

class CPLCButton : public CNetworkButton {
public:
    CPLCButton(CMainView& view, int controlId, const wxRect& rect, const wxFont& font);

private:
    CMainView& view_;
};
