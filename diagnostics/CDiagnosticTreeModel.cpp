/*
 * Keeps the diagnostics tree as flat items indexed by id. LoadDrivers fills it from the module's
 * running drivers and each driver's diagnostic codes, with one record per code item. Selecting an
 * item finds its record, sets three header texts from the item and its two ancestors, and starts a
 * polling timer whose ticks refresh the value text through the client. The timer only stores a due
 * time from the clock; the window calls Service to fire OnTimer. generation_ changes on every
 * rebuild, so a refresh interrupted by a disconnect drops its text.
 */
#include "CDiagnosticTreeModel.h"

#include "CSettings.h"
#include "CTcpSocket.h"
#include "DisconnectRequest.h"
#include "TextNumbers.h"
#include "UiServices.h"

#include <algorithm>
#include <cctype>

namespace {

// The tree control's sorted insertion: letter case does not count.
int CompareNoCase(const std::string& a, const std::string& b)
{
    // Characters are compared after tolower. On an equal prefix the shorter text comes first, e.g.
    // "ab" before "AbC".
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

// A null clock falls back to MonotonicMs.
CDiagnosticTreeModel::CDiagnosticTreeModel(Clock clock) : clock_(clock ? std::move(clock) : Clock(MonotonicMs))
{
}

std::string CDiagnosticTreeModel::DriverDisplayName(const std::string& text)
{
    // A few module names get display names; every other name is shown as reported.
    if (text == "TessoltBP")
        return "Backplane";
    if (text == "MCP")
        return "System";
    if (text == "SNTP")
        return "Time Synch";
    return text;
}

int CDiagnosticTreeModel::PollRate()
{
    return CSettings::PollRateOrDefault(GetSettings().PollRate());
}

int CDiagnosticTreeModel::InsertSorted(int parent, const std::string& text)
{
    // Ids are indices into items_ and stay stable until it is cleared. A child goes before the
    // first sibling that compares greater, so inserting "B" among "a","c" gives "a","B","c", and
    // equal texts keep their arrival order.
    int id = static_cast<int>(items_.size());
    items_.push_back({text, parent, {}});
    if (parent >= 0) {
        auto& siblings = items_[parent].children;
        auto at = std::find_if(siblings.begin(), siblings.end(),
                               [&](int s) { return CompareNoCase(items_[s].text, text) > 0; });
        siblings.insert(at, id);
    }
    return id;
}

void CDiagnosticTreeModel::Clear()
{
    StopAutoRefresh();
    items_.clear();
    records_.clear();
    ++generation_;
    selected_ = -1;
    spinVisible_ = false;
    spinMax_ = spinPos_ = 0;
    text_.clear();
}

bool CDiagnosticTreeModel::LoadDrivers(const std::string& address)
{
    // Deleting the items deselects: that stops the refresh.
    records_.clear();
    items_.clear();
    ++generation_;
    // Deselecting stops the timer and empties the header-driven text before the rebuild.
    if (selected_ >= 0)
        OnSelChanged(-1);
    text_.clear();
    client_.SetHost(address);
    CTQVDiagnostics::DriverList drivers;
    if (!client_.GetRunningDrivers(drivers))
        return false;
    int root = InsertSorted(-1, kRootText);
    for (const auto& [resource, driver] : drivers) {
        int driverItem = InsertSorted(root, DriverDisplayName(driver));
        std::vector<CTQVDiagnostics::_DIAG_CODE> codes;
        // A driver whose index cannot be read keeps its item but gets no code children.
        if (!client_.GetDiagIndex(resource, driver, codes))
            continue;
        for (const auto& entry : codes) {
            _DIAG_ITEM record;
            record.item = InsertSorted(driverItem, DriverDisplayName(entry.description));
            record.resource = resource;
            record.driver = driver;
            record.code = entry.code;
            // The text after '[', minus its last character, gives the element count, e.g.
            // "Temp[4]" becomes code "Temp" with the count read from "4".
            size_t open = entry.code.find('[');
            if (open != std::string::npos) {
                std::string inside = entry.code.substr(open + 1);
                if (!inside.empty())
                    inside.pop_back();
                record.elementCount = LeadingInt(inside);
                record.code = entry.code.substr(0, open);
            }
            records_.push_back(std::move(record));
        }
    }
    // generation_ is bumped on the clear and again after the rebuild, so any snapshot taken before
    // or during loading differs.
    ++generation_;
    return true;
}

void CDiagnosticTreeModel::OnSelChanged(int item)
{
    selected_ = item;
    // The timer is stopped first so that ticks of the previous selection never run.
    // SelectDiagnostic restarts it only for a code item.
    KillTimer();
    if (SelectDiagnostic(item)) {
        RefreshSelected();
    } else {
        text_.clear();
        KillTimer();
        interval_ = 0;
    }
}

bool CDiagnosticTreeModel::SelectDiagnostic(int item)
{
    // Without a host nothing is selected, and the header texts keep their old values.
    if (!client_.HasHost())
        return false;
    spinVisible_ = false;
    spinMax_ = 0;
    spinPos_ = 0;
    const _DIAG_ITEM* found = nullptr;
    for (const auto& record : records_)
        if (record.item == item) {
            found = &record;
            break;
        }
    if (found) {
        // Arrays of more than one element get a spin of 0..count-1, e.g. a count of 4 gives a max
        // of 3.
        if (found->elementCount > 1) {
            spinMax_ = found->elementCount - 1;
            spinVisible_ = true;
        }
        // current_ is a copy, so it survives records_ being cleared.
        current_ = *found;
    }
    auto text = [&](int id) { return id >= 0 && id < static_cast<int>(items_.size()) ? items_[id].text : std::string(); };
    auto parentOf = [&](int id) { return id >= 0 && id < static_cast<int>(items_.size()) ? items_[id].parent : -1; };
    // An out-of-range id yields empty text, so for -1 all three headers are empty.
    header_[2] = text(item);
    header_[1] = text(parentOf(item));
    header_[0] = text(parentOf(parentOf(item)));
    if (!found)
        return false;
    counter_ = 0;
    interval_ = PollRate();
    StartTimer(interval_);
    return true;
}

void CDiagnosticTreeModel::StartTimer(int ms)
{
    timerRunning_ = true;
    timerPeriod_ = ms;
    timerDue_ = clock_() + ms;
}

void CDiagnosticTreeModel::StartAutoRefresh(int intervalMs)
{
    counter_ = 0;
    // 0 means the poll rate, but then interval_ is left as it was. A result of 0 or less starts no
    // timer.
    int interval = intervalMs != 0 ? intervalMs : PollRate();
    if (intervalMs != 0)
        interval_ = intervalMs;
    if (interval <= 0)
        return;
    StartTimer(interval);
}

void CDiagnosticTreeModel::StopAutoRefresh()
{
    interval_ = 0;
    KillTimer();
}

void CDiagnosticTreeModel::OnTimer()
{
    int poll = PollRate();
    // interval_ is 0 after a stop or a failed selection, and then the tick does nothing.
    if (interval_ <= 0)
        return;
    // A changed poll-rate setting (e.g. 1000 to 2000) restarts the timer at the new rate.
    if (interval_ != poll) {
        KillTimer();
        StartAutoRefresh(poll);
    }
    ++counter_;
    RefreshSelected();
}

long long CDiagnosticTreeModel::DueInMs() const
{
    if (!timerRunning_)
        return -1;
    // An overdue tick reports 0, meaning due now.
    return std::max(0LL, timerDue_ - clock_());
}

void CDiagnosticTreeModel::Service()
{
    // No tick runs while a refresh is in progress, e.g. one re-entered from a message box's loop.
    if (!timerRunning_ || refreshing_ || clock_() < timerDue_)
        return;
    // The next tick is one period after this one, never in the past.
    timerDue_ = std::max(timerDue_ + timerPeriod_, clock_() + 1);
    OnTimer();
}

void CDiagnosticTreeModel::SetSpinPos(int pos)
{
    // Without an array, spinMax_ is 0, so the position stays 0.
    spinPos_ = std::clamp(pos, 0, spinMax_);
}

void CDiagnosticTreeModel::RefreshSelected()
{
    if (refreshing_)
        return;
    if (client_.ConnectFailed()) {
        KillTimer();
        ScheduleDisconnect();
        return;
    }
    if (!client_.HasHost())
        return;
    refreshing_ = true;
    // A snapshot compared below: a rebuild or clear during the call drops this text.
    const int generation = generation_;
    std::string text = header_[0] + " > " + header_[1] + " > " + header_[2] + "      " +
                       Format("[Refresh Counter: %d]\r\n\r\n", counter_);
    std::string code = current_.code;
    // Any array code asks for one element, e.g. "Temp" at spin position 2 becomes "Temp[2]".
    if (current_.elementCount > 0)
        code = Format("%s[%d]", code.c_str(), spinPos_);
    std::vector<CTQVDiagnostics::_DIAG_NODE> nodes;
    if (client_.GetDiagnostics(current_.resource, current_.driver, code, nodes)) {
        for (const auto& node : nodes)
            FormatNode(0, text, node);
    } else {
        text.clear();
        KillTimer();
        // The module cannot be reached (the client told the user): disconnect once this returns.
        if (client_.ConnectFailed())
            ScheduleDisconnect();
    }
    // A disconnection that ran meanwhile (from a box's event loop) has emptied the page.
    if (generation == generation_)
        text_ = text;
    refreshing_ = false;
}

void CDiagnosticTreeModel::FormatNode(int indent, std::string& text, const CTQVDiagnostics::_DIAG_NODE& node)
{
    // A negative indent gives no tabs.
    std::string tabs(static_cast<size_t>(std::max(indent, 0)), '\t');
    if (node.children.empty()) {
        std::string label = node.label;
        // Leaf labels are padded to 40 characters so the colons line up; longer labels are left as
        // they are.
        if (label.size() < 40)
            label.append(40 - label.size(), ' ');
        text += tabs + label + " : " + node.valueText + "\r\n";
        return;
    }
    // A branch is set off by blank lines, with its children one tab deeper.
    text += "\r\n" + tabs + node.label + " : \r\n";
    for (const auto& child : node.children)
        FormatNode(indent + 1, text, child);
    text += "\r\n";
}
