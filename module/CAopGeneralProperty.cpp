/*
 * Holds the General page's project name and notes, copied from the document when constructed, and
 * writes them back through the document's save-under-name step.
 */
#include "CAopGeneralProperty.h"

#include "CMainDoc.h"

CAopGeneralProperty::CAopGeneralProperty(CMainDoc& document)
    : projectName(document.GetProjectName()), notes(document.GetProjectNotes()), doc_(document)
{
}

bool CAopGeneralProperty::SaveProjectInfo()
{
    // Read before the save, because the save itself may give the project a path that must be
    // cleared again if it is cancelled.
    const bool hadPath = !doc_.GetProjectPath().empty();
    doc_.SaveProjectUnderName(projectName);
    if (doc_.m_bSaveAsCancelled) {
        // A saved project whose new name was refused keeps its location.
        if (!hadPath)
            doc_.SetProjectPath(std::string());
        return false;
    }
    // Read back from the document so the field shows the name the save left there.
    projectName = doc_.GetProjectName();
    doc_.SetProjectNotes(notes);
    return true;
}
