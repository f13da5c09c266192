/*
 * Checks the archive codec both ways: ArchiveWriter output is compared byte for byte with hex, and
 * ArchiveReader reads hex or writer output back. Texts carry a length prefix that grows with the
 * length, may be marked as wide, and are always handed back as UTF-8. Ints and flags have fixed
 * forms, and numbers travel as texts. Reading past the data fails, and the failure stays: later
 * reads return empty values without moving the position.
 */
#include "ArchiveReader.h"
#include "ArchiveWriter.h"
#include "HexBytes.h"

#include <climits>
#include <gtest/gtest.h>

TEST(ArchiveCodec, TextLengthPrefixes)
{
    struct Case {
        size_t length;
        const char* prefix;
    };
    // The lengths sit on both sides of each border where the prefix grows, from one byte to three
    // and from three to seven, so an off-by-one at either border shows up as a wrong prefix.
    const Case cases[] = {
        {0, "00"},
        {1, "01"},
        {254, "fe"},
        {255, "ff ff 00"},
        {256, "ff 00 01"},
        {65533, "ff fd ff"},
        {65534, "ff ff ff fe ff 00 00"},
        {65535, "ff ff ff ff ff 00 00"},
        {70000, "ff ff ff 70 11 01 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The text is all 'x' except a different last byte, so a prefix that counted one byte too
        // many or too few would lose the 'y' or leave bytes behind and fail the AtEnd check.
        std::string text(c.length, 'x');
        if (c.length > 0)
            text.back() = 'y';
        ArchiveWriter out;
        out.WriteText(text);
        ASSERT_TRUE(out.Ok());
        const std::string prefix = HexToBytes(c.prefix);
        // The total size proves that the text follows the prefix directly, with nothing between
        // them.
        ASSERT_EQ(out.Bytes().size(), prefix.size() + c.length);
        EXPECT_EQ(BytesToHex(out.Bytes().substr(0, prefix.size())), BytesToHex(prefix));

        ArchiveReader in(out.Bytes());
        EXPECT_EQ(in.ReadText(), text);
        EXPECT_TRUE(in.Ok());
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(ArchiveCodec, IntsFlagsAndNumbers)
{
    ArchiveWriter out;
    out.WriteInt(-1);
    out.WriteInt(0x12345678);
    out.WriteFlag(true);
    out.WriteFlag(false);
    out.WriteNumber(-1);
    out.WriteNumber(225);
    EXPECT_EQ(BytesToHex(out.Bytes()), "ff ff ff ff 78 56 34 12 01 00 02 2d 31 03 32 32 35");

    // The bytes read are the bytes written plus one extra flag byte after the two written flags, a
    // value other than 0 or 1.
    ArchiveReader in(HexToBytes("ff ff ff ff 78 56 34 12 01 00 07 02 2d 31 03 32 32 35"));
    EXPECT_EQ(in.ReadInt(), -1);
    EXPECT_EQ(in.ReadInt(), 0x12345678);
    EXPECT_TRUE(in.ReadFlag());
    EXPECT_FALSE(in.ReadFlag());
    EXPECT_TRUE(in.ReadFlag()) << "any non-zero byte is true";
    EXPECT_EQ(in.ReadNumber(), -1);
    EXPECT_EQ(in.ReadNumber(), 225);
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
}

TEST(ArchiveCodec, NumberTextsReadTheirLeadingValue)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // A number is the leading decimal value of its text: leading blanks and a sign are allowed,
    // anything after the digits is ignored, text without digits gives 0, and values beyond the
    // int32 range clamp to INT_MAX or INT_MIN.
    const Case cases[] = {
        {"", 0}, {"0", 0}, {"17", 17}, {"-1", -1}, {"+5", 5}, {"  42abc", 42}, {"abc", 0},
        {"-", 0}, {"12 34", 12}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ArchiveWriter out;
        out.WriteText(c.text);
        ArchiveReader in(out.Bytes());
        EXPECT_EQ(in.ReadNumber(), c.value);
        EXPECT_TRUE(in.Ok());
    }
}

TEST(ArchiveCodec, WideTextMarker)
{
    struct Case {
        const char* hex;
        const char* utf8;
    };
    const Case cases[] = {
        {"ff fe ff 00", ""},
        {"ff fe ff 03 41 00 e9 00 ac 20", "A\xC3\xA9\xE2\x82\xAC"},   // Aé€
        {"ff fe ff 02 3d d8 00 de", "\xF0\x9F\x98\x80"},               // one surrogate pair
        {"ff fe ff 01 00 d8", "\xEF\xBF\xBD"},                         // a lone surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        // A flag byte follows each text, so a reader that took too many or too few bytes for the
        // wide text would misread the flag or not end exactly at the end.
        ArchiveReader in(HexToBytes(std::string(c.hex) + " 05"));
        EXPECT_EQ(in.ReadText(), c.utf8);
        EXPECT_TRUE(in.ReadFlag()) << "the text ends where its length says";
        EXPECT_TRUE(in.Ok());
        EXPECT_TRUE(in.AtEnd());
    }

    // A wide text with a three-byte length prefix (256 characters).
    std::string wide = HexToBytes("ff fe ff ff 00 01");
    // 256 two-byte characters, more than a one-byte prefix can count, so the wide length itself
    // needs the three-byte form.
    for (int i = 0; i < 256; ++i)
        wide += HexToBytes("5a 00");
    ArchiveReader in(wide);
    EXPECT_EQ(in.ReadText(), std::string(256, 'Z'));
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());
}

TEST(ArchiveCodec, Windows1252TextsBecomeUtf8)
{
    struct Case {
        const char* bytes;
        const char* utf8;
    };
    // A text is kept as it is only when all of it is well-formed UTF-8. An overlong form, an
    // encoded surrogate or a cut sequence makes every byte be converted as Windows-1252, including
    // bytes that looked like valid UTF-8 pairs.
    const Case cases[] = {
        {"plain", "plain"},
        {"Gr\xFC\xDF", "Gr\xC3\xBC\xC3\x9F"},                                  // Grüß
        {"\x80 \x93x\x94 \x9F", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D \xC5\xB8"}, // € “x” Ÿ
        {"\x81", "\xC2\x81"},                                                 // unassigned byte
        {"Gr\xC3\xBC\xC3\x9F", "Gr\xC3\xBC\xC3\x9F"},                          // UTF-8 stays
        {"\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9"},                          // not all UTF-8
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                                      // overlong form
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},                      // encoded surrogate
        {"\xE2\x82", "\xC3\xA2\xE2\x80\x9A"},                                  // cut sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(BytesToHex(c.bytes));
        ArchiveWriter out;
        out.WriteText(c.bytes);
        ArchiveReader in(out.Bytes());
        EXPECT_EQ(in.ReadText(), c.utf8);
        EXPECT_TRUE(in.Ok());
    }
}

TEST(ArchiveCodec, DamagedInputFailsCleanly)
{
    struct Case {
        const char* what;
        const char* hex;
    };
    // Each case stops in the middle of a value. The read must return the empty value of its type,
    // clear Ok and give an error text.
    const Case cases[] = {
        {"int", "01 02 03"},
        {"flag", ""},
        {"text", "05 41 42"},
        {"three-byte prefix", "ff 01"},
        {"seven-byte prefix", "ff ff ff 00 00 01"},
        {"long text", "ff ff ff 00 00 01 00 41 42"},
        {"64-bit length", "ff ff ff ff ff ff ff 00 00 00 00 00 00 00 01"},
        {"wide text", "ff fe ff 02 41 00 42"},
        {"wide marker twice", "ff fe ff ff fe ff 00"},
        {"count", "01 39 00 00 00 00 00 00 00 00"}, // 9 records of 2 bytes in 8 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = HexToBytes(c.hex);
        ArchiveReader in(bytes);
        const std::string what = c.what;
        if (what == "int")
            EXPECT_EQ(in.ReadInt(), 0);
        else if (what == "flag")
            EXPECT_FALSE(in.ReadFlag());
        else if (what == "count")
            EXPECT_EQ(in.ReadCount(2), 0u);
        else
            EXPECT_EQ(in.ReadText(), "");
        EXPECT_FALSE(in.Ok());
        EXPECT_FALSE(in.Error().empty());

        // The failure is sticky: nothing more is read.
        const size_t position = in.Position();
        EXPECT_EQ(in.ReadText(), "");
        EXPECT_EQ(in.ReadInt(), 0);
        EXPECT_EQ(in.Position(), position);
        EXPECT_FALSE(in.Ok());
    }
}

TEST(ArchiveCodec, CountsThatFit)
{
    // Three records of four bytes need exactly the twelve bytes left after the count, so a count
    // is accepted right at the limit.
    ArchiveReader in(HexToBytes("01 33 01 00 00 00 02 00 00 00 03 00 00 00"));
    EXPECT_EQ(in.ReadCount(4), 3u) << "exactly the bytes left";
    for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(in.ReadInt(), i);
    EXPECT_TRUE(in.AtEnd());

    // Neither a negative count text nor an empty one is an error: both read as zero records and
    // leave the reader Ok and at its end.
    ArchiveReader none(HexToBytes("02 2d 33 00"));
    EXPECT_EQ(none.ReadCount(100), 0u) << "a negative count reads no records";
    EXPECT_EQ(none.ReadCount(100), 0u) << "an empty count reads no records";
    EXPECT_TRUE(none.Ok());
    EXPECT_TRUE(none.AtEnd());
}
