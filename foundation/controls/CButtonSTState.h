#pragma once
// Settings, state and drawing rules of the owner-drawn picture button (CButtonST), without wx.
#include "ControlGeometry.h"

#include <cstdint>
#include <string>

// Results of the button's set-up operations.
enum ButtonSTResult {
    BTNST_OK = 0,
    BTNST_INVALIDRESOURCE = 1,   // a bitmap's size cannot be read
    BTNST_FAILEDMASK = 2,        // a mask cannot be made
    BTNST_INVALIDALIGN = 4,
    BTNST_INVALIDPRESSEDSTYLE = 6,
};

// Image alignment.
enum ButtonSTAlign : std::uint8_t {
    ST_ALIGN_HORIZ = 0,          // image left, caption beside it
    ST_ALIGN_VERT = 1,           // image on top, caption below it
    ST_ALIGN_HORIZ_RIGHT = 2,    // image right, caption beside it
    ST_ALIGN_OVERLAP = 3,        // image at the top-left corner
    ST_ALIGN_VERT_CAPTION_LEFT = 4,
};

// Special "out" bitmap ids of LoadBitmaps.
constexpr int BTNST_NO_OUT_BITMAP = 0;
constexpr int BTNST_GREY_OUT_BITMAP = -2;
constexpr int BTNST_DARKER_OUT_BITMAP = -3;

enum class ButtonSTBorder {
    None,
    Frame,        // pressed, not flat: a frame in the shadow colour
    Sunken,       // pressed, flat with border: shadow top-left, highlight bottom-right
    Raised3D,     // not pressed, not flat: the four-line raised edge
    RaisedFlat,   // not pressed, flat with border and hover: highlight top-left, shadow bottom-right
};

struct ButtonSTImagePlace {
    CtlRect image;     // where the image is drawn (its size is the image's)
    CtlRect caption;   // the caption rectangle left beside the image
};

class CButtonSTState {
public:
    bool showDisabledBitmap = true;
    CtlPoint imageMargin{3, 3};
    CtlPoint pressedOffset{1, 1};
    bool flat = true;
    bool hover = false;
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
    bool isDefault = false;
    bool isCheckBox = false;
    std::uint8_t align = ST_ALIGN_HORIZ;
    bool drawBorder = true;
    bool drawFlatFocus = false;
    bool alwaysTrack = true;
    bool checked = false;

    // BTNST_INVALIDALIGN and no change for an alignment above 4.
    int SetImageAlign(int alignment);
    // Style 0: offset (1, 1); style 1: (0, 2); other styles BTNST_INVALIDPRESSEDSTYLE, no change.
    int SetPressedOffsetStyle(int style);
    // Check state: 1 and 2 check, anything else unchecks.
    void SetCheck(int state) { checked = state == 1 || state == 2; }

    // Pressed as drawn: a check-box button is pressed while selected or checked.
    bool DrawnPressed(bool selected) const { return isCheckBox ? (selected || checked) : selected; }
    // The "in" image is shown while pressed or hovered (check box: while pressed), and whenever
    // there is no "out" image.
    bool ShowsInImage(bool hasOutImage) const;
    ButtonSTBorder Border() const;
    // Not flat and focused or default: a black frame around the background.
    bool DrawsBlackFrame() const { return !flat && (focused || isDefault); }
    bool DrawsFocusRect() const { return focused && (!flat || drawFlatFocus); }

    // Places an image of the given size in the item rectangle (client: the window's client area).
    ButtonSTImagePlace PlaceImage(const CtlRect& item, const CtlRect& client, CtlSize image,
                                  bool hasCaption) const;

    // Hover: a mouse move over the button starts it unless the left button is down and the
    // button is not hovered already. Only flat buttons hover. True when the state changed.
    bool MouseMovedOver(bool leftButtonDown);
    bool EndHover();

    // The second caption as shown and stored: longer than 16 characters becomes the first 16
    // followed by " ...".
    static std::string CutSecondCaption(const std::string& text);
    // Caption line font size: 10 pt, 8 pt for texts longer than 12 characters.
    static int CaptionPointSize(const std::string& text);
    // Caption line rectangle: the client narrowed by 10 pixels each side and moved down by
    // lineHeight * line + 35.
    static CtlRect CaptionLineRect(const CtlRect& client, int lineHeight, int line);
    // Line height from the font's ascent and descent.
    static int CaptionLineHeight(int ascent, int descent) { return ascent + descent + 5; }
};

// Characters (code points) of a UTF-8 text.
std::size_t Utf8CharCount(const std::string& text);
