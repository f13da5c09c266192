#pragma once
// The two settings of the program: the poll rate (ms) of the diagnostics refresh and the tag
// poll, and the time-out (s) of the module transactions. Stored in "AppData" of the profile.
// The values are not range-tested in memory; each reader applies its own fallback.
#include <string>

class CSettings {
public:
    static constexpr int kDefaultPollRate = 1000;
    static constexpr int kDefaultTimeOut = 5;

    // Reads "AppData"/"PollRate" and "AppData"/"TimeOut" of the program's profile.
    void Load();

    int PollRate() const { return pollRate_; }
    int TimeOut() const { return timeOut_; }
    void SetPollRate(int ms) { pollRate_ = ms; }
    void SetTimeOut(int seconds) { timeOut_ = seconds; }

    // Dialog: opening reloads the stored values and remembers them; typing sets the members as
    // atoi would read the text; OK checks the ranges (with the messages) and stores; Cancel
    // brings back the values in force before the dialog was opened.
    void BeginEdit();
    void TypePollRate(const std::string& text);
    void TypeTimeOut(const std::string& text);
    bool ValidateAndSave();
    void CancelEdit();

    // Readers' fallbacks.
    static int PollRateOrDefault(int ms);         // 200..10000, else 1000
    static int TimeOutOrDefault(int seconds);     // 1..30, else 5
    int PollRateForTimers() const { return PollRateOrDefault(pollRate_); }
    int TimeOutSeconds() const { return TimeOutOrDefault(timeOut_); }

private:
    int pollRate_ = kDefaultPollRate;
    int timeOut_ = kDefaultTimeOut;
    int savedPollRate_ = kDefaultPollRate;
    int savedTimeOut_ = kDefaultTimeOut;
};

// The process-wide settings, read from the profile on first use.
CSettings& GetSettings();
