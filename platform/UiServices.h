#pragma once
// Stands in for the Windows message box, common file dialogs, the folder picker, the wait cursor
// and progress display. Logic calls Ui(); the GUI installs a wx implementation, tests a scripted one.
#include <memory>
#include <string>
#include <vector>

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct FileDialogRequest {
    bool save = false;
    std::string title;
    // Windows filter form: "Project Files (*.prj)|*.prj|All Files (*.*)|*.*". Patterns match
    // without regard to letter case.
    std::string filter;
    std::string defaultExtension;   // without dot; appended to a chosen name that lacks it
    std::string initialFolder;
    std::string initialName;
    bool multiSelect = false;
    bool overwritePrompt = false;   // save dialogs: ask before replacing an existing file
    bool mustExist = false;         // open dialogs: only existing files
};

class UiServices {
public:
    virtual ~UiServices() = default;

    // A message box; the answer is the button pressed (Cancel/No when closed otherwise).
    virtual MsgAnswer MessageBox(const std::string& text, const std::string& caption,
                                 MsgButtons buttons, MsgIcon icon) = 0;
    // Open or save dialog; false when cancelled. One path, or several with multiSelect.
    virtual bool FileDialog(const FileDialogRequest& request, std::vector<std::string>& chosen) = 0;
    // Folder picker; false when cancelled.
    virtual bool PickFolder(const std::string& title, const std::string& initialFolder,
                            std::string& chosen) = 0;
    // Asks for one line of text; false when cancelled.
    virtual bool AskText(const std::string& prompt, const std::string& caption, std::string& text) = 0;

    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // Progress of a long operation: position out of range; EndProgress hides it.
    virtual void ShowProgress(const std::string& text, int position, int range) = 0;
    virtual void EndProgress() = 0;
};

// The services in force; never null. A silent default answers Ok to a notice, No or Cancel to a
// question and cancels dialogs.
UiServices& Ui();
// Installs services; returns the previous ones. Null restores the silent default.
std::shared_ptr<UiServices> SetUiServices(std::shared_ptr<UiServices> services);

// Title of the running program; the caption of boxes that name none.
const std::string& ProgramTitle();
void SetProgramTitle(const std::string& title);

// AfxMessageBox: a box captioned with the program's title.
MsgAnswer ShowMessage(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                      MsgIcon icon = MsgIcon::None);

// Wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor() { Ui().BeginWaitCursor(); }
    ~WaitCursor() { Ui().EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
