#pragma once
// UiServices shown with wxWidgets dialogs.
#include "UiServices.h"

class wxWindow;
class wxProgressDialog;

class WxUiServices : public UiServices {
public:
    MsgAnswer MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                         MsgIcon icon) override;
    bool FileDialog(const FileDialogRequest& request, std::vector<std::string>& chosen) override;
    bool PickFolder(const std::string& title, const std::string& initialFolder,
                    std::string& chosen) override;
    bool AskText(const std::string& prompt, const std::string& caption, std::string& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void ShowProgress(const std::string& text, int position, int range) override;
    void EndProgress() override;

private:
    wxProgressDialog* progress_ = nullptr;
};

// "Project Files (*.prj)|*.prj" with every pattern made letter-case-free for GTK ("*.[pP][rR][jJ]").
std::string CaseFreeWildcard(const std::string& filter);
// The wx message dialog style of a box; a box without icon gets no icon flag at all (the generic
// dialog takes wxICON_NONE for an icon it does not know).
long MessageBoxStyle(MsgButtons buttons, MsgIcon icon);
