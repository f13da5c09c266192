// The shared controls under X: typing, clicks and layout through real wx events.
#include "CButtonST.h"
#include "CChildWnd.h"
#include "CImageButton.h"
#include "CRetEdit.h"
#include "CRetIPAddrCtrl.h"
#include "CSplitterEx.h"
#include "ControlDrawing.h"
#include "ResourceImages.h"
#include "WxTestSupport.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A modeless dialog with an OK default button that counts its presses.
class DialogFixture : public testing::Test {
protected:
    // The dialog has no parent and a default OK button, so Enter in an ordinary text control
    // presses it; the handler counts only wxID_OK presses and skips every other button event, so
    // buttons a test adds still reach their own handlers.
    void SetUp() override
    {
        dialog = new wxDialog(nullptr, wxID_ANY, "controls", wxPoint(40, 40), wxSize(420, 260));
        sizer = new wxBoxSizer(wxVERTICAL);
        dialog->SetSizer(sizer);
        auto* ok = new wxButton(dialog, wxID_OK, "OK");
        ok->SetDefault();
        dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (event.GetId() == wxID_OK)
                ++okPresses;
            else
                event.Skip();
        });
        sizer->Add(ok);
    }
    // Tests call this after adding their controls, because the layout happens here; the dialog is
    // raised and events are pumped so that simulated input lands on a visible, frontmost window.
    void Show()
    {
        dialog->Layout();
        dialog->Show();
        dialog->Raise();
        Pump(300);
    }
    // Destroy on a top-level window only schedules the deletion, so the pump lets it take place
    // before the next test builds its own dialog.
    void TearDown() override
    {
        dialog->Destroy();
        Pump(50);
    }
    // Places the control with a 4-pixel border on every side and returns it unchanged, so a test
    // can create, place and keep a control in one expression; the control must already have dialog
    // as its parent.
    template <typename T>
    T* Add(T* window)
    {
        sizer->Add(window, 0, wxALL, 4);
        return window;
    }

    wxDialog* dialog = nullptr;
    wxBoxSizer* sizer = nullptr;
    int okPresses = 0;
    // As a member it is constructed with the fixture, before SetUp runs, and destroyed after
    // TearDown, so it spans the whole test.
    InputLock inputLock;
};
} // namespace

TEST_F(DialogFixture, EnterInRetEditAndIpControlLeavesTheDialogOpen)
{
    auto* plain = Add(new wxTextCtrl(dialog, wxID_ANY));
    auto* edit = Add(new CRetEdit(dialog, wxID_ANY));
    auto* ip = Add(new CRetIPAddrCtrl(dialog, wxID_ANY));
    Show();

    int plainEnters = 0, editEnters = 0, ipEnters = 0;
    // Counts the Enter characters that reach a control's own char handler and always skips, so the
    // counting never consumes the key itself.
    auto watch = [](wxTextCtrl* text, int& counter) {
        text->Bind(wxEVT_CHAR, [&counter](wxKeyEvent& event) {
            if (IsEnterKey(event))
                ++counter;
            event.Skip();
        });
    };
    watch(plain, plainEnters);
    watch(edit, editEnters);
    // The IP control is watched through its first field, the window that holds the focus and
    // receives the typing.
    watch(ip->GetField(0), ipEnters);

    // In a plain edit Enter presses the default button.
    ClickInto(plain);
    // The plain edit is the baseline: Enter must both arrive there and press OK once, or the zero
    // counts below would prove nothing.
    PressKey(WXK_RETURN);
    Pump(300);
    ASSERT_GE(plainEnters, 1) << "Enter did not reach a plain edit";
    ASSERT_EQ(okPresses, 1) << "Enter in a plain edit did not press the default button";

    ClickInto(edit);
    Type("abc");
    // Both Enter keys are tried; neither may reach the char handler, and the typed text must stay
    // as it was.
    PressKey(WXK_RETURN);
    PressKey(WXK_NUMPAD_ENTER);
    Pump(300);
    EXPECT_EQ(editEnters, 0);
    EXPECT_EQ(edit->GetValue(), "abc");

    ClickInto(ip->GetField(0));
    Type("10");
    PressKey(WXK_RETURN);
    // After typing 10 the first field holds 10 and the other three read as 0, giving 10.0.0.0.
    EXPECT_EQ(ipEnters, 0);
    Pump(300);
    EXPECT_EQ(ip->GetText(), "10.0.0.0");
    // Still 1 from the plain edit: neither control passed Enter on to the default button, and the
    // dialog stays open.
    EXPECT_EQ(okPresses, 1);
    EXPECT_TRUE(dialog->IsShown());
}

