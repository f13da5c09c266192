/*
 * Holds the poll rate and time-out, read from the profile. The dialog cycle is BeginEdit, then the
 * Type calls, then either ValidateAndSave or CancelEdit. GetSettings gives one shared instance
 * that is loaded once, on first use.
 */
#include "CSettings.h"

#include "GaugewickTexts.h"
#include "Profile.h"
#include "TextNumbers.h"
#include "UiServices.h"

void CSettings::Load()
{
    pollRate_ = AppProfile().GetInt("AppData", "PollRate", kDefaultPollRate);
    timeOut_ = AppProfile().GetInt("AppData", "TimeOut", kDefaultTimeOut);
}

void CSettings::BeginEdit()
{
    // The in-memory values are saved before the reload, so CancelEdit restores them, including
    // values set through SetPollRate that were never stored.
    savedPollRate_ = pollRate_;
    savedTimeOut_ = timeOut_;
    Load();
}

void CSettings::TypePollRate(const std::string& text)
{
    pollRate_ = LeadingInt(text);
}

void CSettings::TypeTimeOut(const std::string& text)
{
    timeOut_ = LeadingInt(text);
}

bool CSettings::ValidateAndSave()
{
    // Both bounds are inclusive. On a failed check the typed values stay in memory and nothing is
    // written.
    if (pollRate_ < 200 || pollRate_ > 10000) {
        Ui().MessageBox("Poll Rate is out of permissible range (200 ms to 10000 ms)\n",
                        kGaugewickTitle, MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    if (timeOut_ < 1 || timeOut_ > 30) {
        Ui().MessageBox("Time Out is out of permissible range (1 s to 30 s)\n", kGaugewickTitle,
                        MsgButtons::Ok, MsgIcon::None);
        return false;
    }
    AppProfile().WriteInt("AppData", "PollRate", pollRate_);
    AppProfile().WriteInt("AppData", "TimeOut", timeOut_);
    return true;
}

void CSettings::CancelEdit()
{
    pollRate_ = savedPollRate_;
    timeOut_ = savedTimeOut_;
}

int CSettings::PollRateOrDefault(int ms)
{
    // For example, 150 gives 1000, while 200 and 10000 are kept.
    return ms < 200 || ms > 10000 ? kDefaultPollRate : ms;
}

int CSettings::TimeOutOrDefault(int seconds)
{
    return seconds < 1 || seconds > 30 ? kDefaultTimeOut : seconds;
}

CSettings& GetSettings()
{
    // The lambda runs once, on the first call, so the profile is read a single time.
    static CSettings settings = [] {
        CSettings s;
        s.Load();
        return s;
    }();
    return settings;
}
