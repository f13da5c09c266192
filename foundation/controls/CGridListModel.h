#pragma once
// The state and rules of the editable grid list, without a window: rows of texts, one trait per
// column, the display order of the columns, the focused cell, the selection, sorting, the
// keyboard search, copying and the modified flag. The list window shows it and forwards input.
#include "CGridColumnTrait.h"
#include "CGridRowTrait.h"
#include "GridRowMenu.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CGridListModel {
public:
    enum class Change {
        Columns,   // columns added, removed, shown, hidden, moved or resized
        Rows,      // rows added, removed or reordered
        Cells,     // texts, selection or focus
    };
    enum ColumnFormat { FormatLeft = 0, FormatRight = 1, FormatCenter = 2 };
    // Seconds on a steady clock.
    using Clock = std::function<double()>;
    // Text of a cell that the owner supplies instead of a stored one; true when it does.
    using CellTextSupplier = std::function<bool(int row, int column, std::string& text)>;

    CGridListModel();
    ~CGridListModel();
    CGridListModel(const CGridListModel&) = delete;
    CGridListModel& operator=(const CGridListModel&) = delete;

    // Columns. A column without a trait gets a plain text trait; an always-hidden one is not
    // shown and has width 0. Result: the column index, or -1.
    int AddColumn(int position, const std::string& heading, int format, int width,
                  std::unique_ptr<CGridColumnTrait> trait = nullptr);
    // An empty, always-hidden column at position 0.
    int InsertLabelPlaceholder();
    bool DeleteColumn(int column);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    int ColumnTraitCount() const { return ColumnCount(); }
    CGridColumnTrait* ColumnTraitAt(int column) const;
    CGridColumnTrait* CellTrait(int row, int column) const;
    const std::string& ColumnHeading(int column) const;
    int ColumnFormat(int column) const;
    int ColumnWidth(int column) const;
    // Accepted only for a shown, resizable column.
    bool SetColumnWidth(int column, int width);
    // Column at each display position.
    const std::vector<int>& DisplayOrder() const { return order_; }
    int DisplayPosition(int column) const;
    // The user dragged a column header to a new display position; a position before the first
    // shown column is raised to it.
    bool MoveColumn(int column, int position);
    // Hiding moves the column to display position 0 with width 0 and remembers where it was;
    // showing puts it back with its width. Width changes obey SetColumnWidth.
    bool SetColumnShown(int column, bool shown);
    bool IsColumnShown(int column) const;
    int FirstShownColumn() const;

    // Rows. row -1 inserts after the last row.
    int InsertRow(int row, const std::string& textOfColumn0);
    bool DeleteRow(int row);
    void DeleteAllRows();
    int RowCount() const { return static_cast<int>(rows_.size()); }
    bool SetCellText(int row, int column, const std::string& text);
    // The supplied text where the owner supplies one, else the stored one.
    std::string CellText(int row, int column) const;
    bool IsCellSupplied(int row, int column) const;
    void SetRowData(int row, std::intptr_t data);
    std::intptr_t RowData(int row) const;
    void SetCellTextSupplier(CellTextSupplier supplier) { supplier_ = std::move(supplier); }

    // Focus and selection. Focus column -1 gives the focus to the whole row.
    int FocusRow() const { return focusRow_; }
    int FocusColumn() const { return focusColumn_; }
    void SetFocusCell(int row, int column);
    // Left and right over the shown columns in display order; false when nothing moved.
    bool MoveFocusColumn(bool right);
    // Up or down by a number of rows (clipped); with extend the selection grows from the mark.
    void MoveFocusRow(int delta, bool extend);
    bool IsRowSelected(int row) const;
    void SelectRow(int row, bool selected);
    void SelectOnly(int row);
    void SelectAll();
    void DeselectAll();
    std::vector<int> SelectedRows() const;
    int SelectionMark() const { return selectionMark_; }
    void SetSingleSelection(bool single) { singleSelection_ = single; }
    bool IsSingleSelection() const { return singleSelection_; }
    // A left click on a cell: true when it starts editing (the cell had the focus already and
    // neither Ctrl nor Shift is down). The clicked column gets the focus; the row is focused
    // and selected (Ctrl toggles it, Shift selects the range from the mark).
    bool ClickCell(int row, int column, bool ctrl, bool shift);
    // The button of a plain click on a selected row went up without a drag: only that row
    // stays selected.
    void ReleaseClick(int row);

    // Editing.
    bool IsCellEditable(int row, int column) const;
    // An editor ended: text is absent when it was cancelled. accept decides whether the text is
    // taken. The modified flag is set when the cell's text changed. True when the text was taken.
    bool EndLabelEdit(int row, int column, const std::optional<std::string>& text,
                      const std::function<bool()>& accept = {});

    // Sorting through the column trait's comparison; the focused and selected rows go along.
    bool SortByColumn(int column, bool ascending);
    // A header click: the sorted column toggles its direction, another one sorts ascending.
    // True when the list was sorted (the sort mark moves then).
    bool OnHeaderClick(int column);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return sortAscending_; }

    // Keyboard search.
    // First row after start (then from row 0 up to start) whose text in the column begins with
    // text, letter case ignored; -1 when none.
    int FindRowByPrefix(int column, int start, const std::string& text) const;
    // The search in column 0 (from the row before start).
    int OnFindItemNotify(int start, const std::string& text) const;
    // A typed character (UTF-8); with Ctrl the search text is cleared. Focuses and selects the
    // row found. Returns that row or -1.
    int OnChar(const std::string& character, bool ctrl);
    const std::string& SearchText() const { return searchText_; }
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // Copying.
    std::string CellTextForCopy(int row, int column) const;
    std::string RowTextForCopy(int row) const;
    // One selected row with a focus column: that cell; else the headings and the selected rows,
    // one line each, "\n" between lines; false when nothing is selected.
    bool SelectionTextForCopy(std::string& text) const;

    // Tool tip of a cell (cut to 80 characters); false for row or column -1 or an empty text.
    bool CellToolTipText(int row, int column, std::string& text) const;

    // Command 32800.
    void DeleteSelectedRows();

    CGridRowTrait* GetRowTrait() const { return rowTrait_.get(); }
    void ReplaceRowTrait(std::unique_ptr<CGridRowTrait> trait);

    // Told after every change, for the window to repaint.
    void SetChangeListener(std::function<void(Change)> listener) { listener_ = std::move(listener); }

    // The owner's members: the list kind and owner record choose the right-click menu; the
    // modified flag is set by edits that change a cell; the text shown while the list is empty.
    int listKind = 0;
    GridOwnerRecord* ownerRecord = nullptr;
    bool modified = false;
    std::string emptyListText;

