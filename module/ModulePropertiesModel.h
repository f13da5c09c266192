#pragma once
// What the module Properties dialog shows: its pages, read from the document when the dialog
// opens, and the tab it shows.
#include "CAopGeneralProperty.h"
#include "CAopIpAddrProperty.h"
#include "CAopTimeSyncProperty.h"
#include "CertificatePageModel.h"

#include <array>

class ModulePropertiesModel {
public:
    enum Tab { General, Connections, TimeSynch, SecurityCa, SecurityTls, Security61850 };
    static constexpr std::array<const char*, 6> kTabCaptions = {
        "General", "Connections", "Time Synch", "Security (CA)", "Security (TLS)", "Security (IEC 61850)"};

    explicit ModulePropertiesModel(CMainDoc& document);

    CMainDoc& Document() { return doc_; }

    CAopGeneralProperty general;
    CAopIpAddrProperty connections;
    CAopTimeSyncProperty timeSync;
    CertificatePageModel securityCa;
    CertificatePageModel securityTls;
    CertificatePageModel security61850;
    int selectedTab = General;

private:
    CMainDoc& doc_;
};

// The OK of the dialog (CAopTabCtrl::ApplyAll): General, then Connections, then the remaining
// pages and a save of the project. A refused General page stops at once (selected tab General);
// refused Connections select that tab and save the project as it stands. From the Time Synch page
// on the results are not examined: true then.
bool ApplyAll(ModulePropertiesModel& pages);
