/*
 * Checks the MAC address edit mask with a table of cases. Each case starts from a mask state (text
 * plus selection), applies one typing, paste or cut action, and compares the whole resulting
 * state, reporting failures by the case's name. A second test checks which finished strings count
 * as complete.
 */
#include "MacAddressMask.h"

#include <gtest/gtest.h>

namespace {

using S = MacAddressMask::State;

TEST(MacAddressMask, TypingDeletingAndPasting)
{
    struct Case {
        const char* what;
        // before and after are whole states, so a case fails when the caret or selection ends in
        // the wrong place, even if the text is right.
        S before;
        std::function<S(S)> act;
        S after;
    };
    // Backspace goes through the same Type call as a character. In "backspace inside", the caret
    // at 13 turns the A at 12 into 0 and moves to 12.
    const auto type = [](char c) { return [c](S s) { return MacAddressMask::Type(s, c); }; };
    const Case cases[] = {
        {"lower-case a", {"01-0C-CD-01-", 12, 12}, type('a'), {"01-0C-CD-01-A", 13, 13}},
        {"G ignored", {"01-0C-CD-01-", 12, 12}, type('G'), {"01-0C-CD-01-", 12, 12}},
        {"literal skipped", {"01-0C-CD-01-AB", 14, 14}, type('3'), {"01-0C-CD-01-AB-3", 16, 16}},
        {"dash typed", {"01-0C-CD-01-AB", 14, 14}, type('-'), {"01-0C-CD-01-AB-", 15, 15}},
        {"full", {"01-0C-CD-01-AB-12", 17, 17}, type('3'), {"01-0C-CD-01-AB-12", 17, 17}},
        {"backspace inside", {"01-0C-CD-01-AB-12", 13, 13}, type('\b'), {"01-0C-CD-01-0B-12", 12, 12}},
        {"backspace at the end", {"01-0C-CD-01-AB-12", 17, 17}, type('\b'), {"01-0C-CD-01-AB-1", 16, 16}},
        {"backspace on a literal", {"01-0C-CD-01-AB-12", 15, 15}, type('\b'), {"01-0C-CD-01-AB-12", 14, 14}},
        {"paste after the prefix", {"01-0C-CD-01-", 12, 12},
         [](S s) { return MacAddressMask::Paste(s, "ab-12"); }, {"01-0C-CD-01-AB-12", 17, 17}},
        {"paste over a selection", {"01-0C-CD-01-AB-12", 12, 14},
         [](S s) { return MacAddressMask::Paste(s, "x9zz"); }, {"01-0C-CD-01-09-12", 12, 14}},
        {"cut of a middle range", {"01-0C-CD-01-AB-12", 13, 16},
         [](S s) { return MacAddressMask::Clear(s); }, {"01-0C-CD-01-A0-02", 13, 16}},
        {"cut to the end", {"01-0C-CD-01-AB-12", 15, 17},
         [](S s) { return MacAddressMask::Clear(s); }, {"01-0C-CD-01-AB-", 15, 15}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.act(c.before), c.after) << c.what;
}

TEST(MacAddressMask, CompleteAddresses)
{
    EXPECT_TRUE(MacAddressMask::IsComplete("01-0C-CD-01-00-01"));
    // Refused here: one digit short, a lower-case hex digit, 02 where the complete example has 01,
    // and one digit too many.
    for (const char* bad : {"01-0C-CD-01-00-0", "01-0C-CD-01-0a-01", "01-0C-CD-02-00-01", "01-0C-CD-01-00-011"})
        EXPECT_FALSE(MacAddressMask::IsComplete(bad)) << bad;
}

}  // namespace
