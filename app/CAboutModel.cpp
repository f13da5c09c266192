/*
 * Supplies the About box's version text and release notes: the version comes from a build-defined
 * macro, without which compilation stops, and the application core locates and opens the notes.
 */
#include "CAboutModel.h"

#include "CMainAppCore.h"

#ifndef ORVANTA_VERSION
#error "ORVANTA_VERSION is set by the build"
#endif

CAboutModel::CAboutModel(const CMainAppCore& app, bool documentExists)
    : app_(app), documentExists_(documentExists)
{
}

std::string CAboutModel::ProgramVersion()
{
    return ORVANTA_VERSION;
}

std::string CAboutModel::VersionText() const
{
    return documentExists_ ? "Software Version : " + ProgramVersion() : std::string();
}

std::string CAboutModel::ReleaseNotesPath() const
{
    return app_.ProgramDocumentPath(CMainAppCore::kReleaseNotes);
}

bool CAboutModel::OpenReleaseNotes() const
{
    return app_.OpenProgramDocument(CMainAppCore::kReleaseNotes);
}
