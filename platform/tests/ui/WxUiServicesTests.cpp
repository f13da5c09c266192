#include "ui/WxUiServices.h"

#include <gtest/gtest.h>

TEST(WxUiServices, WildcardPatternsIgnoreCase)
{
    EXPECT_EQ(CaseFreeWildcard("Project Files (*.prj)|*.prj"), "Project Files (*.prj)|*.[pP][rR][jJ]");
    EXPECT_EQ(CaseFreeWildcard("SCL (*.scd;*.icd)|*.scd;*.icd|All Files (*.*)|*.*"),
              "SCL (*.scd;*.icd)|*.[sS][cC][dD];*.[iI][cC][dD]|All Files (*.*)|*.*");
}

#include "ui/MessageBoxDialog.h"

#include <cstdlib>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/time.h>
#include <wx/utils.h>

TEST(WxUiServices, MessageBoxIsWideEnoughForItsWholeCaption)
{
    const wxString caption = "Dravken KVX38D-61850Z Diagnostics Tool";
    MessageBoxDialog box(nullptr, "Invalid IP Address, please input again!\n", caption, wxOK);
    box.Build();
    wxClientDC dc(&box);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    const int captionText = dc.GetTextExtent(caption).GetWidth();
    EXPECT_GE(box.GetSize().GetWidth(), captionText + MessageBoxDialog::kTitleBarAllowance);
    EXPECT_EQ(box.GetTitle(), caption);

    // A long text still sets the width; a short caption adds nothing to it.
    const wxString text(wxString('x', 60) + " " + wxString('y', 60));
    MessageBoxDialog wide(nullptr, text, "Box", wxOK | wxCANCEL);
    wide.Build();
    MessageBoxDialog wideWithCaption(nullptr, text, caption, wxOK | wxCANCEL);
    wideWithCaption.Build();
    EXPECT_GT(wide.GetSize().GetWidth(), dc.GetTextExtent(text).GetWidth() / 2);
    EXPECT_EQ(wide.GetSize().GetWidth(), wideWithCaption.GetSize().GetWidth());

    // With ORVANTA_SHOW_SECONDS the box stays on the screen that long (for a screenshot).
    if (const char* seconds = std::getenv("ORVANTA_SHOW_SECONDS")) {
        box.Show();
        const long until = wxGetLocalTimeMillis().GetValue() + std::atoi(seconds) * 1000L;
        while (wxGetLocalTimeMillis().GetValue() < until) {
            wxTheApp->Yield(true);
            wxMilliSleep(20);
        }
    }
}

#include <wx/statbmp.h>

TEST(WxUiServices, BoxWithoutIconShowsNone)
{
    // A box without icon has no picture (and raises no toolkit assertion); the others have one.
    for (MsgIcon icon : {MsgIcon::None, MsgIcon::Error, MsgIcon::Question}) {
        MessageBoxDialog box(nullptr, "Error: Connection failed.\n", "Box", MessageBoxStyle(MsgButtons::Ok, icon));
        box.Build();
        bool picture = false;
        for (wxWindow* child : box.GetChildren())
            picture = picture || dynamic_cast<wxStaticBitmap*>(child) != nullptr;
        EXPECT_EQ(picture, icon != MsgIcon::None) << static_cast<int>(icon);
    }
    EXPECT_EQ(MessageBoxStyle(MsgButtons::YesNo, MsgIcon::Question), wxYES_NO | wxICON_QUESTION);
}
