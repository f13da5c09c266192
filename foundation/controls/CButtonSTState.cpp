/*
 * Works out the picture button's drawing and hover rules from its flags alone, so a window layer
 * can ask which image, border and layout to draw. The setters check their input and leave the
 * state unchanged when they fail. PlaceImage splits the item rectangle into an image rectangle and
 * a caption rectangle according to align. MouseMovedOver and EndHover change hover only for flat
 * buttons, and return true only when a redraw is needed.
 */
#include "CButtonSTState.h"
#include "TextEncoding.h"

std::size_t Utf8CharCount(const std::string& text)
{
    std::size_t n = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte "é" counts
    // as one character.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

int CButtonSTState::SetImageAlign(int alignment)
{
    // The valid range is 0..4, the values of ButtonSTAlign; the value is narrowed to uint8_t only
    // after this check.
    if (alignment < 0 || alignment > ST_ALIGN_VERT_CAPTION_LEFT)
        return BTNST_INVALIDALIGN;
    align = static_cast<std::uint8_t>(alignment);
    return BTNST_OK;
}

int CButtonSTState::SetPressedOffsetStyle(int style)
{
    switch (style) {
    case 0:
        pressedOffset = {1, 1};
        return BTNST_OK;
    case 1:
        pressedOffset = {0, 2};
        return BTNST_OK;
    default:
        return BTNST_INVALIDPRESSEDSTYLE;
    }
}

bool CButtonSTState::ShowsInImage(bool hasOutImage) const
{
    // A check box ignores hover, so a hovered, unpressed check box that has an out image still
    // shows the out image.
    const bool in = isCheckBox ? pressed : (pressed || hover);
    return in || !hasOutImage;
}

ButtonSTBorder CButtonSTState::Border() const
{
    if (pressed) {
        if (!flat)
            return ButtonSTBorder::Frame;
        // A pressed flat button gets a sunken edge only when drawBorder is set; otherwise it has
        // no border.
        return drawBorder ? ButtonSTBorder::Sunken : ButtonSTBorder::None;
    }
    if (!flat)
        return ButtonSTBorder::Raised3D;
    return drawBorder && hover ? ButtonSTBorder::RaisedFlat : ButtonSTBorder::None;
}

ButtonSTImagePlace CButtonSTState::PlaceImage(const CtlRect& item, const CtlRect& client, CtlSize image,
                                              bool hasCaption) const
{
    ButtonSTImagePlace p{item, item};
    int left = item.left;
    int top = item.top;
    // Integer centring: an item 40 wide with an image 16 wide puts the image at item.left + 12; an
    // image wider than the item gets a negative offset.
    const int centredX = item.left + (item.Width() - image.width) / 2;
    const int centredY = item.top + (item.Height() - image.height) / 2;
    switch (align) {
    case ST_ALIGN_HORIZ:
        if (hasCaption) {
            left = item.left + imageMargin.x;
            p.caption.left += image.width + imageMargin.x;
        } else {
            left = centredX;
        }
        top = centredY;
        break;
    case ST_ALIGN_VERT:
        left = centredX;
        if (hasCaption) {
            top = imageMargin.y;
            p.caption.top += image.height;
        } else {
            top = centredY;
        }
        break;
    case ST_ALIGN_HORIZ_RIGHT:
        if (hasCaption) {
            // The caption width is read before left changes: for an item from 0 to 100, an image
            // 16 wide and a margin of 3, the caption's right edge becomes 81 and its left edge 3.
            p.caption.right = p.caption.Width() - image.width - imageMargin.x;
            p.caption.left = imageMargin.x;
            left = client.right - image.width - imageMargin.x;
            top = centredY;
        } else {
            left = centredX;
        }
        break;
    case ST_ALIGN_OVERLAP:
        // Overlap keeps the image at the item's top-left corner and leaves the whole item to the
        // caption.
        break;
    case ST_ALIGN_VERT_CAPTION_LEFT:
        left = centredX;
        if (hasCaption) {
            top = imageMargin.y;
            p.caption.left = imageMargin.x;
        } else {
            top = centredY;
        }
        break;
    }
    p.image = {left, top, left + image.width, top + image.height};
    // Only push buttons shift when pressed; a check box keeps its image in place.
    if (pressed && !isCheckBox)
        p.image = p.image.Offset(pressedOffset.x, pressedOffset.y);
    return p;
}

bool CButtonSTState::MouseMovedOver(bool leftButtonDown)
{
    // Returns false and changes nothing for a non-flat button, for one already hovered, or while
    // the left button is down.
    if (!flat || hover || leftButtonDown)
        return false;
    hover = true;
    return true;
}

bool CButtonSTState::EndHover()
{
    if (!flat || !hover)
        return false;
    hover = false;
    return true;
}

std::string CButtonSTState::CutSecondCaption(const std::string& text)
{
    // A 20-character text becomes its first 16 characters followed by " ...", which is 20
    // characters.
    constexpr std::size_t kMax = 16;
    if (Utf8CharCount(text) <= kMax)
        return text;
    return Utf8Left(text, kMax) + " ...";
}

int CButtonSTState::CaptionPointSize(const std::string& text)
{
    return Utf8CharCount(text) > 12 ? 8 : 10;
}

CtlRect CButtonSTState::CaptionLineRect(const CtlRect& client, int lineHeight, int line)
{
    return client.Deflated(10, 0).Offset(0, lineHeight * line + 35);
}
