#include "ModulePropertiesModel.h"

#include "CMainDoc.h"
#include "UiServices.h"

ModulePropertiesModel::ModulePropertiesModel(CMainDoc& document)
    : general(document), connections(document), timeSync(document), doc_(document)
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
    WaitCursor wait;
    pages.timeSync.SaveTimeSync();
    doc.SaveProject();
    return true;
}
