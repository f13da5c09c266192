/*
 * Tests the wxWidgets UI services: the case-free filter patterns, the message box's width, icon
 * and style, and the save dialog's own question about replacing a file. The box tests build each
 * dialog without showing it, then inspect its size and its child windows. The save test drives
 * real modal dialogs through DialogAnswers, which answers them in a fixed order on a timer. These
 * tests need a running toolkit application, since they create windows and a client DC.
 */
#include "ui/WxUiServices.h"

#include <gtest/gtest.h>

TEST(WxUiServices, WildcardPatternsIgnoreCase)
{
    // Only the pattern field after the bar changes: the description keeps its letters, and "*.prj"
    // gets one bracket pair per letter.
    EXPECT_EQ(CaseFreeWildcard("Project Files (*.prj)|*.prj"), "Project Files (*.prj)|*.[pP][rR][jJ]");
    // With two patterns joined by ';', each letter is bracketed and the separator is kept; the
    // last pattern "*.*" has no letters, so it stays as it is.
    EXPECT_EQ(CaseFreeWildcard("SCL (*.scd;*.icd)|*.scd;*.icd|All Files (*.*)|*.*"),
              "SCL (*.scd;*.icd)|*.[sS][cC][dD];*.[iI][cC][dD]|All Files (*.*)|*.*");
}

#include "ui/MessageBoxDialog.h"

#include <cstdlib>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/time.h>
#include <wx/utils.h>

TEST(WxUiServices, MessageBoxIsWideEnoughForItsWholeCaption)
{
    const wxString caption = "Dravken KVX38D-61850Z Diagnostics Tool";
    // Build lays the box out without showing it, so its size can be measured here.
    MessageBoxDialog box(nullptr, "Invalid IP Address, please input again!\n", caption, wxOK);
    box.Build();
    wxClientDC dc(&box);
    // The caption is measured in the same bold system font that CaptionWidth uses, so the box must
    // be at least that wide plus the allowance.
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    const int captionText = dc.GetTextExtent(caption).GetWidth();
    EXPECT_GE(box.GetSize().GetWidth(), captionText + MessageBoxDialog::kTitleBarAllowance);
    EXPECT_EQ(box.GetTitle(), caption);

    // A long text still sets the width; a short caption adds nothing to it.
    const wxString text(wxString('x', 60) + " " + wxString('y', 60));
    // The text is 121 characters with a single space, far wider than the short caption "Box"
    // needs.
    MessageBoxDialog wide(nullptr, text, "Box", wxOK | wxCANCEL);
    wide.Build();
    MessageBoxDialog wideWithCaption(nullptr, text, caption, wxOK | wxCANCEL);
    wideWithCaption.Build();
    // A box wider than half the text's one-line width shows that the text, not the caption, sets a
    // large width.
    EXPECT_GT(wide.GetSize().GetWidth(), dc.GetTextExtent(text).GetWidth() / 2);
    // The long caption is still narrower than what the text needs, so the width stays the same.
    EXPECT_EQ(wide.GetSize().GetWidth(), wideWithCaption.GetSize().GetWidth());

    // With ORVANTA_SHOW_SECONDS the box stays on the screen that long (for a screenshot).
    if (const char* seconds = std::getenv("ORVANTA_SHOW_SECONDS")) {
        // Show is modeless; the loop yields to the toolkit every 20 ms, so the box is painted and
        // handles events until the given number of seconds has passed.
        box.Show();
        const long until = wxGetLocalTimeMillis().GetValue() + std::atoi(seconds) * 1000L;
        while (wxGetLocalTimeMillis().GetValue() < until) {
            wxTheApp->Yield(true);
            wxMilliSleep(20);
        }
    }
}

TEST(WxUiServices, BoxWithoutIconShowsNone)
{
    // A box without icon has no picture (and raises no toolkit assertion); the others have one.
    for (MsgIcon icon : {MsgIcon::None, MsgIcon::Error, MsgIcon::Question}) {
        // The style comes from MessageBoxStyle, so MsgIcon::None reaches the dialog with no icon
        // flag at all.
        MessageBoxDialog box(nullptr, "Error: Connection failed.\n", "Box", MessageBoxStyle(MsgButtons::Ok, icon));
        box.Build();
        bool picture = false;
        // Any wxStaticBitmap child counts as the icon's picture.
        for (wxWindow* child : box.GetChildren())
            picture = picture || dynamic_cast<wxStaticBitmap*>(child) != nullptr;
        // The icon's number is printed with a failure to tell the cases apart.
        EXPECT_EQ(picture, icon != MsgIcon::None) << static_cast<int>(icon);
    }
    EXPECT_EQ(MessageBoxStyle(MsgButtons::YesNo, MsgIcon::Question), wxYES_NO | wxICON_QUESTION);
}

