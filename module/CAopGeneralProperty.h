#pragma once
// The "General" page of the module Properties dialog: the project name and its notes.
#include <string>

class CMainDoc;

class CAopGeneralProperty {
public:
    // Reads the name and notes of the document.
    explicit CAopGeneralProperty(CMainDoc& document);

    // Renames (or, for a project without a location, saves as) the project under the name shown,
    // then stores the notes. False when the name was refused or the Save As cancelled: the notes
    // are not stored then, and a project that had no location stays without one.
    bool SaveProjectInfo();

    std::string projectName;
    std::string notes;

private:
    CMainDoc& doc_;
};
