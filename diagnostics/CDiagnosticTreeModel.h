#pragma once
// The diagnostics tree without the window: drivers and their diagnostic codes as items, one
// record per code, the values text of the selected code, its refresh at the poll rate with the
// refresh counter, and the index spin of array codes. Time comes from an injectable clock; the
// window runs a one-shot timer for DueInMs() and then calls Service().
#include "CTQVDiagnostics.h"

#include <functional>
#include <string>
#include <vector>

class CDiagnosticTreeModel {
public:
    struct _DIAG_ITEM {
        int item = -1;
        std::string resource;
        std::string driver;      // as the module reported it
        std::string code;        // without the bracket suffix
        int elementCount = 0;
    };
    struct TreeItem {
        std::string text;
        int parent = -1;
        std::vector<int> children;   // in display order
    };
    using Clock = std::function<long long()>;

    static constexpr const char* kRootText = "KVX38D-61850Z";

    explicit CDiagnosticTreeModel(Clock clock = {});

    // Rebuilds items and records from the module at that address; false when the running drivers
    // cannot be read (the tree stays empty).
    bool LoadDrivers(const std::string& address);
    // Stops the refresh, deletes every item and empties the text.
    void Clear();

    // The selected item changed (-1: none).
    void OnSelChanged(int item);
    bool SelectDiagnostic(int item);
    void RefreshSelected();
    void StartAutoRefresh(int intervalMs);
    void StopAutoRefresh();
    // A tick of the refresh timer.
    void OnTimer();

    // The refresh timer: milliseconds until the next tick (-1 when stopped); Service() runs the
    // tick when it is due.
    long long DueInMs() const;
    void Service();

    // Index spin.
    bool SpinVisible() const { return spinVisible_; }
    int SpinMax() const { return spinMax_; }
    int SpinPos() const { return spinPos_; }
    void SetSpinPos(int pos);

    // Items: 0 is the root once loaded.
    const std::vector<TreeItem>& Items() const { return items_; }
    // Changes whenever the items were rebuilt.
    int ItemsGeneration() const { return generation_; }
    const std::vector<_DIAG_ITEM>& Records() const { return records_; }
    int Selected() const { return selected_; }

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }
    int RefreshCounter() const { return counter_; }
    int IntervalInForce() const { return interval_; }
    CTQVDiagnostics& Client() { return client_; }

    static std::string DriverDisplayName(const std::string& text);
    static void FormatNode(int indent, std::string& text, const CTQVDiagnostics::_DIAG_NODE& node);
    static int PollRate();

private:
    int InsertSorted(int parent, const std::string& text);
    void StartTimer(int ms);
    void KillTimer() { timerRunning_ = false; }

    Clock clock_;
    CTQVDiagnostics client_;
    std::vector<TreeItem> items_;
    std::vector<_DIAG_ITEM> records_;
    int generation_ = 0;
    int selected_ = -1;
    _DIAG_ITEM current_;
    std::string header_[3];
    std::string text_;
    int interval_ = 0;
    int counter_ = 0;
    bool timerRunning_ = false;
    long long timerDue_ = 0;
    int timerPeriod_ = 0;
    bool refreshing_ = false;
    bool spinVisible_ = false;
    int spinMax_ = 0;
    int spinPos_ = 0;
};
