/*
 * Carries out the UiServices requests with wxWidgets dialogs, each opened modally over the window
 * that Parent picks. Texts pass between UTF-8 std::string and wxString through W and U. Message
 * boxes take their style from MessageBoxStyle and are shown as MessageBoxDialog, and the wx return
 * codes are mapped back to MsgAnswer. The file dialog uses CaseFreeWildcard for open filters and
 * MessageBox for its own question about replacing a file. One progress dialog lives in progress_
 * across ShowProgress calls until EndProgress destroys it.
 */
#include "WxUiServices.h"

#include "MessageBoxDialog.h"

#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <cctype>

namespace {

wxString W(const std::string& s)
{
    // Treats the std::string as UTF-8.
    return wxString::FromUTF8(s.c_str());
}

std::string U(const wxString& s)
{
    return std::string(s.utf8_str());
}

// The window the user works in (a modal tool over the main frame), else the main frame, so that
// a box never opens behind the window that asked.
wxWindow* Parent()
{
    if (wxWindow* active = wxGetActiveWindow()) {
        wxWindow* top = wxGetTopLevelParent(active);
        // A hidden top-level window is passed over, so a box is never parented to a window that is
        // not on the screen.
        if (top && top->IsShown())
            return top;
    }
    // Without an application object there is no parent, and the dialog stands alone.
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

} // namespace

std::string CaseFreeWildcard(const std::string& filter)
{
    // Only the pattern fields (every second field) change.
    std::string out;
    // Counts the bars seen so far: fields 0, 2, 4 and so on are descriptions, the odd ones are
    // patterns.
    size_t field = 0;
    for (size_t i = 0; i < filter.size(); ++i) {
        char c = filter[i];
        if (c == '|') {
            ++field;
            out += c;
            continue;
        }
        // A letter in a pattern field becomes a bracket pair, e.g. 'p' gives "[pP]"; the casts
        // keep bytes above 127 from turning negative for isalpha.
        if (field % 2 == 1 && std::isalpha(static_cast<unsigned char>(c))) {
            out += '[';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

long MessageBoxStyle(MsgButtons buttons, MsgIcon icon)
{
    long style = 0;
    switch (buttons) {
    case MsgButtons::Ok: style = wxOK; break;
    case MsgButtons::OkCancel: style = wxOK | wxCANCEL; break;
    case MsgButtons::YesNo: style = wxYES_NO; break;
    case MsgButtons::YesNoCancel: style = wxYES_NO | wxCANCEL; break;
    // RetryCancel and AbortRetryIgnore reuse the OK/Cancel and Yes/No/Cancel buttons; MessageBox
    // relabels them and maps their answers back.
    case MsgButtons::RetryCancel: style = wxOK | wxCANCEL; break;
    case MsgButtons::AbortRetryIgnore: style = wxYES_NO | wxCANCEL; break;
    }
    switch (icon) {
    case MsgIcon::Information: style |= wxICON_INFORMATION; break;
    case MsgIcon::Warning: style |= wxICON_WARNING; break;
    case MsgIcon::Error: style |= wxICON_ERROR; break;
    case MsgIcon::Question: style |= wxICON_QUESTION; break;
    case MsgIcon::None: break;
    }
    return style;
}

MsgAnswer WxUiServices::MessageBox(const std::string& text, const std::string& caption,
                                   MsgButtons buttons, MsgIcon icon)
{
    long style = MessageBoxStyle(buttons, icon);
    // An empty caption falls back to ProgramTitle.
    MessageBoxDialog dlg(Parent(), W(text), W(caption.empty() ? ProgramTitle() : caption), style);
    if (buttons == MsgButtons::RetryCancel)
        dlg.SetOKCancelLabels("&Retry", "Cancel");
    if (buttons == MsgButtons::AbortRetryIgnore)
        dlg.SetYesNoCancelLabels("&Abort", "&Retry", "&Ignore");
    int r = dlg.ShowModal();
    // The relabelled buttons map back as follows: OK means Retry; Yes means Abort, No means Retry,
    // and anything else means Ignore, closing the box included.
    switch (buttons) {
    case MsgButtons::RetryCancel: return r == wxID_OK ? MsgAnswer::Retry : MsgAnswer::Cancel;
    case MsgButtons::AbortRetryIgnore:
        return r == wxID_YES ? MsgAnswer::Abort : r == wxID_NO ? MsgAnswer::Retry : MsgAnswer::Ignore;
    default: break;
    }
    switch (r) {
    case wxID_OK: return MsgAnswer::Ok;
    case wxID_YES: return MsgAnswer::Yes;
    case wxID_NO: return MsgAnswer::No;
    // A box closed any other way, such as by Cancel or its close button, answers No for a Yes/No
    // box and Cancel for every other kind.
    default: return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
}

bool WxUiServices::FileDialog(const FileDialogRequest& request, std::vector<std::string>& chosen)
{
    // The overwrite prompt applies only to saving; multiple selection and must-exist apply only to
    // opening.
    long style = request.save ? wxFD_SAVE : wxFD_OPEN;
    if (request.save && request.overwritePrompt)
        style |= wxFD_OVERWRITE_PROMPT;
    if (!request.save && request.multiSelect)
        style |= wxFD_MULTIPLE;
    if (!request.save && request.mustExist)
        style |= wxFD_FILE_MUST_EXIST;
    // Open dialogs list files of any letter case. A save dialog keeps the plain patterns: the
    // toolkit puts the pattern's extension on the typed name when the filter changes.
    const std::string filter = request.filter.empty() ? "All Files (*.*)|*" : request.filter;
    wxFileDialog dlg(Parent(), W(request.title.empty() ? (request.save ? "Save As" : "Open") : request.title),
                     W(request.initialFolder), W(request.initialName),
                     W(request.save ? filter : CaseFreeWildcard(filter)), style);
    // The dialog is shown again each time the user refuses to replace the file that the added
    // extension names.
    for (;;) {
        if (dlg.ShowModal() != wxID_OK)
            return false;
        chosen.clear();
        if (request.multiSelect && !request.save) {
            wxArrayString paths;
            dlg.GetPaths(paths);
            for (const auto& p : paths)
                chosen.push_back(U(p));
            // A multiple selection with no paths counts as no choice.
            return !chosen.empty();
        }
        std::string path = U(dlg.GetPath());
        bool added = false;
        // The extension is compared without regard to letter case: "log.CSV" stays as typed, "log"
        // becomes "log.csv", and "log.txt" becomes "log.txt.csv".
        if (request.save && !request.defaultExtension.empty()) {
            wxFileName fn(dlg.GetPath());
            if (fn.GetExt().Lower() != W(request.defaultExtension).Lower()) {
                path += "." + request.defaultExtension;
                added = true;
            }
        }
        // The dialog asked about the name as typed; with the extension added it may name another
        // file that exists.
        if (added && request.overwritePrompt && wxFileExists(W(path)) &&
            MessageBox(U(wxFileName(W(path)).GetFullName()) + " already exists.\nDo you want to replace it?",
                       "Confirm Save As", MsgButtons::YesNo, MsgIcon::Warning) != MsgAnswer::Yes) {
            // The dialog reopens with the completed name, so the user sees which file the question
            // was about.
            dlg.SetFilename(wxFileName(W(path)).GetFullName());
            continue;
        }
        chosen.push_back(path);
        return true;
    }
}

bool WxUiServices::PickFolder(const std::string& title, const std::string& initialFolder, std::string& chosen)
{
    wxDirDialog dlg(Parent(), W(title), W(initialFolder), wxDD_DEFAULT_STYLE);
    if (dlg.ShowModal() != wxID_OK)
        return false;
    chosen = U(dlg.GetPath());
    return true;
}

bool WxUiServices::AskText(const std::string& prompt, const std::string& caption, std::string& text)
{
    // text is both the starting value and the result; on Cancel it keeps its old value.
    wxTextEntryDialog dlg(Parent(), W(prompt), W(caption.empty() ? ProgramTitle() : caption), W(text));
    if (dlg.ShowModal() != wxID_OK)
        return false;
    text = U(dlg.GetValue());
    return true;
}

void WxUiServices::BeginWaitCursor()
{
    wxBeginBusyCursor();
}

void WxUiServices::EndWaitCursor()
{
    // When no busy cursor is active, nothing is ended, so an extra EndWaitCursor does nothing.
    if (wxIsBusy())
        wxEndBusyCursor();
}

void WxUiServices::ShowProgress(const std::string& text, int position, int range)
{
    // A range of 0 or less becomes 100.
    if (range <= 0)
        range = 100;
    // The dialog is made on the first call and kept; later calls change its range only when it
    // differs.
    if (!progress_)
        progress_ = new wxProgressDialog(W(ProgramTitle()), W(text), range, Parent(),
                                         wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_SMOOTH);
    else if (progress_->GetRange() != range)
        progress_->SetRange(range);
    // Positions above the range are held to it, e.g. 150 of 100 shows as 100.
    progress_->Update(std::min(position, range), W(text));
}

void WxUiServices::EndProgress()
{
    if (progress_) {
        progress_->Destroy();
        // Cleared so that the next ShowProgress opens a new dialog.
        progress_ = nullptr;
    }
}
