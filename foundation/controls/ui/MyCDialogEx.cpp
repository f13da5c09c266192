/*
 * Implements the dialog base on a frame. DoModal runs its own event loop while the other windows
 * are disabled, and EndModal records the result and leaves that loop. OK and Cancel buttons,
 * Escape and a close that can be vetoed all go to OnOK and OnCancel. These end the loop when the
 * window is modal and destroy it when it is modeless. The status-bar helpers write to pane 0 and
 * turn menu help strings into prompts through PromptOfHelpString.
 */
#include "MyCDialogEx.h"

#include "ControlTexts.h"

#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <algorithm>

namespace {
const char* const kIdleMessage = "Ready";
}

MyCDialogEx::MyCDialogEx(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style)
{
    // Validate and TransferDataFromWindow in OnOK then also reach the validators of nested
    // children.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        if (event.GetId() == wxID_OK)
            OnOK();
        else if (event.GetId() == wxID_CANCEL)
            OnCancel();
        else
            event.Skip();
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Escape is caught in the char hook, before the focused control sees it, and only when no
        // modifier is held.
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            OnCancel();
        else
            event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that cannot be vetoed ends any running modal loop with Cancel and lets the
        // default handling go on; any other close is vetoed and handed to OnCancel.
        if (!event.CanVeto()) {
            if (loop_)
                EndModal(wxID_CANCEL);
            event.Skip();
            return;
        }
        event.Veto();
        OnCancel();
    });
}

MyCDialogEx::~MyCDialogEx()
{
    // A window destroyed while modal exits the running loop with Cancel.
    if (loop_)
        loop_->Exit(wxID_CANCEL);
}

int MyCDialogEx::DoModal()
{
    // A window shown by DoModal is no longer modeless, so once the loop has ended, OnOK and
    // OnCancel do nothing and the window is only hidden.
    modeless_ = false;
    // Cancel is the result unless EndModal sets another one.
    result_ = wxID_CANCEL;
    // A window that holds the mouse (a button pressed to open this) is disabled below and would
    // keep every click from the modal window.
    if (wxWindow* holder = wxWindow::GetCapture()) {
        holder->ReleaseMouse();
        wxMouseCaptureLostEvent lost(holder->GetId());
        lost.SetEventObject(holder);
        // The holder gets a capture-lost event, so it can reset its pressed state.
        holder->HandleWindowEvent(lost);
    }
    Show();
    Raise();
    {
        // The disabler disables the other top-level windows for the lifetime of the loop and
        // enables them again at the end of this block, before Hide.
        wxWindowDisabler disabler(this);
        wxGUIEventLoop loop;
        // While loop_ is set the dialog counts as modal; IsModal, OnOK, OnCancel, the close
        // handler and the destructor all test it.
        loop_ = &loop;
        loop.Run();
        loop_ = nullptr;
    }
    Hide();
    return result_;
}

void MyCDialogEx::EndModal(int result)
{
    result_ = result;
    if (loop_)
        loop_->Exit(result);
}

void MyCDialogEx::OnOK()
{
    if (!Validate() || !TransferDataFromWindow())
        return;
    if (loop_)
        EndModal(wxID_OK);
    else if (modeless_)
        Destroy();
}

void MyCDialogEx::OnCancel()
{
    if (loop_)
        EndModal(wxID_CANCEL);
    else if (modeless_)
        Destroy();
}

bool MyCDialogEx::CreateBars(bool, bool statusBar, const std::vector<int>& paneWidths)
{
    if (!statusBar)
        return true;
    const wxSize client = GetClientSize();
    // There is always at least one pane; for example, widths {-1, 80, 60} give three panes.
    const int panes = std::max<int>(1, static_cast<int>(paneWidths.size()));
    wxStatusBar* bar = CreateStatusBar(panes, wxSTB_DEFAULT_STYLE);
    if (!bar)
        return false;
    // Pane 0 is always -1 (variable width), so it takes the space left over; every other pane
    // keeps its given width.
    std::vector<int> widths(panes, -1);
    for (int i = 1; i < panes; ++i)
        widths[i] = paneWidths[i];
    bar->SetStatusWidths(panes, widths.data());
    SetStatusBarPane(0);
    SetMessageText(kIdleMessageId);
    // The client size is restored after the bar is added, so the frame grows by the bar's height
    // and no control moves.
    SetClientSize(client);
    return true;
}

void MyCDialogEx::SetMessageText(const wxString& text)
{
    if (wxStatusBar* bar = GetStatusBar())
        bar->SetStatusText(text, 0);
}

void MyCDialogEx::SetMessageText(int id)
{
    if (id == 0) {
        SetMessageText(wxString());
    } else if (id == kIdleMessageId) {
        SetMessageText(wxString(kIdleMessage));
    } else {
        // Any other id is looked up in the menu bar; an unknown id or a missing menu bar gives an
        // empty text.
        wxMenuItem* item = GetMenuBar() ? GetMenuBar()->FindItem(id) : nullptr;
        SetMessageText(item ? wxString::FromUTF8(PromptOfHelpString(item->GetHelp().utf8_string())) : wxString());
    }
}

wxString MyCDialogEx::GetMessageText() const
{
    wxStatusBar* bar = GetStatusBar();
    return bar ? bar->GetStatusText(0) : wxString();
}

void MyCDialogEx::DoGiveHelp(const wxString& help, bool show)
{
    // Without a status bar, menu help is ignored; when show is false, the idle "Ready" text comes
    // back.
    if (!GetStatusBar())
        return;
    if (show)
        SetMessageText(wxString::FromUTF8(PromptOfHelpString(help.utf8_string())));
    else
        SetMessageText(kIdleMessageId);
}
