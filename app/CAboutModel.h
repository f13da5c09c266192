#pragma once
// Content of the About box: the program's name and version, and the release-notes link.
#include <string>

class CMainAppCore;

class CAboutModel {
public:
    static constexpr const char* kCaption = " About Dravken KVX38D-61850Z Configuration Manager";
    static constexpr const char* kProductName = "Dravken KVX38D-61850Z Configuration Manager";
    static constexpr const char* kMaker = "Dravken Technology";
    static constexpr const char* kReleaseNotesLink = "Release Notes";

    CAboutModel(const CMainAppCore& app, bool documentExists);

    // The build's version.
    static std::string ProgramVersion();
    // "Software Version : <version>" while a project document exists, "" otherwise.
    std::string VersionText() const;
    std::string ReleaseNotesPath() const;
    bool OpenReleaseNotes() const;

private:
    const CMainAppCore& app_;
    bool documentExists_;
};
