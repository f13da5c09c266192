/*
 * Checks that LeadingInt64 and LeadingInt read an optional sign and the digits after leading
 * blanks, give 0 when no digit follows the sign, and clamp values beyond their type to its limits.
 */
#include "TextNumbers.h"

#include <climits>
#include <gtest/gtest.h>

TEST(TextNumbers, LeadingDigitsClampedToTheirType)
{
    const std::pair<const char*, long long> cases[] = {
        {"42", 42}, {"  -7x", -7}, {"+3", 3}, {"abc", 0}, {"", 0}, {"- 5", 0},
        {"9223372036854775807", LLONG_MAX}, {"9223372036854775808", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN}, {"-99999999999999999999999", LLONG_MIN},
        {"184467440737095516150", LLONG_MAX}};
    for (auto [text, value] : cases)
        EXPECT_EQ(LeadingInt64(text), value) << text;
    EXPECT_EQ(LeadingInt("3000000000"), INT_MAX);
    EXPECT_EQ(LeadingInt("-3000000000"), INT_MIN);
    EXPECT_EQ(LeadingInt("-12"), -12);
}