TEST_F(DialogFixture, RetEditModesFilterTyping)
{
    auto* identifier = Add(new CRetEdit(dialog, wxID_ANY));
    identifier->SetIdentifier(true);
    auto* numeric = Add(new CRetEdit(dialog, wxID_ANY));
    numeric->SetNumeric(true);
    auto* hex = Add(new CRetEdit(dialog, wxID_ANY));
    hex->SetHexadecimal(true);
    auto* plain = Add(new CRetEdit(dialog, wxID_ANY));
    Show();

    ClickInto(identifier);
    // Identifier mode drops the '-', the space and the '.', keeping letters, digits and the
    // underscore: abc_9.
    Type("a-b c_9.");
    EXPECT_EQ(identifier->GetValue(), "abc_9");
    PressKey(WXK_BACK);
    EXPECT_EQ(identifier->GetValue(), "abc_");
    // Ctrl+V does nothing in identifier mode; a paste of valid text is taken, of invalid text refused.
    SetClipboardText("xyz");
    PressKey('V', wxMOD_CONTROL);
    EXPECT_EQ(identifier->GetValue(), "abc_");
    identifier->SetInsertionPointEnd();
    identifier->Paste();
    Pump();
    EXPECT_EQ(identifier->GetValue(), "abc_xyz");
    SetClipboardText("x-y");
    // x-y is refused whole rather than filtered down to xy, so the value stays abc_xyz.
    identifier->Paste();
    Pump();
    EXPECT_EQ(identifier->GetValue(), "abc_xyz");

    ClickInto(numeric);
    // Numeric mode keeps only the digits of 1a2-3 and the trailing space: 123.
    Type("1a2-3 ");
    EXPECT_EQ(numeric->GetValue(), "123");

    ClickInto(hex);
    // From 10x1fgX2 the first 1, the g and the capital X are refused, so the value reads 0x1f2.
    Type("10x1fgX2");
    EXPECT_EQ(hex->GetValue(), "0x1f2");

    ClickInto(plain);
    // With no mode set every character is taken.
    Type("a-b c");
    EXPECT_EQ(plain->GetValue(), "a-b c");
}

TEST_F(DialogFixture, IpAddressControlTypingAndValues)
{
    auto* ip = Add(new CRetIPAddrCtrl(dialog, 1002));
    int changes = 0;
    dialog->Bind(wxEVT_TEXT, [&changes](wxCommandEvent& event) {
        if (event.GetId() == 1002)
            ++changes;
    });
    Show();

    EXPECT_TRUE(ip->IsBlank());
    // GetAddress returns 0 for a blank control and 4 once every field holds a value.
    std::uint32_t address = 7;
    EXPECT_EQ(ip->GetAddress(address), 0);

    // The most significant byte goes to field 0: C0, A8, 00 and FA are 192, 168, 0 and 250.
    ip->SetAddress(0xC0A800FAu);
    EXPECT_EQ(ip->GetText(), "192.168.0.250");
    EXPECT_EQ(ip->GetField(3)->GetValue(), "250");
    EXPECT_EQ(changes, 0);   // set by the program: no change notice
    // A text with only three parts is refused and leaves the previous address in place.
    EXPECT_FALSE(ip->SetText("192.168.0"));
    EXPECT_EQ(ip->GetText(), "192.168.0.250");
    ip->ClearAddress();
    EXPECT_TRUE(ip->IsBlank());

    // Three digits move on by themselves, "." moves on, letters are refused, 300 becomes 255.
    ClickInto(ip->GetField(0));
    // Trace: 192 fills field 0 and moves on, 168 fills field 1 and moves on, the dot right after
    // that move does not move again, 1 goes into field 2, x is refused, the second dot moves to
    // field 3 and 300 is clamped to 255, so the address is 0xC0A801FF.
    Type("192168.1x.300");
    Pump();
    EXPECT_EQ(ip->GetAddress(address), 4);
    EXPECT_EQ(address, 0xC0A801FFu);
    EXPECT_EQ(ip->GetText(), "192.168.1.255");
    // Unlike SetAddress, typing sends text events that carry the control's own id 1002.
    EXPECT_GT(changes, 0);

    // A whole address pasted into a field fills all four.
    SetClipboardText("10.1.2.3");
    // The paste lands in field 1, yet the address fills from field 0.
    ip->GetField(1)->Paste();
    Pump();
    EXPECT_EQ(ip->GetText(), "10.1.2.3");
}

