/*
 * Tests platform-free rules behind several controls, each fed plain values and checked against
 * exact results. An edit filter decides which typed or pasted characters a field accepts. Dotted
 * IPv4 text is parsed, formatted and edited field by field. A button state object cuts and sizes
 * captions, chooses borders, tracks hover and places its image. Other tests cover pixel transforms
 * for button bitmaps, image-button and splitter-bar layout, caption wrapping at blanks and the
 * table of embedded images.
 */
#include "ButtonBitmapPixels.h"
#include "CButtonSTState.h"
#include "CIpAddressFields.h"
#include "CRetEditFilter.h"
#include "CaptionWrap.h"
#include "ImageButtonLayout.h"
#include "ResourceImages.h"
#include "SplitterBarLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// These modes choose which filter options MakeFilter switches on; the combined modes test how the
// options interact.
enum Mode { Plain, Identifier, Numeric, Hex, NumericAndIdentifier, HexAndIdentifier };

CRetEditFilter MakeFilter(Mode mode)
{
    CRetEditFilter f;
    // Identifier is on in the three modes that name it. Numeric and hexadecimal are each on in
    // their own mode and in its combination with identifier.
    f.SetIdentifier(mode == Identifier || mode == NumericAndIdentifier || mode == HexAndIdentifier);
    f.SetNumeric(mode == Numeric || mode == NumericAndIdentifier);
    f.SetHexadecimal(mode == Hex || mode == HexAndIdentifier);
    return f;
}
} // namespace

TEST(RetEditFilter, TypedCharacters)
{
    struct Case {
        Mode mode;
        const char* before;
        char32_t ch;
        const char* after;
        bool accepted;
    };
    // Each case gives the text before the caret, the typed character, the text after it and the
    // expected answer. Hex input is judged as the whole resulting text, so '1' typed before "x2"
    // gives "1x2" and is refused.
    const Case cases[] = {
        // No mode: everything passes.
        {Plain, "", ' ', "", true},
        {Plain, "a", '-', "", true},
        {Plain, "", 22, "", true},       // Ctrl+V
        {Plain, "", U'é', "", true},
        // Identifier: letters, digits, "_" and backspace only.
        {Identifier, "", 'a', "", true},
        {Identifier, "a", 'Z', "", true},
        {Identifier, "a", '7', "", true},
        {Identifier, "a", '_', "", true},
        {Identifier, "ab", 8, "", true},
        {Identifier, "a", '-', "", false},
        {Identifier, "a", ' ', "", false},
        {Identifier, "a", '.', "", false},
        {Identifier, "a", U'é', "", false},
        {Identifier, "a", 3, "", false},   // Ctrl+C
        {Identifier, "a", 22, "", false},  // Ctrl+V
        {Identifier, "a", 24, "", false},  // Ctrl+X
        // Numeric: digits only; it takes precedence over identifier.
        {Numeric, "12", '3', "", true},
        {Numeric, "12", 'a', "", false},
        {Numeric, "12", '-', "", false},
        {Numeric, "12", 8, "", true},
        {NumericAndIdentifier, "", 'a', "", false},
        {NumericAndIdentifier, "", '_', "", false},
        {NumericAndIdentifier, "", '5', "", true},
        // Hexadecimal: "0x" then hexadecimal digits, built from the left.
        {Hex, "", '0', "", true},
        {Hex, "", '1', "", false},
        {Hex, "", 'x', "", false},
        {Hex, "0", 'x', "", true},
        {Hex, "0", 'X', "", true},
        {Hex, "0", 'f', "", false},
        {Hex, "0x", 'f', "", true},
        {Hex, "0x1", 'A', "", true},
        {Hex, "0x1", 'g', "", false},
        {Hex, "0x1", 'x', "", false},
        {Hex, "0x", '1', "F", true},
        {Hex, "", '1', "x2", false},
        {Hex, "0x12", 8, "", true},
        {HexAndIdentifier, "0x", '_', "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " '" << c.before << "' + "
                                        << static_cast<unsigned>(c.ch) << " + '" << c.after << "'");
        // Each case builds a fresh filter, so no case depends on the one before.
        EXPECT_EQ(MakeFilter(c.mode).AcceptsTyped(c.ch, c.before, c.after), c.accepted);
    }
}

