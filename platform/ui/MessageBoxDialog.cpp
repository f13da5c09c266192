#include "MessageBoxDialog.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>

MessageBoxDialog::MessageBoxDialog(wxWindow* parent, const wxString& text, const wxString& caption, long style)
    : wxGenericMessageDialog(parent, text, caption, style)
{
}

void MessageBoxDialog::Build()
{
    if (built_)
        return;
    built_ = true;
    // The generic dialog has no art for "no icon" (it asserts and shows the error icon); without
    // any icon flag it makes no icon at all.
    if (m_dialogStyle & wxICON_NONE)
        m_dialogStyle &= ~wxICON_MASK;
    DoCreateMsgdialog();
}

int MessageBoxDialog::ShowModal()
{
    Build();
    // The generic dialog's own ShowModal would lay it out a second time.
    return wxDialog::ShowModal();
}

int MessageBoxDialog::CaptionWidth() const
{
    // Title bars use a bold face of about the system font's size.
    wxClientDC dc(const_cast<MessageBoxDialog*>(this));
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    return dc.GetTextExtent(GetTitle()).GetWidth() + kTitleBarAllowance;
}

void MessageBoxDialog::AddMessageDialogDetails(wxSizer* sizer)
{
    sizer->Add(CaptionWidth(), 0);
}
