#pragma once
// The "Ethernet/IP Mapping" dialog without its windows: the source tags not yet placed, placing
// them into the document's three connection tag lists by hand or automatically, taking placements
// back, the rows each tab shows and the geometry of the connection strip.
#include "GridColor.h"
#include "_TAGS.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CMainDoc;
class CTQVTagsList;

// Index of the first occurrence of part in text, ASCII letters compared without case; -1 when none.
int FindNoCase(const std::string& text, const std::string& part);

class CAOPPLCMapDlgCore {
public:
    enum Tab { Inputs = 0, Outputs = 1, Msgs = 2 };
    static constexpr int kLastPage = 22;
    static constexpr int kCellHeight = 43;

    // One row of a connection tab; the built-in rows of the MSGs tab carry no tag.
    struct TabRow {
        const _TAGS* tag = nullptr;
        std::vector<std::string> texts;
    };

    explicit CAOPPLCMapDlgCore(CMainDoc& document);

    // Project facts and the status bar text.
    int IedCount() const { return iedCount_; }
    static std::string RpiLimit(int iedCount);
    std::string StatusText() const;
    // Assign, Auto Assign, Undo and Reset All are offered.
    bool PlacementAllowed() const;

    // Category, direction and message kind of a source tag.
    static void Classify(_TAGS& tag);
    // Row background by category; the grey of a message-kind tag only in the MSGs list.
    static GridColor RowColour(const _TAGS& tag, bool messagesList);
    bool IsPlaced(const _TAGS& tag) const;
    // The source rows again (classified, unplaced tags only); false when the document has none.
    bool FillSource();
    const std::vector<_TAGS*>& SourceRows() const { return sourceRows_; }

    // Assign: the selected source rows (indices) into the selected connection of the tab shown.
    // placed runs once the rows are placed, before the redirect messages are shown.
    void AssignSelected(const std::vector<int>& rows, const std::function<void()>& placed = {});
    void AutoAssign();
    // Undo: the selected rows of the tab shown, or the latest step when none is selected.
    void Undo(const std::vector<int>& selectedRows);
    void ResetAll();
    void Ok();
    // Every list and every source tag as they were when the dialog opened.
    void Cancel();

    // The tab shown and the connection strip.
    Tab currentTab = Inputs;
    int page = 0;
    int selectedCell = 0;
    int SelectedConnection() const { return page * 10 + selectedCell; }
    bool PageUp();
    bool PageDown();
    std::string ViewingText() const;
    void Step(bool down);
    std::vector<TabRow> TabRows() const;
    std::string RpiCaption() const;

    // Strip geometry: the lower edge of connection cell's usage bar (its upper edge is 43 cell + 3),
    // the cell under a vertical coordinate, the number a cell shows ("" at 225 and above).
    static int BarBottom(int cell, int usedBytes);
    static int CellAt(int y);
    std::string CellNumber(int cell) const;
    int UsedBytes(int cell) const;

    int StepCounter() const { return step_; }

private:
    CTQVTagsList& List(Tab tab) const;
    void TakeBackRun();

    CMainDoc& document_;
    int iedCount_ = 0;
    int gatewayModel_ = 2;
    std::vector<_TAGS*> sourceRows_;
    int firstStep_ = 0;  // steps of this run are above it
    int step_ = 0;
    struct Snapshot {
        std::array<std::vector<_TAGS>, 3> lists;
        std::array<std::vector<int>, 3> sizes;
        std::vector<std::pair<bool, int>> source;  // assigned flag and step of each source tag
    } opened_;
};