TEST(WxUiServices, MessageBoxWithoutIconShowsNone)
{
    // The counter is static so that the captureless lambda, which must convert to the handler's
    // function pointer type, can reach it.
    static int asserts = 0;
    wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++asserts; });
    // Here wxICON_NONE is passed as a raw style flag, the case that Build strips before the
    // generic dialog creates its icon.
    for (long icon : {long(wxICON_NONE), long(wxICON_ERROR)}) {
        MessageBoxDialog box(nullptr, "Event Logs can not be refreshed.", "Box", wxOK | icon);
        box.Build();
        bool hasIcon = false;
        // The children are walked from the first one through GetNextSibling; an empty child list
        // gives no loop at all.
        for (wxWindow* child = box.GetChildren().empty() ? nullptr : box.GetChildren().front(); child;
             child = child->GetNextSibling())
            hasIcon = hasIcon || dynamic_cast<wxStaticBitmap*>(child) != nullptr;
        EXPECT_EQ(hasIcon, icon != wxICON_NONE);
    }
    // The earlier handler is restored before the count is checked, so later tests see the
    // toolkit's usual assertions.
    wxSetAssertHandler(previous);
    EXPECT_EQ(asserts, 0);
}

#include "ui/WxUiServices.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <fstream>
#include <functional>

namespace {

// Answers the modal dialogs in turn, the way a person would. The toolkit's file dialog is no
// top-level window of the program, so the dialogs are met through the modal dialog hook.
class DialogAnswers : public wxTimer, public wxModalDialogHook {
public:
    // Registers itself as the modal dialog hook and ticks every 50 ms; each tick tries the next
    // step on the dialog currently shown.
    explicit DialogAnswers(std::vector<std::function<bool(wxDialog&)>> steps) : steps_(std::move(steps))
    {
        Register();
        Start(50);
    }
    ~DialogAnswers() override { Unregister(); }
    void Notify() override
    {
        // A step returns false when the shown dialog is not the kind it answers, and the same step
        // is tried again on the next tick; once a step succeeds, the dialog is forgotten so it is
        // not answered twice.
        if (shown_ && next_ < steps_.size() && steps_[next_](*shown_)) {
            ++next_;
            shown_ = nullptr;
        }
    }
    int Enter(wxDialog* dialog) override
    {
        // Enter runs before each modal dialog shows; returning wxID_NONE lets the dialog show as
        // usual.
        shown_ = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { shown_ = nullptr; }
    // Public so the test can check how many steps were used.
    size_t next_ = 0;

private:
    std::vector<std::function<bool(wxDialog&)>> steps_;
    wxDialog* shown_ = nullptr;
};

} // namespace

TEST(WxUiServices, SaveDialogAsksBeforeTheAddedExtensionReplacesAFile)
{
    // A temporary file name is made, removed and created again as a folder, which gives the test
    // an empty folder of its own.
    const wxString folder = wxFileName::CreateTempFileName("saveprompt");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const std::string base = std::string(folder.utf8_str()) + "/";

    // The name is typed without its extension; the file with the extension comes into being
    // while the dialog is open, so that the dialog cannot complete the typed name to it.
    std::vector<std::string> asked;
    // The step sets the path without the extension; once the dialog is running, it creates
    // "<name>.csv" holding "old" (except for names containing "Other") and closes the dialog with
    // OK.
    auto typeName = [&](const char* name) {
        return [&, name](wxDialog& d) {
            auto* files = dynamic_cast<wxFileDialog*>(&d);
            if (!files)
                return false;
            files->SetPath(folder + "/" + name);
            files->CallAfter([files, existing = base + name + ".csv"] {
                if (existing.find("Other") == std::string::npos)
                    std::ofstream(existing) << "old";
                files->EndModal(wxID_OK);
            });
            return true;
        };
    };
    // The step refuses file dialogs, records the message box as "title: message" and closes it
    // with the given button.
    auto answer = [&](int button) {
        return [&, button](wxDialog& d) {
            if (dynamic_cast<wxFileDialog*>(&d))
                return false;
            asked.push_back(std::string(d.GetTitle().utf8_str()) + ": " +
                            std::string(static_cast<wxMessageDialogBase&>(d).GetMessage().utf8_str()));
            d.CallAfter([&d, button] { d.EndModal(button); });
            return true;
        };
    };
    auto question = [](const std::string& name) {
        return "Confirm Save As: " + name + " already exists.\nDo you want to replace it?";
    };
    // EventLogs.csv comes into being, FileDialog adds ".csv", finds the file and asks; No reopens
    // the dialog. Other.csv is never made, so there is no question and it is chosen. The second
    // call types Second, finds Second.csv and Yes accepts it: five steps.
    DialogAnswers person({typeName("EventLogs"), answer(wxID_NO), typeName("Other"), typeName("Second"),
                          answer(wxID_YES)});
    WxUiServices ui;
    FileDialogRequest request;
    request.save = true;
    request.initialFolder = std::string(folder.utf8_str());
    request.defaultExtension = "csv";
    request.overwritePrompt = true;
    std::vector<std::string> chosen;
    ASSERT_TRUE(ui.FileDialog(request, chosen));
    EXPECT_EQ(chosen, std::vector<std::string>{base + "Other.csv"});
    EXPECT_EQ(asked, std::vector<std::string>{question("EventLogs.csv")});

    ASSERT_TRUE(ui.FileDialog(request, chosen));
    EXPECT_EQ(chosen, std::vector<std::string>{base + "Second.csv"});
    EXPECT_EQ(asked, (std::vector<std::string>{question("EventLogs.csv"), question("Second.csv")}));
    // Every step was used, so no dialog was left unanswered.
    EXPECT_EQ(person.next_, 5u);
    wxRemoveFile(base + "EventLogs.csv");
    wxRemoveFile(base + "Second.csv");
    wxFileName::Rmdir(folder);
}