TEST_F(DialogFixture, PictureButtonClicksBitmapsAndCaptions)
{
    auto* button = Add(new CButtonST(dialog, 1066, "192.168.0.250", wxDefaultPosition, wxSize(100, 90)));
    auto* next = Add(new wxButton(dialog, 2000, "next"));
    int clicks = 0, doubleClicks = 0;
    button->Bind(wxEVT_BUTTON, [&clicks](wxCommandEvent& event) {
        ++clicks;
        event.Skip();
    });
    button->Bind(EVT_BUTTONST_DCLICK, [&doubleClicks](wxCommandEvent&) { ++doubleClicks; });
    Show();

    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    // Each form of LoadBitmaps is tried: one bitmap alone, with each of the two flags, and with a
    // second bitmap of its own.
    EXPECT_EQ(button->LoadBitmaps(IDB_IED, window), BTNST_OK);
    EXPECT_TRUE(button->HasImages());
    EXPECT_EQ(button->LoadBitmaps(IDB_IED, window, BTNST_GREY_OUT_BITMAP), BTNST_OK);
    EXPECT_EQ(button->LoadBitmaps(IDB_IED, window, BTNST_DARKER_OUT_BITMAP), BTNST_OK);
    EXPECT_EQ(button->LoadBitmaps(IDB_IED, window, IDB_IED_SELECTED, window), BTNST_OK);
    // An unknown id fails with BTNST_INVALIDRESOURCE and also drops the images loaded before; the
    // same holds when only the second id is unknown.
    EXPECT_EQ(button->LoadBitmaps(9999, window), BTNST_INVALIDRESOURCE);
    EXPECT_FALSE(button->HasImages());
    EXPECT_EQ(button->LoadBitmaps(IDB_IED, window, 9999, window), BTNST_INVALIDRESOURCE);
    EXPECT_FALSE(button->HasImages());
    // An empty image is accepted with BTNST_OK but leaves the button without images, so a valid
    // bitmap is loaded again before the clicks.
    EXPECT_EQ(button->SetBitmapHandles(wxImage(), window), BTNST_OK);
    EXPECT_FALSE(button->HasImages());
    EXPECT_EQ(button->LoadBitmaps(IDB_IED, window), BTNST_OK);

    button->SetDrawBorder(false);
    EXPECT_EQ(button->SetImageAlign(1), BTNST_OK);
    // The rejected alignment 5 leaves the stored value at 1.
    EXPECT_EQ(button->SetImageAlign(5), BTNST_INVALIDALIGN);
    EXPECT_EQ(button->State().align, 1);
    EXPECT_EQ(button->SetPressedOffsetStyle(2), BTNST_INVALIDPRESSEDSTYLE);
    button->SetFlatFocus(false);
    // The 17-letter caption is cut to its first 16 letters followed by a space and three dots;
    // exactly 16 letters are kept whole.
    button->SetSecondCaption("ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(button->GetSecondCaption(), "ABCDEFGHIJKLMNOP ...");
    button->SetSecondCaption("ABCDEFGHIJKLMNOP");
    EXPECT_EQ(button->GetSecondCaption(), "ABCDEFGHIJKLMNOP");

    ClickInto(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 0);
    wxUIActionSimulator sim;
    // The double-click happens where ClickInto left the pointer; its first click counts as a
    // click, so clicks goes from 1 to 2 and doubleClicks to 1.
    sim.MouseDblClick();
    Pump(300);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(clicks, 2);   // the first click of the pair is a click

    // A click outside after pressing inside is no click.
    sim.MouseDown();
    Pump(50);
    // The button is pressed where the pointer still rests, then the pointer moves onto next before
    // the release.
    sim.MouseMove(next->GetScreenRect().GetPosition() + wxPoint(5, 5));
    Pump(50);
    sim.MouseUp();
    Pump();
    EXPECT_EQ(clicks, 2);

    // A flat button hovers while the pointer is over it.
    EXPECT_FALSE(button->State().hover);
    // (50, 45) is the middle of the 100 by 90 button.
    sim.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(50, 45));
    Pump();
    EXPECT_TRUE(button->State().hover);
    sim.MouseMove(next->GetScreenRect().GetPosition() + wxPoint(5, 5));
    Pump();
    EXPECT_FALSE(button->State().hover);

    // Disabling the focused button hands the focus on.
    button->SetFocus();
    Pump();
    ASSERT_TRUE(button->HasFocus());
    // next was added after the button, and it takes the focus when the focused button is disabled.
    button->Enable(false);
    Pump();
    EXPECT_FALSE(button->HasFocus());
    EXPECT_TRUE(next->HasFocus());
    button->Enable(true);
}

