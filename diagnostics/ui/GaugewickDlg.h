#pragma once
// Gaugewick's main window: the menu (Settings, Online with Connect or Disconnect, Help), the
// coloured connection status at the bottom and the three pages. The connect and disconnect
// sequences are CGaugewickController's; this window shows what it is told.
#include "CGaugewickController.h"

#include <wx/frame.h>

class CDataMonitorTab;
class CDiagTab;
class CEventLoggerTab;
class wxNotebook;
class wxPanel;
class wxStaticText;
class wxMenu;

class GaugewickDlg : public wxFrame, private IGaugewickView {
public:
    // The original's command numbers less 10000 (wx ids stay below 0x7FFF).
    enum Command { IdDisconnect = 22770, IdConnect = 22771, IdHelp = 22772, IdAbout = 22773, IdSettings = 22774 };

    GaugewickDlg();
    ~GaugewickDlg() override;

    void OnConnect() { controller_.OnConnect(); }
    void OnDisconnect() { controller_.OnDisconnect(); }
    void OnSettings();
    void OnAbout();

    wxString StatusText() const;
    wxColour StatusColour() const;
    bool OnlineMenuHolds(int command) const;
    wxNotebook* Pages() const { return pages_; }
    CDiagTab* DiagnosticsPage() const { return diagTab_; }
    CDataMonitorTab* DataMonitorPage() const { return dataMonitorTab_; }
    CEventLoggerTab* EventLoggerPage() const { return eventTab_; }

private:
    void RunAddressDialog(CIPAddressModel& model) override;
    void ShowConnectionState(const std::string& statusText, bool connected) override;
    void LoadCurrentPage() override;
    void ClearPages() override;
    void ShowCurrentPage();

    CGaugewickController controller_;
    wxMenu* online_ = nullptr;
    wxPanel* status_ = nullptr;
    wxStaticText* statusText_ = nullptr;
    wxNotebook* pages_ = nullptr;
    CDiagTab* diagTab_ = nullptr;
    CDataMonitorTab* dataMonitorTab_ = nullptr;
    CEventLoggerTab* eventTab_ = nullptr;
};
