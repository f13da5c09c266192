#include "CNetworkButton.h"

#include <wx/menu.h>

CNetworkButton::CNetworkButton(wxWindow* parent, wxWindowID id, const wxRect& rect, const wxFont& font)
    : CButtonST(parent, id, wxString(), rect.GetPosition(), rect.GetSize())
{
    ResetBackground(false);
    SetDrawBorder(false, false);
    SetImageAlign(ST_ALIGN_VERT, false);
    SetFlatFocus(false, false);
    SetFont(font);
}

void CNetworkButton::SetPicture(int bitmapId)
{
    if (bitmapId == pictureId_)
        return;
    pictureId_ = bitmapId;
    // The pictures are drawn on white, the window colour they were made for.
    LoadBitmaps(bitmapId, *wxWHITE);
}

void CNetworkButton::SetCaptions(const std::string& text, const std::string& secondCaption)
{
    if (GetLabel().utf8_string() != text)
        SetLabel(wxString::FromUTF8(text));
    if (GetSecondCaption() != CButtonSTState::CutSecondCaption(secondCaption))
        SetSecondCaption(secondCaption);
}

int CNetworkButton::PopUp(wxMenu& menu, const wxContextMenuEvent& event)
{
    // From the keyboard the event has no position: the menu opens over the button.
    const wxPoint at = event.GetPosition() == wxDefaultPosition ? wxPoint(GetClientSize().x / 2, GetClientSize().y / 2)
                                                                : ScreenToClient(event.GetPosition());
    return GetPopupMenuSelectionFromUser(menu, at);
}
