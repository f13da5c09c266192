#pragma once
// What the network view's picture buttons share: the look (no border, picture above the
// captions, no focus frame, the view's font) and a picture that is reloaded only when it changes.
#include "CButtonST.h"

class CNetworkButton : public CButtonST {
public:
    CNetworkButton(wxWindow* parent, wxWindowID id, const wxRect& rect, const wxFont& font);

    // Loads the bitmap resource unless it is shown already.
    void SetPicture(int bitmapId);
    int GetPicture() const { return pictureId_; }
    // Sets the window text and the second caption where they differ.
    void SetCaptions(const std::string& text, const std::string& secondCaption);

private:
    int pictureId_ = 0;
};