TEST(RetEditFilter, PastedTextAndCompleteHex)
{
    EXPECT_TRUE(MakeFilter(Plain).AcceptsPasted("a-b c", "", ""));
    EXPECT_TRUE(MakeFilter(Identifier).AcceptsPasted("IED_01", "x", ""));
    EXPECT_FALSE(MakeFilter(Identifier).AcceptsPasted("IED-01", "", ""));
    EXPECT_FALSE(MakeFilter(Identifier).AcceptsPasted("Ä", "", ""));
    EXPECT_TRUE(MakeFilter(Numeric).AcceptsPasted("0815", "", ""));
    EXPECT_FALSE(MakeFilter(Numeric).AcceptsPasted("8 15", "", ""));
    EXPECT_TRUE(MakeFilter(Hex).AcceptsPasted("0x1F", "", ""));
    // Pasted text is judged together with the text around it: "0x" + "AB" + "12" gives the
    // complete "0xAB12".
    EXPECT_TRUE(MakeFilter(Hex).AcceptsPasted("AB", "0x", "12"));
    EXPECT_FALSE(MakeFilter(Hex).AcceptsPasted("1F", "", ""));
    // "0x" pasted after "0x" would give "0x0x", which is not hexadecimal.
    EXPECT_FALSE(MakeFilter(Hex).AcceptsPasted("0x", "0x", ""));

    EXPECT_TRUE(CRetEditFilter::IsCompleteHexText("0x0"));
    EXPECT_TRUE(CRetEditFilter::IsCompleteHexText("0XdeadBEEF"));
    // A bare prefix is incomplete: at least one hexadecimal digit must follow "0x" or "0X".
    EXPECT_FALSE(CRetEditFilter::IsCompleteHexText("0x"));
    EXPECT_FALSE(CRetEditFilter::IsCompleteHexText("12"));
    EXPECT_FALSE(CRetEditFilter::IsCompleteHexText("0x1G"));
}

TEST(IpAddressText, ParseAndFormat)
{
    struct Case {
        const char* text;
        bool valid;
        std::uint32_t address;
    };
    const Case cases[] = {
        {"192.168.0.1", true, 0xC0A80001u},
        {"0.0.0.0", true, 0},
        {"255.255.255.255", true, 0xFFFFFFFFu},
        {"010.1.1.1", true, 0x0A010101u},
        {"256.1.1.1", false, 0},
        {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},
        {"1..3.4", false, 0},
        {"1.2.3.4 ", false, 0},
        {" 1.2.3.4", false, 0},
        {"1.2.3.-4", false, 0},
        {"1.2.3.0004", false, 0},
        {"a.b.c.d", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseDottedAddress(c.text);
        // ASSERT stops the case, so a wrongly accepted text never reaches the dereference of an
        // empty optional.
        ASSERT_EQ(parsed.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(*parsed, c.address);
        }
    }
    // Formatting reverses the parse: 0xFA in the lowest byte gives 250 as the last field.
    EXPECT_EQ(FormatDottedAddress(0xC0A800FAu), "192.168.0.250");
    EXPECT_EQ(FormatDottedAddress(0), "0.0.0.0");
}

TEST(IpAddressText, FieldTyping)
{
    using A = CIpAddressFields::KeyAction;
    struct Case {
        const char* before;
        char32_t ch;
        const char* after;
        A action;
    };
    // A digit that fills the third place with nothing after the caret also moves to the next
    // field; with text after the caret it only inserts. A dot or blank moves on only from a field
    // that already has digits. Backspace (8) is passed through as Insert and Enter (13) is
    // refused.
    const Case cases[] = {
        {"", '1', "", A::Insert},
        {"1", '9', "", A::Insert},
        {"19", '2', "", A::InsertAndAdvance},
        {"1", '9', "2", A::Insert},
        {"192", '1', "", A::Reject},
        {"192", '.', "", A::Advance},
        {"1", ' ', "", A::Advance},
        {"", '.', "", A::Reject},
        {"1", 'a', "", A::Reject},
        {"1", '-', "", A::Reject},
        {"1", 8, "", A::Insert},
        {"", 13, "", A::Reject},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.before << "' + " << static_cast<unsigned>(c.ch));
        EXPECT_EQ(CIpAddressFields::TypedChar(c.ch, c.before, c.after), c.action);
    }
    // Leading zeros are dropped ("007" gives "7"), values above 255 are capped at 255 and an empty
    // field stays empty.
    EXPECT_EQ(CIpAddressFields::NormaliseField(""), "");
    EXPECT_EQ(CIpAddressFields::NormaliseField("000"), "0");
    EXPECT_EQ(CIpAddressFields::NormaliseField("007"), "7");
    EXPECT_EQ(CIpAddressFields::NormaliseField("255"), "255");
    EXPECT_EQ(CIpAddressFields::NormaliseField("256"), "255");
    EXPECT_EQ(CIpAddressFields::NormaliseField("999"), "255");
}