private:
    struct Column {
        std::string heading;
        int format = FormatLeft;
        int width = 0;
        std::unique_ptr<CGridColumnTrait> trait;
    };
    struct Row {
        std::vector<std::string> texts;
        std::intptr_t data = 0;
        bool selected = false;
    };

    bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }
    bool ValidColumn(int column) const { return column >= 0 && column < ColumnCount(); }
    void Notify(Change change) const;
    double Now() const;

    std::vector<Column> columns_;
    std::vector<int> order_;
    std::vector<Row> rows_;
    std::unique_ptr<CGridRowTrait> rowTrait_;
    int focusRow_ = -1;
    int focusColumn_ = -1;
    int selectionMark_ = -1;
    bool singleSelection_ = false;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    std::string searchText_;
    double searchTime_ = 0;
    int searchColumn_ = -1;
    int searchRow_ = -1;
    Clock clock_;
    CellTextSupplier supplier_;
    std::function<void(Change)> listener_;
};

// Inserts a row (row -1: after the last one) with the text of column 0 and sets the texts of
// columns 1 to columnCount - 1; an absent text leaves its column as it is. Returns the new row's
// index, or -1 (then no text is set).
int InsertListRow(CGridListModel& list, int row, int columnCount,
                  const std::vector<std::optional<std::string>>& texts);
