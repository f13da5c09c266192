#pragma once
// What the network view's picture buttons share: the look (no border, picture above the
// captions, no focus frame, the view's font) and a picture that is reloaded only when it changes.
#include "CButtonST.h"

class wxContextMenuEvent;
class wxMenu;

class CNetworkButton : public CButtonST {
public:
    CNetworkButton(wxWindow* parent, wxWindowID id, const wxRect& rect, const wxFont& font);

    // Loads the bitmap resource unless it is shown already.
    void SetPicture(int bitmapId);
    int GetPicture() const { return pictureId_; }
    // Sets the window text and the second caption where they differ.
    void SetCaptions(const std::string& text, const std::string& secondCaption);
    // Shows a context menu (right button or the menu key) and returns the command chosen,
    // wxID_NONE when none.
    int PopUp(wxMenu& menu, const wxContextMenuEvent& event);

private:
    int pictureId_ = 0;
};