TEST(IpAddressText, FieldsModel)
{
    CIpAddressFields fields;
    std::uint32_t address = 1;
    EXPECT_TRUE(fields.IsBlank());
    // With every field blank the count returned is 0 and the address becomes 0, overwriting the 1
    // set above.
    EXPECT_EQ(fields.GetAddress(address), 0);
    EXPECT_EQ(address, 0u);
    EXPECT_EQ(fields.GetText(), "0.0.0.0");

    EXPECT_TRUE(fields.SetField(0, "10"));
    // "300" is accepted and capped, so the last field reads 255.
    EXPECT_TRUE(fields.SetField(3, "300"));
    // A non-digit is refused, and the field keeps its old blank value.
    EXPECT_FALSE(fields.SetField(1, "1a"));
    // The return value counts the fields that hold a value, two here. Blank fields count as 0 in
    // the address, which gives 0x0A0000FF.
    EXPECT_EQ(fields.GetAddress(address), 2);
    EXPECT_EQ(address, 0x0A0000FFu);
    EXPECT_EQ(fields.GetText(), "10.0.0.255");

    // A text with only three fields is refused and leaves the fields as they were.
    EXPECT_FALSE(fields.SetText("10.0.0"));
    EXPECT_EQ(fields.GetText(), "10.0.0.255");
    EXPECT_TRUE(fields.SetText("192.168.0.250"));
    EXPECT_EQ(fields.GetAddress(address), 4);
    EXPECT_EQ(address, 0xC0A800FAu);
    EXPECT_EQ(fields.Field(2), "0");
    // An empty text clears every field.
    EXPECT_TRUE(fields.SetText(""));
    EXPECT_TRUE(fields.IsBlank());
}

