/*
 * Builds the dialog's pages over one document and applies them in order when OK is pressed. The
 * three certificate pages share one class and differ only in their CertificatePage kind.
 */
#include "ModulePropertiesModel.h"

#include "CMainDoc.h"
#include "UiServices.h"

ModulePropertiesModel::ModulePropertiesModel(CMainDoc& document)
    : general(document),
      connections(document),
      timeSync(document),
      securityCa(CertificatePage::Ca, document),
      securityTls(CertificatePage::Tls, document),
      security61850(CertificatePage::Iec61850, document),
      doc_(document)
{
}

bool ApplyAll(ModulePropertiesModel& pages)
{
    CMainDoc& doc = pages.Document();
    if (!pages.general.SaveProjectInfo()) {
        pages.selectedTab = ModulePropertiesModel::General;
        return false;
    }
    if (!pages.connections.ValidateAndSave()) {
        pages.selectedTab = ModulePropertiesModel::Connections;
        doc.SaveProject();
        return false;
    }
    // The saves below run with wait in scope, and none of their results changes what ApplyAll
    // returns.
    WaitCursor wait;
    pages.timeSync.SaveTimeSync();
    pages.securityCa.SaveCertificates();
    pages.securityTls.SaveCertificates();
    pages.security61850.SaveCertificates();
    doc.SaveProject();
    return true;
}
