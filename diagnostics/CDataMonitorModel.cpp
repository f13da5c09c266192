/*
 * Keeps the Data Monitor page's state apart from its window: the tree items (root, then one per
 * tag view), the selection, a generation counter, and a poll timer read from an injected clock.
 * The window asks DueInMs, waits, then calls Service, which runs PollVisibleRows over the rows
 * near the screen. A failed poll, whether it throws here or is reported by the tag database's
 * failure handler, goes to PollFailed; the third failure in a row stops polling and schedules a
 * disconnect. Tree commands stop polling before changing views, and a selection loads its view
 * into the grid and restarts the poll.
 */
#include "CDataMonitorModel.h"

#include "CDiagnosticTcpClient.h"
#include "CModuleConnection.h"
#include "CSettings.h"
#include "CTagDatabase.h"
#include "CTcpSocket.h"
#include "DisconnectRequest.h"
#include "GaugewickTexts.h"
#include "TagViewTable.h"
#include "UiServices.h"

#include <algorithm>

CDataMonitorModel::CDataMonitorModel(CTagGrid& grid, IDataMonitorView& view, Clock clock)
    : grid_(grid), view_(view), clock_(clock ? std::move(clock) : Clock(MonotonicMs)), items_{kRootText}
{
    // The poll that follows an expansion counts like a poll of the timer.
    GetTagDatabase()->SetPollFailureHandler([this] { PollFailed(); });
}

CDataMonitorModel::~CDataMonitorModel()
{
    // The handler captures this, so it is removed before the model is destroyed.
    GetTagDatabase()->SetPollFailureHandler(nullptr);
}

std::string CDataMonitorModel::ItemText(int item) const
{
    // Indexes out of range, including -1, give an empty string.
    return item >= 0 && item < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(item)] : std::string();
}

CDataMonitorModel::Menu CDataMonitorModel::MenuFor(int item)
{
    switch (Depth(item)) {
    case 1: return Menu::Root;
    case 2: return Menu::View;
    default: return Menu::None;
    }
}

void CDataMonitorModel::RebuildTree()
{
    items_.assign(1, kRootText);
    for (const auto& [name, tags] : GetTagViewTable())
        items_.push_back(name);
    selected_ = -1;
    // Bumping the generation tells the window to drop its selection, matching selected_ = -1.
    ++generation_;
    grid_.DeleteNonFixedRows();
    grid_.Invalidate();
}

void CDataMonitorModel::Reset()
{
    grid_.DeleteNonFixedRows();
    grid_.Invalidate();
    items_.assign(1, kRootText);
    selected_ = -1;
    ++generation_;
    GetTagDatabase()->ClearConfiguredTags();
    GetTagDatabase()->ClearCells();
    GetTagViewTable().clear();
    StopPolling();
    failures_ = 0;
    GetDiagnosticTcpClient().Close();
}

void CDataMonitorModel::StartPolling()
{
    timerPeriod_ = CSettings::PollRateOrDefault(GetSettings().PollRate());
    timerRunning_ = true;
    // The first tick falls one period from now.
    timerDue_ = clock_() + timerPeriod_;
}

void CDataMonitorModel::StopPolling()
{
    timerRunning_ = false;
}

long long CDataMonitorModel::DueInMs() const
{
    if (!timerRunning_)
        return -1;
    // An overdue tick reports 0 rather than a negative delay.
    return std::max(0LL, timerDue_ - clock_());
}

void CDataMonitorModel::Service()
{
    // No tick runs while a poll is in progress.
    if (!timerRunning_ || polling_ || clock_() < timerDue_)
        return;
    // Ticks that fell due during a poll collapse into one.
    timerDue_ = std::max(timerDue_ + timerPeriod_, clock_() + 1);
    PollVisibleRows();
}

std::pair<int, int> CDataMonitorModel::VisibleRange(int topRow, int clientHeight, int rowHeight, int rowCount)
{
    // Example: topRow 10, clientHeight 200, rowHeight 20 give perScreen 11 and rows max(1, -1) = 1
    // to min(32, rowCount - 1); row 0, the header, is excluded, and a zero row height counts one
    // row per screen.
    int perScreen = (rowHeight > 0 ? clientHeight / rowHeight : 0) + 1;
    return {std::max(1, topRow - perScreen), std::min(topRow + 2 * perScreen, rowCount - 1)};
}

void CDataMonitorModel::PollVisibleRows()
{
    if (polling_)
        return;
    // polling_ blocks re-entry while PollValues runs.
    polling_ = true;
    IDataMonitorView::Geometry geometry = view_.GridGeometry();
    auto [first, last] = VisibleRange(geometry.topRow, geometry.clientHeight, geometry.rowHeight, grid_.RowCount());
    bool failed = false;
    try {
        GetTagDatabase()->PollValues(first, last);
    } catch (...) {
        failed = true;
    }
    polling_ = false;
    if (!failed) {
        // A successful poll ends the run of failures.
        failures_ = 0;
        grid_.Invalidate();
        return;
    }
    PollFailed();
}

void CDataMonitorModel::PollFailed()
{
    ++failures_;
    // Below three failures in a row, the grid is only repainted.
    if (failures_ < kFailuresToDisconnect) {
        grid_.Invalidate();
        return;
    }
    StopPolling();
    Ui().MessageBox(kConnectionFailed, kGaugewickTitle, MsgButtons::Ok, MsgIcon::None);
    // Runs once this call has returned.
    ScheduleDisconnect();
}

void CDataMonitorModel::OnAddTagView()
{
    // Polling stops even when the add is refused.
    StopPolling();
    if (!IsModuleConnected()) {
        ShowMessage("Please connect to Module first to add TagView Table.");
        return;
    }
    if (GetTagViewTable().size() >= kMaxTagViews) {
        ShowMessage("Can not create more than 5 Tag Views!");
        return;
    }
    if (view_.RunEditor(false, std::string(), "TagView Form (New)"))
        RebuildTree();
}

void CDataMonitorModel::OnEditTagView()
{
    if (Depth(selected_) != 2)
        return;
    StopPolling();
    if (view_.RunEditor(true, ItemText(selected_), "TagView Form (Edit)"))
        RebuildTree();
}

void CDataMonitorModel::OnDeleteTagView()
{
    if (Depth(selected_) != 2)
        return;
    StopPolling();
    GetTagViewTable().erase(ItemText(selected_));
    // Depth 2 means selected_ is at least 1, so the root item is never erased here.
    items_.erase(items_.begin() + selected_);
    selected_ = -1;
    ++generation_;
    grid_.DeleteNonFixedRows();
    grid_.Invalidate();
}

void CDataMonitorModel::OnSelChanged(int item)
{
    selected_ = item;
    StopPolling();
    // Cells are cleared and polling stopped before the connection check, so an unconnected
    // selection shows no values and runs no poll.
    GetTagDatabase()->ClearCells();
    grid_.Invalidate();
    if (!IsModuleConnected()) {
        ShowMessage("Please connect to Module first to enable the Tag View Table.");
        return;
    }
    const TagViewTable& table = GetTagViewTable();
    // Only a view item is looked up; the root or -1 ends with an emptied grid.
    auto view = Depth(item) == 2 ? table.find(ItemText(item)) : table.end();
    if (view == table.end()) {
        grid_.DeleteNonFixedRows();
        grid_.Invalidate();
        return;
    }
    GetTagDatabase()->LoadTagView(&grid_, view->second);
    StartPolling();
}