TEST_F(DialogFixture, PictureButtonCheckBoxToggles)
{
    auto* button = Add(new CButtonST(dialog, wxID_ANY, "", wxDefaultPosition, wxSize(100, 90)));
    button->SetCheckBox(true);
    Show();
    // Any nonzero check value reads back as 1.
    button->SetCheck(2);
    EXPECT_EQ(button->GetCheck(), 1);
    ClickInto(button);
    // Each click toggles the check: 1 to 0 here, back to 1 below.
    EXPECT_EQ(button->GetCheck(), 0);
    Pump(600);   // past the double-click time
    ClickInto(button);
    EXPECT_EQ(button->GetCheck(), 1);
}

TEST_F(DialogFixture, ImageButtonLayoutAndClick)
{
    auto* button = Add(new CImageButton(dialog, 1120, "", wxDefaultPosition, wxSize(40, 30)));
    int clicks = 0;
    button->Bind(wxEVT_BUTTON, [&clicks](wxCommandEvent&) { ++clicks; });
    Show();

    EXPECT_TRUE(button->SetLayout(0x14));
    button->SetTextColor(wxColour(200, 0, 0));
    ASSERT_TRUE(button->SetBitmap(IDB_PAGE_DOWN, wxColour(255, 0, 255)));
    const wxSize client = button->GetClientSize();
    const CtlRect image = button->GetLayoutRects().image;
    // IDB_PAGE_DOWN is 23 by 16 pixels; the image is centred in the client area but kept at least
    // 6 pixels from the left and top edges, so a 40 by 30 client would give left 8 and top 7.
    EXPECT_EQ(image.Width(), 23);
    EXPECT_EQ(image.Height(), 16);
    EXPECT_EQ(image.left, std::max((client.x - 23) / 2, 6));
    EXPECT_EQ(image.top, std::max((client.y - 16) / 2, 6));
    EXPECT_GE(image.left, 4);
    EXPECT_GE(image.top, 4);

    // A failed load also drops the previous bitmap, as HasBitmap shows.
    EXPECT_FALSE(button->SetBitmap(9999, wxColour(255, 0, 255)));
    EXPECT_FALSE(button->HasBitmap());
    ASSERT_TRUE(button->SetBitmap(IDB_PAGE_UP, wxColour(255, 0, 255)));

    ClickInto(button);
    EXPECT_EQ(clicks, 1);
    button->Enable(false);
    // A disabled button sends no click event.
    ClickInto(button);
    EXPECT_EQ(clicks, 1);
}

