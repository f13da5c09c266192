/*
 * Checks the about dialog's title, name, version and link labels, and that clicking the release
 * notes link asks the desktop to open the release notes PDF in the program's binary directory.
 */
#include "CAboutDlg.h"
#include "../BuiltProgramApp.h"

#include <gtest/gtest.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>

TEST(CAboutDlg, ShowsNameVersionAndOpensTheReleaseNotesThroughTheDesktop)
{
    BuiltProgramApp built;
    CAboutModel model(built.app, true);
    auto* dialog = new CAboutDlg(nullptr, model);
    EXPECT_EQ(dialog->GetTitle().utf8_string(), " About Dravken KVX38D-61850Z Configuration Manager");
    EXPECT_EQ(dialog->NameText()->GetLabel().utf8_string(), "Dravken KVX38D-61850Z Configuration Manager");
    EXPECT_EQ(dialog->VersionText()->GetLabel().utf8_string(), "Software Version : " + CAboutModel::ProgramVersion());
    EXPECT_EQ(dialog->ReleaseNotesLink()->GetLabel().utf8_string(), "Release Notes");

    // The click goes as a hyperlink event to the link's own handler; built.opened lists each path
    // the program asked the desktop to open.
    wxHyperlinkEvent click(dialog->ReleaseNotesLink(), dialog->ReleaseNotesLink()->GetId(),
                           dialog->ReleaseNotesLink()->GetURL());
    dialog->ReleaseNotesLink()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(built.opened, std::vector<std::string>{std::string(ORVANTA_BIN_DIR)
                                               + "/KVX38D-61850Z Configuration Manager Release Notes.pdf"});
    // Destroy rather than delete, as for any wx top-level window.
    dialog->Destroy();
}