TEST(ButtonSTRules, SecondCaptionCutAndFontSize)
{
    // A caption of up to 16 characters is kept; a longer one is cut to 16 and given " ...".
    EXPECT_EQ(CButtonSTState::CutSecondCaption("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(CButtonSTState::CutSecondCaption("ABCDEFGHIJKLMNOPQ"), "ABCDEFGHIJKLMNOP ...");
    EXPECT_EQ(CButtonSTState::CutSecondCaption(""), "");
    // Characters, not bytes: a name with umlauts is cut after its 16th character.
    EXPECT_EQ(CButtonSTState::CutSecondCaption("ÄÖÜäöüßÄÖÜäöüßÄÖ"), "ÄÖÜäöüßÄÖÜäöüßÄÖ");
    EXPECT_EQ(CButtonSTState::CutSecondCaption("ÄÖÜäöüßÄÖÜäöüßÄÖÜ"), "ÄÖÜäöüßÄÖÜäöüßÄÖ ...");
    // A cut caption is stable.
    EXPECT_EQ(CButtonSTState::CutSecondCaption("ABCDEFGHIJKLMNOP ..."), "ABCDEFGHIJKLMNOP ...");

    // Up to 12 characters a caption gets 10 points and from 13 on it gets 8. The count is of
    // characters, so 12 umlauts still get 10.
    EXPECT_EQ(CButtonSTState::CaptionPointSize("ABCDEFGHIJKL"), 10);
    EXPECT_EQ(CButtonSTState::CaptionPointSize("ABCDEFGHIJKLM"), 8);
    EXPECT_EQ(CButtonSTState::CaptionPointSize("192.168.0.250"), 8);
    EXPECT_EQ(CButtonSTState::CaptionPointSize("äöüäöüäöüäöü"), 10);

    EXPECT_EQ(CButtonSTState::CaptionLineHeight(12, 3), 20);
    // The line rectangle is inset 10 on the left and right. Each further line moves it down by the
    // line height, here from 35 to 55.
    EXPECT_EQ(CButtonSTState::CaptionLineRect({0, 0, 100, 90}, 20, 0), (CtlRect{10, 35, 90, 125}));
    EXPECT_EQ(CButtonSTState::CaptionLineRect({0, 0, 100, 90}, 20, 1), (CtlRect{10, 55, 90, 145}));
}

TEST(ButtonSTRules, SettersRefuseBadValues)
{
    CButtonSTState s;
    // Alignments 0 to 4 are accepted, and the placement test below uses all five. 5 and -1 are
    // refused and leave the old value.
    EXPECT_EQ(s.SetImageAlign(1), BTNST_OK);
    EXPECT_EQ(s.SetImageAlign(5), BTNST_INVALIDALIGN);
    EXPECT_EQ(s.SetImageAlign(-1), BTNST_INVALIDALIGN);
    EXPECT_EQ(s.align, 1);
    // Style 1 moves a pressed image 0 right and 2 down, and style 0 moves it one each way. An
    // unknown style changes nothing.
    EXPECT_EQ(s.SetPressedOffsetStyle(1), BTNST_OK);
    EXPECT_EQ(s.pressedOffset, (CtlPoint{0, 2}));
    EXPECT_EQ(s.SetPressedOffsetStyle(2), BTNST_INVALIDPRESSEDSTYLE);
    EXPECT_EQ(s.pressedOffset, (CtlPoint{0, 2}));
    EXPECT_EQ(s.SetPressedOffsetStyle(0), BTNST_OK);
    EXPECT_EQ(s.pressedOffset, (CtlPoint{1, 1}));
    // SetCheck marks the button checked for states 1 and 2 only.
    for (int state : {0, 1, 2, 3, -1}) {
        s.SetCheck(state);
        EXPECT_EQ(s.checked, state == 1 || state == 2) << state;
    }
}

TEST(ButtonSTRules, BorderFramesAndImageChoice)
{
    struct Case {
        bool flat, drawBorder, pressed, hover;
        ButtonSTBorder border;
    };
    using B = ButtonSTBorder;
    // A flat button without a border never gets one. A flat button with a border is sunken while
    // pressed, raised while hovered and plain otherwise. A non-flat button gets a frame while
    // pressed, whatever drawBorder says, and is raised 3D otherwise.
    const Case cases[] = {
        {true, false, false, false, B::None},   {true, false, true, false, B::None},
        {true, false, false, true, B::None},    {true, false, true, true, B::None},
        {true, true, false, false, B::None},    {true, true, false, true, B::RaisedFlat},
        {true, true, true, false, B::Sunken},   {true, true, true, true, B::Sunken},
        {false, true, true, false, B::Frame},   {false, false, true, false, B::Frame},
        {false, true, false, false, B::Raised3D},
    };
    for (const auto& c : cases) {
        CButtonSTState s;
        s.flat = c.flat;
        s.drawBorder = c.drawBorder;
        s.pressed = c.pressed;
        s.hover = c.hover;
        EXPECT_EQ(s.Border(), c.border) << c.flat << c.drawBorder << c.pressed << c.hover;
    }

    CButtonSTState s;
    EXPECT_TRUE(s.ShowsInImage(false));
    EXPECT_FALSE(s.ShowsInImage(true));
    s.hover = true;
    EXPECT_TRUE(s.ShowsInImage(true));
    s.isCheckBox = true;
    EXPECT_FALSE(s.ShowsInImage(true));   // a check box shows "in" only while pressed
    EXPECT_TRUE(s.DrawnPressed(false) == false);
    s.checked = true;
    // A checked check box is drawn pressed even with a false argument.
    EXPECT_TRUE(s.DrawnPressed(false));

    CButtonSTState f;
    // A fresh state is flat, so focus alone draws no focus rectangle until drawFlatFocus is set.
    f.focused = true;
    EXPECT_FALSE(f.DrawsFocusRect());     // flat without flat focus
    EXPECT_FALSE(f.DrawsBlackFrame());
    f.drawFlatFocus = true;
    EXPECT_TRUE(f.DrawsFocusRect());
    // A focused non-flat button draws both the focus rectangle and the black frame.
    f.flat = false;
    f.drawFlatFocus = false;
    EXPECT_TRUE(f.DrawsFocusRect());
    EXPECT_TRUE(f.DrawsBlackFrame());
}

TEST(ButtonSTRules, HoverOnlyForFlatButtonsAndNotWhileDragging)
{
    CButtonSTState s;
    // A true argument never starts hovering.
    EXPECT_FALSE(s.MouseMovedOver(true));
    EXPECT_FALSE(s.hover);
    // Only a change of hover state returns true, so a repeated move or a second EndHover returns
    // false.
    EXPECT_TRUE(s.MouseMovedOver(false));
    EXPECT_FALSE(s.MouseMovedOver(false));   // already hovered: nothing new
    EXPECT_TRUE(s.EndHover());
    EXPECT_FALSE(s.EndHover());
    s.flat = false;
    // A non-flat button never hovers.
    EXPECT_FALSE(s.MouseMovedOver(false));
}

TEST(ButtonSTRules, ImagePlacement)
{
    const CtlRect item{0, 0, 100, 90};
    const CtlSize image{48, 32};
    struct Case {
        int align;
        bool caption;
        CtlRect placed;
        CtlRect captionRect;
    };
    // The item is 100 x 90 and the image 48 x 32. With a caption, alignment 0 puts the image 3
    // from the left, centred vertically at (90 − 32) / 2 = 29, with the caption to its right.
    // Without a caption the image is centred both ways, at (100 − 48) / 2 = 26 across. Alignment 3
    // keeps the image in the top-left corner and gives the caption the whole item either way.
    const Case cases[] = {
        {0, true, {3, 29, 51, 61}, {51, 0, 100, 90}},
        {0, false, {26, 29, 74, 61}, {0, 0, 100, 90}},
        {1, true, {26, 3, 74, 35}, {0, 32, 100, 90}},
        {1, false, {26, 29, 74, 61}, {0, 0, 100, 90}},
        {2, true, {49, 29, 97, 61}, {3, 0, 49, 90}},
        {2, false, {26, 0, 74, 32}, {0, 0, 100, 90}},
        {3, true, {0, 0, 48, 32}, {0, 0, 100, 90}},
        {3, false, {0, 0, 48, 32}, {0, 0, 100, 90}},
        {4, true, {26, 3, 74, 35}, {3, 0, 100, 90}},
        {4, false, {26, 29, 74, 61}, {0, 0, 100, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.align << " caption " << c.caption);
        CButtonSTState s;
        ASSERT_EQ(s.SetImageAlign(c.align), BTNST_OK);
        const auto place = s.PlaceImage(item, item, image, c.caption);
        EXPECT_EQ(place.image, c.placed);
        EXPECT_EQ(place.caption, c.captionRect);
    }
    // Pressed: the image moves by the pressed offset, except on check boxes.
    CButtonSTState s;
    s.SetImageAlign(1);
    s.pressed = true;
    // The default offset moves the pressed image one right and one down, from {26, 3} to {27, 4}.
    EXPECT_EQ(s.PlaceImage(item, item, image, true).image, (CtlRect{27, 4, 75, 36}));
    s.SetPressedOffsetStyle(1);
    EXPECT_EQ(s.PlaceImage(item, item, image, true).image, (CtlRect{26, 5, 74, 37}));
    s.isCheckBox = true;
    // A check box is drawn without the offset even while pressed.
    EXPECT_EQ(s.PlaceImage(item, item, image, true).image, (CtlRect{26, 3, 74, 35}));
}

TEST(ButtonBitmaps, MaskGreyAndDarkerCopies)
{
    const CtlRgb magenta{255, 0, 255};
    // Two by two pixels, three bytes each, row by row: magenta, a colour, white and a near-black.
    RgbPixels image{2, 2, {255, 0, 255, 100, 150, 200, 255, 255, 255, 1, 2, 3}};

    RgbPixels grey = image;
    // Pixels of the given colour are left as they are.
    MakeGreyCopy(grey, magenta);
    EXPECT_EQ(grey.At(0, 0), magenta);
    // 100*0.299 + 150*0.587 + 200*0.114 = 140.75 -> 140
    EXPECT_EQ(grey.At(1, 0), (CtlRgb{140, 140, 140}));
    EXPECT_EQ(grey.At(0, 1), (CtlRgb{255, 255, 255}));   // white stays white
    EXPECT_EQ(grey.At(1, 1), (CtlRgb{1, 1, 1}));

    RgbPixels darker = image;
    // With the default factor, each expected channel is three quarters of the original, truncated:
    // 150 gives 112.5 and so 112, and 255 gives 191.
    MakeDarkerCopy(darker, magenta);
    EXPECT_EQ(darker.At(0, 0), magenta);
    EXPECT_EQ(darker.At(1, 0), (CtlRgb{75, 112, 150}));
    EXPECT_EQ(darker.At(0, 1), (CtlRgb{191, 191, 191}));
    EXPECT_EQ(darker.At(1, 1), (CtlRgb{0, 1, 2}));
    // A factor of 0, a negative factor or one above 1 leaves the image unchanged.
    for (double bad : {0.0, -0.5, 1.5}) {
        RgbPixels same = image;
        MakeDarkerCopy(same, magenta, bad);
        EXPECT_EQ(same.rgb, image.rgb) << bad;
    }

    RgbPixels masked = image;
    // The mask is true where a pixel equals the colour, and those pixels are set to black in the
    // image.
    const auto mask = MakeMask(masked, magenta);
    EXPECT_EQ(mask, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(masked.At(0, 0), (CtlRgb{0, 0, 0}));
    EXPECT_EQ(masked.At(1, 0), image.At(1, 0));

    // Masked pixels come out white, and the others keep their colour.
    const RgbPixels scratch = ComposeOnWhite(masked, mask);
    EXPECT_EQ(scratch.At(0, 0), (CtlRgb{255, 255, 255}));
    // Here the white pixels give no ink and the two coloured ones do.
    EXPECT_EQ(DisabledInk(scratch), (std::vector<bool>{false, true, false, true}));

    RgbPixels disabled = image;
    ReplaceColourWithWhite(disabled, magenta);
    EXPECT_EQ(disabled.At(0, 0), (CtlRgb{255, 255, 255}));

    // Three bytes can't hold nine pixels, so no mask is made.
    RgbPixels broken{3, 3, {1, 2, 3}};
    EXPECT_TRUE(MakeMask(broken, magenta).empty());
}

TEST(ImageButtonRules, Layout)
{
    struct Case {
        unsigned flags;
        CtlSize client;
        CtlRect image;
        CtlRect caption;
        CtlRect focus;
    };
    // For 0x14 at 40 x 30, the image sits at (40 − 23) / 2 = 8 and (30 − 16) / 2 = 7. For 0x25 at
    // 100 x 30, the image starts 6 from the left. The caption starts 6 past the image's right edge
    // (29 + 6 = 35) and ends 6 before 100. In every case with a caption, the focus rectangle is
    // the caption grown by 2 on each side.
    const Case cases[] = {
        // The mapping dialog's page buttons: 23 x 16 centred both ways, no caption area.
        {0x14, {40, 30}, {8, 7, 31, 23}, {}, {}},
        {0x14, {25, 18}, {4, 4, 27, 20}, {}, {}},
        {0x14, {20, 10}, {6, 6, 29, 22}, {}, {}},
        // Default 0x25: image left, centred vertically, caption right of it.
        {0x25, {100, 30}, {6, 7, 29, 23}, {35, 6, 94, 24}, {33, 4, 96, 26}},
        // Image right, caption left of it.
        {0x27, {100, 30}, {71, 7, 94, 23}, {6, 6, 65, 24}, {4, 4, 67, 26}},
        // Image at the bottom, caption above it.
        {0x09, {60, 60}, {6, 38, 29, 54}, {6, 6, 54, 32}, {4, 4, 56, 34}},
        // Image top-left, caption below it.
        {0x01, {60, 60}, {6, 6, 29, 22}, {6, 28, 54, 54}, {4, 26, 56, 56}},
        {0x11, {60, 60}, {18, 6, 41, 22}, {6, 28, 54, 54}, {4, 26, 56, 56}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << std::dec << " " << c.client.width << "x"
                                        << c.client.height);
        // The image is 23 x 16 in every case.
        const auto layout = ComputeImageButtonLayout(c.client, {23, 16}, c.flags);
        EXPECT_EQ(layout.image, c.image);
        EXPECT_EQ(layout.caption, c.caption);
        EXPECT_EQ(layout.captionFocus, c.focus);
    }
}

TEST(SplitterRules, BarAndCaption)
{
    const CtlRect bar{1, 200, 799, 228};
    auto plain = LayoutSplitterBar(bar, 800, false, 0);
    // Without a caption the working rectangle is the bar itself and nothing is drawn on it.
    EXPECT_EQ(plain.working, bar);
    EXPECT_FALSE(plain.drawCaption);

    auto captioned = LayoutSplitterBar(bar, 800, true, 101);
    // With a caption the working area shrinks by 1 on each side, and the caption's x is (800 −
    // 101) / 2 = 349.
    EXPECT_EQ(captioned.working, (CtlRect{2, 201, 798, 227}));
    EXPECT_TRUE(captioned.drawCaption);
    EXPECT_EQ(captioned.captionAt, (CtlPoint{349, 206}));

    // No room left of the centre: the bar is drawn without its caption.
    EXPECT_FALSE(LayoutSplitterBar(bar, 100, true, 60).drawCaption);
}

TEST(CaptionWrapping, BreaksAtBlanks)
{
    // Each byte is 10 wide, so an 80-wide line holds 8 characters.
    auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 10; };
    EXPECT_EQ(WrapCaption("Project 1", 100, width), (std::vector<std::string>{"Project 1"}));
    // "My big" (60) fits in 80, but adding " project" would not, so the caption breaks at that
    // blank.
    EXPECT_EQ(WrapCaption("My big project", 80, width), (std::vector<std::string>{"My big", "project"}));
    // A word longer than the line is kept whole on its own line, not split.
    EXPECT_EQ(WrapCaption("ABCDEFGHIJKLMNOP ...", 80, width),
              (std::vector<std::string>{"ABCDEFGHIJKLMNOP", "..."}));
    // An empty caption gives no lines.
    EXPECT_TRUE(WrapCaption("", 80, width).empty());
}

TEST(ResourceImages, EveryBitmapInUseIsAPng)
{
    // Each listed ID must be found, and its data must start with the eight-byte PNG file
    // signature.
    for (int id : {IDB_MODULE, IDB_IED, IDB_IED_SELECTED, IDB_COMPACTLOGIX, IDB_CONTROLLOGIX, IDB_CONTROLLER,
                   IDB_PAGE_UP, IDB_PAGE_DOWN}) {
        const ResourceImage* image = FindResourceImage(id);
        ASSERT_NE(image, nullptr) << id;
        // The data must be longer than 8 bytes, so reading the signature stays within it.
        ASSERT_GT(image->size, 8u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(image->data), 8), "\x89PNG\r\n\x1a\n") << id;
    }
    // An unknown ID gives null.
    EXPECT_EQ(FindResourceImage(12345), nullptr);
}
