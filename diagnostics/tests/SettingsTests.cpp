/*
 * Tests CSettings: the edit cycle, where BeginEdit takes the values in force, TypePollRate and
 * TypeTimeOut enter text, and ValidateAndSave or CancelEdit ends it; the static fallback readers;
 * and Load from the profile. Each test makes its own ScopedMemoryProfile, so stored keys start
 * empty, and refusals are read from the messages a ScopedScriptedUi records.
 */
#include "CSettings.h"
#include "TestSupport.h"
#include "Profile.h"

#include <gtest/gtest.h>

namespace {

const char* const kPollMessage = "Poll Rate is out of permissible range (200 ms to 10000 ms)\n";
const char* const kTimeMessage = "Time Out is out of permissible range (1 s to 30 s)\n";

TEST(Settings, FreshProfileGivesDefaults)
{
    ScopedMemoryProfile profile;
    CSettings s;
    // The test expects BeginEdit to drop this 7 and take the empty profile's defaults, 1000 ms and
    // 5 s.
    s.SetPollRate(7);
    s.BeginEdit();
    EXPECT_EQ(s.PollRate(), 1000);
    EXPECT_EQ(s.TimeOut(), 5);
}

// Text with a trailing unit ("250ms") or a leading space (" 7") is accepted. When both fields are
// bad ("-5", "31"), only the poll message is expected, and exactly one message is shown.
TEST(Settings, OkAcceptsTheRangesAndRefusesOutside)
{
    struct Case {
        const char* poll;
        const char* timeout;
        const char* message;   // null: accepted
    } cases[] = {
        {"200", "1", nullptr},       {"10000", "30", nullptr},  {"250ms", " 7", nullptr},
        {"199", "5", kPollMessage},  {"10001", "5", kPollMessage}, {"0", "5", kPollMessage},
        {"abc", "5", kPollMessage},  {"1000", "0", kTimeMessage}, {"1000", "31", kTimeMessage},
        {"-5", "31", kPollMessage},  {"99999999999", "5", kPollMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.poll) + " / " + c.timeout);
        ScopedMemoryProfile profile;
        ScopedScriptedUi ui;
        CSettings s;
        s.BeginEdit();
        s.TypePollRate(c.poll);
        s.TypeTimeOut(c.timeout);
        bool ok = s.ValidateAndSave();
        EXPECT_EQ(ok, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(ui->Messages().size(), 1u);
            EXPECT_EQ(ui->Records()[0].text, c.message);
            EXPECT_EQ(ui->Records()[0].caption, "Dravken KVX38D-61850Z Diagnostics Tool");
            // For {"1000", "0"} the poll rate is valid, yet nothing is stored: a refusal saves
            // neither field.
            EXPECT_FALSE(profile->Has("AppData", "PollRate"));
        } else {
            EXPECT_TRUE(ui->Messages().empty());
            EXPECT_EQ(profile->GetInt("AppData", "PollRate", -1), s.PollRate());
            EXPECT_EQ(profile->GetInt("AppData", "TimeOut", -1), s.TimeOut());
        }
    }
}

// With PollRate 2000 stored and no TimeOut key, Load gives 2000 and the 5 s default. Cancel then
// discards the typed 500 and 45 and leaves the profile as it was.
TEST(Settings, CancelKeepsTheValuesInForceBeforeOpening)
{
    ScopedMemoryProfile profile;
    profile->WriteInt("AppData", "PollRate", 2000);
    CSettings s;
    s.Load();
    s.BeginEdit();
    s.TypePollRate("500");
    s.TypeTimeOut("45");
    s.CancelEdit();
    EXPECT_EQ(s.PollRate(), 2000);
    EXPECT_EQ(s.TimeOut(), 5);
    EXPECT_EQ(profile->GetInt("AppData", "PollRate", -1), 2000);
}

// Each reader checks only its own range: 30 is below 200, so poll gives 1000, but it is within
// 1..30, so time-out keeps 30.
TEST(Settings, EachReaderHasItsOwnFallback)
{
    struct Case {
        int value;
        int poll;
        int timeout;
    } cases[] = {{150, 1000, 5}, {20000, 1000, 5}, {200, 200, 5}, {10000, 10000, 5},
                 {0, 1000, 5},   {1, 1000, 1},     {30, 1000, 30}, {45, 1000, 5}, {-3, 1000, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(CSettings::PollRateOrDefault(c.value), c.poll) << c.value;
        EXPECT_EQ(CSettings::TimeOutOrDefault(c.value), c.timeout) << c.value;
    }
}

TEST(Settings, StoredValuesAreInForceWithoutTheDialog)
{
    ScopedMemoryProfile profile;
    profile->WriteInt("AppData", "PollRate", 2000);
    profile->WriteInt("AppData", "TimeOut", 10);
    CSettings s;
    s.Load();
    EXPECT_EQ(s.TimeOutSeconds(), 10);
    EXPECT_EQ(s.PollRateForTimers(), 2000);
}

} // namespace
