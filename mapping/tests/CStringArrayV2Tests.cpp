#include "CStringArrayV2.h"

#include <gtest/gtest.h>

// Checks FindContaining, which returns the lowest index whose element contains the text, with
// letter case counting, or -1 when none does or the array is empty.
TEST(CStringArrayV2, FindContaining)
{
    CStringArrayV2 empty;
    EXPECT_EQ(empty.FindContaining(""), -1);
    EXPECT_EQ(empty.FindContaining("stVal"), -1);

    CStringArrayV2 values;
    values.Add("LLN0$ST$Mod$stVal");
    values.Add("XCBR1$CO$Pos$Oper");
    // Growing to index 3 leaves index 2 as an empty string.
    values.SetAtGrow(3, "XCBR1$ST$Pos$stVal");
    ASSERT_EQ(values.GetSize(), 4);
    EXPECT_EQ(values[2], "");
    struct Case {
        const char* text;
        int index;
    } cases[] = {
        {"", 0},              // contained in every element
        {"Pos", 1},           // the lowest of two
        {"$CO$", 1},          // in the middle
        {"Oper", 1},          // at the end
        {"XCBR1$ST", 3},
        {"stval", -1},        // letter case counts
        {"LLN0$ST$Mod$stVal$q", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(values.FindContaining(c.text), c.index) << c.text;
    values.RemoveAll();
    EXPECT_EQ(values.GetSize(), 0);
    // After RemoveAll even the empty text finds nothing, because no element is left.
    EXPECT_EQ(values.FindContaining(""), -1);
}
