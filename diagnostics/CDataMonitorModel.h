#pragma once
// The Data Monitor page without the window: the tree of tag views, the rules of Add, Edit and
// Delete, and the value poll of the rows on and near the screen with its failure count. Time
// comes from an injectable clock; the window runs a one-shot timer for DueInMs() and then calls
// Service().
#include "CTagGrid.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class IDataMonitorView {
public:
    struct Geometry {
        int topRow = 1;         // first scrollable row shown at the top (grid rows, header is 0)
        int clientHeight = 0;   // pixels
        int rowHeight = 0;      // height of row 1 in pixels
    };
    virtual ~IDataMonitorView() = default;
    virtual Geometry GridGeometry() = 0;
    // Runs the tag view editor modally; true when it stored the view.
    virtual bool RunEditor(bool editMode, const std::string& viewName, const std::string& formTitle) = 0;
};

class CDataMonitorModel {
public:
    using Clock = std::function<long long()>;
    enum class Menu { None, Root, View };

    static constexpr const char* kRootText = "Tag Views";
    static constexpr int kFailuresToDisconnect = 3;

    CDataMonitorModel(CTagGrid& grid, IDataMonitorView& view, Clock clock = {});
    ~CDataMonitorModel();
    CDataMonitorModel(const CDataMonitorModel&) = delete;
    CDataMonitorModel& operator=(const CDataMonitorModel&) = delete;

    // Empties the page on disconnection: grid, tree, configured tags, views, poll, socket.
    void Reset();
    // Starts (or restarts) the poll at the settings' rate.
    void StartPolling();
    void StopPolling();
    bool Polling() const { return timerRunning_; }
    // One poll of the rows from a screen above the top row to two screens below it.
    void PollVisibleRows();
    static std::pair<int, int> VisibleRange(int topRow, int clientHeight, int rowHeight, int rowCount);
    int FailureCount() const { return failures_; }

    void OnAddTagView();
    void OnEditTagView();
    void OnDeleteTagView();
    // The user selected a tree item (-1: none).
    void OnSelChanged(int item);
    static Menu MenuFor(int item);

    // Tree: item 0 is the root, then one item per view in the table's order.
    const std::vector<std::string>& TreeItems() const { return items_; }
    // Changes whenever the items were rebuilt (the window then shows no selection).
    int TreeGeneration() const { return generation_; }
    int Selected() const { return selected_; }
    static int Depth(int item) { return item < 0 ? 0 : (item == 0 ? 1 : 2); }
    std::string ItemText(int item) const;

    // The poll timer: milliseconds until the next tick (-1 when stopped); Service() runs the tick
    // when it is due.
    long long DueInMs() const;
    void Service();
    int PeriodMs() const { return timerPeriod_; }

private:
    void RebuildTree();
    void PollFailed();

    CTagGrid& grid_;
    IDataMonitorView& view_;
    Clock clock_;
    std::vector<std::string> items_;
    int generation_ = 0;
    int selected_ = -1;
    int failures_ = 0;
    bool timerRunning_ = false;
    long long timerDue_ = 0;
    int timerPeriod_ = 0;
    bool polling_ = false;
};