TEST(SplitterEx, ThickBarCaptionAndDrag)
{
    // A local lock, as this test has no fixture to hold one.
    InputLock inputLock;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "splitter", wxPoint(40, 40), wxSize(400, 300));
    auto* splitter = new CSplitterEx(frame, wxID_ANY);
    auto* top = new CChildWnd(splitter, wxID_ANY);
    auto* bottom = new CChildWnd(splitter, wxID_ANY);
    top->SetBackgroundColour(*wxWHITE);
    bottom->SetBackgroundColour(*wxWHITE);
    splitter->SplitHorizontally(top, bottom, 120);
    frame->Show();
    Pump(300);
    // Waits until the panes have their final sizes, which they get only after the frame appears.
    PumpUntil([&] { return bottom->GetRect().height > 0 && top->GetRect().height == 119; });

    const wxSize client = splitter->GetClientSize();
    EXPECT_EQ(splitter->GetSashPosition(), 120);
    // Each pane is inset by 1 pixel: the top one ends at the sash and is 120 - 1 = 119 high, the
    // bar covers rows 120 to 147, and the bottom pane starts at 120 + 28 = 148 and gets the client
    // height minus 148 + 1.
    EXPECT_EQ(top->GetRect(), wxRect(1, 1, client.x - 2, 119));
    EXPECT_EQ(bottom->GetRect(), wxRect(1, 148, client.x - 2, client.y - 149));
    EXPECT_EQ(splitter->GetBarRect(), wxRect(1, 120, client.x - 2, 28));

    splitter->SetCaption("Tags of IED1");
    EXPECT_EQ(splitter->GetCaption(), "Tags of IED1");
    Pump();
    splitter->SetCaption("");
    EXPECT_EQ(splitter->GetCaption(), "");
    Pump();

    // Dragging the bar by its middle moves the panes.
    wxUIActionSimulator sim;
    // y 134 is the middle of the bar: 120 + 28 / 2.
    const wxPoint grip = splitter->ClientToScreen(wxPoint(client.x / 2, 134));
    sim.MouseMove(grip);
    Pump(150);
    sim.MouseDown();
    Pump(150);
    // A 40-pixel drag moves the sash from 120 to 160 and the bottom pane from 148 to 188.
    sim.MouseMove(grip + wxPoint(0, 40));
    Pump(150);
    sim.MouseUp();
    PumpUntil([&] { return bottom->GetPosition().y == 188; });
    EXPECT_EQ(splitter->GetSashPosition(), 160);
    EXPECT_EQ(bottom->GetPosition().y, 188);

    frame->Destroy();
    Pump(50);
}

TEST(ControlDrawing, ThreeDRectangleColoursExactlyItsBorderPixels)
{
    wxBitmap bitmap(12, 10, 24);
    {
        // The DC lives in its own block so it releases the bitmap before ConvertToImage reads it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // For wxRect(2, 3, 7, 5) the drawn pixels are x 2 to 8 and y 3 to 7; the right column and
        // the bottom row, with the corners they share with the other edges, take the second
        // colour, the rest of the top row and left column take the first, and the inner pixels
        // stay white.
        Draw3dRect(dc, wxRect(2, 3, 7, 5), *wxRED, *wxBLUE);
    }
    const wxImage image = bitmap.ConvertToImage();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x <= 8 && y >= 3 && y <= 7;
            const bool bottomRight = inside && (x == 8 || y == 7);
            const bool topLeft = inside && !bottomRight && (x == 2 || y == 3);
            const wxColour want = bottomRight ? *wxBLUE : topLeft ? *wxRED : *wxWHITE;
            const wxColour got(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
            EXPECT_EQ(got, want) << x << "," << y;
        }
}

TEST(ChildWnd, SwallowsCommand1025)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "child");
    auto* child = new CChildWnd(frame, wxID_ANY);
    int reached = 0;
    frame->Bind(wxEVT_BUTTON, [&reached](wxCommandEvent&) { ++reached; });
    frame->Bind(wxEVT_MENU, [&reached](wxCommandEvent&) { ++reached; });
    auto* ignored = new wxButton(child, CChildWnd::kIgnoredCommand, "x");
    auto* passed = new wxButton(child, 1026, "y");
    // Each click starts at its button and, being a command event, travels up through child toward
    // the frame; only the one with id 1026 gets there.
    for (wxButton* b : {ignored, passed}) {
        wxCommandEvent click(wxEVT_BUTTON, b->GetId());
        click.SetEventObject(b);
        b->HandleWindowEvent(click);
    }
    wxCommandEvent menu(wxEVT_MENU, CChildWnd::kIgnoredCommand);
    // A menu command with the ignored id is swallowed too, so reached ends at 1.
    child->HandleWindowEvent(menu);
    EXPECT_EQ(reached, 1);
    frame->Destroy();
    Pump(50);
}

TEST(ControlDrawing, ResourceBitmapsLoad)
{
    const wxImage down = LoadResourceImage(IDB_PAGE_DOWN);
    ASSERT_TRUE(down.IsOk());
    EXPECT_EQ(down.GetSize(), wxSize(23, 16));
    // The corner pixel is the same 255, 0, 255 that the image-button test passes along with this
    // bitmap.
    EXPECT_EQ(wxColour(down.GetRed(0, 0), down.GetGreen(0, 0), down.GetBlue(0, 0)), wxColour(255, 0, 255));
    EXPECT_TRUE(LoadResourceBitmap(IDB_MODULE).IsOk());
    // 1 is no bitmap resource id, so the image comes back invalid.
    EXPECT_FALSE(LoadResourceImage(1).IsOk());
}
