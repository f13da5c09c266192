/*
 * Keeps the three RPI texts exactly as typed and filters the High and Normal edits while typing.
 * On save, each of those two must lie between its own lower limit and 9999 before all three are
 * written to the document's project. Reserved is stored without any check.
 */
#include "CAopIpAddrProperty.h"

#include "CMainDoc.h"
#include "TextNumbers.h"
#include "UiServices.h"

namespace {
constexpr long long kMaximumRpi = 9999;

// The leading integer must lie between low and 9999 inclusive: "3" fails a low of 4, and "50"
// fails a low of 100.
bool InRange(const std::string& text, long long low)
{
    const long long value = LeadingInt64(text);
    return value >= low && value <= kMaximumRpi;
}
}  // namespace

CAopIpAddrProperty::CAopIpAddrProperty(CMainDoc& document)
    : highRpi(document.m_project.highPriorityRpi),
      normalRpi(document.m_project.normalPriorityRpi),
      reservedRpi(document.m_project.reservedPriorityRpi),
      doc_(document)
{
}

std::string CAopIpAddrProperty::FilterTyped(const std::string& text)
{
    // Empty text passes unchanged, so an edit can be cleared while typing, while "10000" is erased
    // to "".
    return !text.empty() && LeadingInt64(text) > kMaximumRpi ? std::string() : text;
}

bool CAopIpAddrProperty::ValidateAndSave()
{
    if (!InRange(highRpi, 4)) {
        ShowMessage(kHighOutOfRange, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    if (!InRange(normalRpi, 100)) {
        ShowMessage(kNormalOutOfRange, MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    doc_.m_project.highPriorityRpi = highRpi;
    doc_.m_project.normalPriorityRpi = normalRpi;
    doc_.m_project.reservedPriorityRpi = reservedRpi;
    return true;
}
