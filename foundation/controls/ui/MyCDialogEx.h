#pragma once
// The base of the large dialogs: a top-level window that can carry a menu bar and a status bar.
// It runs modal (DoModal: the other windows are disabled until EndModal) or modeless (closing
// destroys it). OK and Cancel buttons (wxID_OK, wxID_CANCEL), Escape and the close box go
// through the virtual OnOK and OnCancel. The status bar shows "Ready", and the prompt of a menu
// item while it is highlighted.
#include <wx/frame.h>

#include <vector>

class wxGUIEventLoop;

class MyCDialogEx : public wxFrame {
public:
    static constexpr int kIdleMessageId = 0xE001;

    MyCDialogEx(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    ~MyCDialogEx() override;

    // Shows the window modal and returns the result given to EndModal.
    int DoModal();
    void EndModal(int result);
    bool IsModal() const { return loop_ != nullptr; }
    bool IsModeless() const { return modeless_; }

    // Modal: the data of the controls is taken (validators) and the dialog ends with wxID_OK;
    // modeless: the window is destroyed once the data was taken. A failure keeps it open.
    virtual void OnOK();
    // Modal: ends with wxID_CANCEL; modeless: the window is destroyed.
    virtual void OnCancel();

    // Adds a status bar below the controls, its panes the given widths (pane 0 takes the rest
    // whatever its width says); the window grows by the bar so no control moves.
    bool CreateBars(bool toolTips, bool statusBar, const std::vector<int>& paneWidths = {-1});
    // Pane 0's text.
    void SetMessageText(const wxString& text);
    // 0: empty; kIdleMessageId: "Ready"; a menu item's id: the prompt of its help string.
    void SetMessageText(int id);
    wxString GetMessageText() const;

protected:
    void DoGiveHelp(const wxString& help, bool show) override;

private:
    bool modeless_ = true;
    int result_ = 0;
    wxGUIEventLoop* loop_ = nullptr;
};
