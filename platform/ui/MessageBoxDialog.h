#pragma once
// The message box of WxUiServices: the toolkit's generic message dialog, made wide enough that
// the window manager can show its whole caption (GTK's own message dialog takes its width from
// the text alone and lets a long caption be cut).
#include <wx/msgdlg.h>

class MessageBoxDialog : public wxGenericMessageDialog {
public:
    // Room that a title bar takes besides the caption's text: the window's icon, its buttons and
    // the margins.
    static constexpr int kTitleBarAllowance = 140;

    MessageBoxDialog(wxWindow* parent, const wxString& text, const wxString& caption, long style);

    // Lays the dialog out (ShowModal does so as well).
    void Build();
    int ShowModal() override;

    // The width that the caption needs on a title bar.
    int CaptionWidth() const;

protected:
    void AddMessageDialogDetails(wxSizer* sizer) override;

private:
    bool built_ = false;
};
