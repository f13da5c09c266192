/*
 * Copies the document's time-sync texts into page fields, turning "1" flags into booleans and the
 * subtype text into a list index, and writes everything back as text on save. The UTC offsets are
 * rebuilt from -12 to +14 hours, and the stored offset selects one by exact text match. Ctrl+Shift
 * toggles whether the NTP controls are hidden; they start hidden.
 */
#include "CAopTimeSyncProperty.h"

#include "CMainDoc.h"
#include "TextNumbers.h"

#include <algorithm>
#include <cstdio>

namespace {
std::string EmptyAs(const std::string& text, const char* fallback)
{
    return text.empty() ? std::string(fallback) : text;
}
}  // namespace

CAopTimeSyncProperty::CAopTimeSyncProperty(CMainDoc& document) : doc_(document)
{
    const CMainDoc::_PROJECT& p = doc_.m_project;
    // Only the exact text "1" counts as on; any other text reads as off.
    vlanEnable = p.vlanEnable == "1";
    alternateTlv = p.includeAlternateTlv == "1";
    vlanId = p.vlanId;
    vlanPriority = p.vlanPriority;
    domainNumber = p.ptpDomainNumber;
    // Subtype "1" selects index 0; any other text selects index 1, which saves back as "2".
    organizationSubtypeIndex = p.organizationSubtype == "1" ? 0 : 1;
    if (p.sntpServerAddress.empty())
        doc_.m_project.sntpServerAddress = kDefaultNtpServer;
    ntpServerAddress = p.sntpServerAddress;
    ntpUpdateMinutes = p.sntpUpdateMinutes;
    FillUtcOffsets();
}

void CAopTimeSyncProperty::FillUtcOffsets()
{
    utcLabels_.clear();
    utcValues_.clear();
    for (int hours = -12; hours <= 14; ++hours) {
        char label[16];
        // Hours -5 gives the label "UTC-05:00" with the value "-5", and 0 gives "UTC+00:00" with
        // "0".
        std::snprintf(label, sizeof label, "UTC%c%02d:00", hours < 0 ? '-' : '+', hours < 0 ? -hours : hours);
        utcLabels_.push_back(label);
        utcValues_.push_back(std::to_string(hours));
    }
    const auto found = std::find(utcValues_.begin(), utcValues_.end(), doc_.m_project.utcOffset);
    // A stored offset written as "+5" or "05" matches no value text and falls back to index 12,
    // which is hour 0 because the list starts at -12.
    utcIndex = found == utcValues_.end() ? kUtcZeroIndex : static_cast<int>(found - utcValues_.begin());
}

std::string CAopTimeSyncProperty::FilterVlanId(const std::string& text)
{
    const long long value = LeadingInt64(text);
    // Zero is erased as well as values above 4094, but an empty text is kept so the edit can be
    // cleared: "0" and "4095" both become "".
    return !text.empty() && (value > 4094 || value == 0) ? std::string() : text;
}

std::string CAopTimeSyncProperty::FilterVlanPriority(const std::string& text)
{
    // No empty-text exception is needed here: "8" becomes "", and anything up to 7 stays.
    return LeadingInt64(text) > 7 ? std::string() : text;
}

std::string CAopTimeSyncProperty::FilterDomainNumber(const std::string& text)
{
    return LeadingInt64(text) >= 256 ? std::string() : text;
}

bool CAopTimeSyncProperty::KeyDown(Key key, bool controlHeld, bool shiftHeld)
{
    if ((key == Key::Shift && controlHeld) || (key == Key::Control && shiftHeld)) {
        ntpHidden_ = !ntpHidden_;
        return true;
    }
    return false;
}

bool CAopTimeSyncProperty::SaveTimeSync()
{
    CMainDoc::_PROJECT& p = doc_.m_project;
    p.vlanId = EmptyAs(vlanId, "1");
    p.vlanPriority = EmptyAs(vlanPriority, "0");
    p.ptpDomainNumber = EmptyAs(domainNumber, "0");
    p.vlanEnable = vlanEnable ? "1" : "0";
    p.includeAlternateTlv = alternateTlv ? "1" : "0";
    p.organizationSubtype = organizationSubtypeIndex == 0 ? "1" : "2";
    // An index outside the list leaves the stored offset as it was.
    if (utcIndex >= 0 && utcIndex < static_cast<int>(utcValues_.size()))
        p.utcOffset = utcValues_[utcIndex];
    p.sntpServerAddress = ntpServerAddress;
    p.sntpUpdateMinutes = ntpUpdateMinutes;
    return true;
}
