/*
 * Holds the grid list's data apart from any window. It stores the columns with their traits, the
 * rows of cell texts with their data and selection flags, a display order of column indices, and
 * the focus, selection-anchor, sort and type-ahead indices. Every call that changes the data keeps
 * those indices in step with inserts, deletes and sorts, shifting them or setting them to -1, and
 * then reports the kind of change to the listener. Cell text comes from the supplier callback when
 * it answers, and from the stored row otherwise. Editing, sorting, searching and copying all read
 * through CellText, so supplied cells behave like stored ones.
 */
#include "CGridListModel.h"

#include "CGridColumnTraitText.h"
#include "CGridRowTraitText.h"
#include "ControlTexts.h"

#include <algorithm>
#include <chrono>
#include <numeric>

namespace {
// A shared empty heading that is returned by reference for invalid columns, so it has to outlive
// every caller.
const std::string kNoText;

// Index of a row after rows were removed or moved: -1 when it went away.
int Remap(int row, const std::vector<int>& newIndexOfOld)
{
    // After deleting row 2 of 5, newIndexOfOld is {0, 1, -1, 2, 3}: a focus on row 3 becomes 2 and
    // a focus on row 2 becomes -1; an index that is already -1 fails the range check and stays -1.
    return row >= 0 && row < static_cast<int>(newIndexOfOld.size()) ? newIndexOfOld[row] : -1;
}
} // namespace

CGridListModel::CGridListModel()
    : rowTrait_(std::make_unique<CGridRowTraitText>())
{
}

CGridListModel::~CGridListModel() = default;

void CGridListModel::Notify(Change change) const
{
    if (listener_)
        listener_(change);
}

double CGridListModel::Now() const
{
    // An injected clock takes the place of the steady clock, whose seconds time the type-ahead
    // search.
    if (clock_)
        return clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---- columns ----

int CGridListModel::AddColumn(int position, const std::string& heading, int format, int width,
                              std::unique_ptr<CGridColumnTrait> trait)
{
    // A null trait gives a plain text column.
    if (!trait)
        trait = std::make_unique<CGridColumnTraitText>();
    // An always-hidden column is inserted hidden with a width of 0, whatever width was asked for.
    if (trait->GetColumnState().alwaysHidden) {
        trait->GetColumnState().shown = false;
        width = 0;
    }
    // An out-of-range position is clamped: -5 becomes 0, and anything past the end appends the
    // column.
    position = std::clamp(position, 0, ColumnCount());
    Column column;
    column.heading = heading;
    column.format = format;
    column.width = std::max(width, 0);
    column.trait = std::move(trait);
    columns_.insert(columns_.begin() + position, std::move(column));
    for (Row& row : rows_)
        row.texts.insert(row.texts.begin() + std::min<std::size_t>(position, row.texts.size()), std::string());
    // order_ holds column indices: indices at or past the new column move up by one, and the new
    // index goes in at the same display position. For example, order {1, 0} with an insert at 1
    // becomes {2, 0} and then {2, 1, 0}.
    for (int& c : order_)
        if (c >= position)
            ++c;
    order_.insert(order_.begin() + position, position);
    // The focus, sort and search columns follow the shift; -1 is always below position and stays
    // -1.
    if (focusColumn_ >= position)
        ++focusColumn_;
    if (sortColumn_ >= position)
        ++sortColumn_;
    if (searchColumn_ >= position)
        ++searchColumn_;
    Notify(Change::Columns);
    return position;
}

int CGridListModel::InsertLabelPlaceholder()
{
    // The placeholder goes in as column 0, which moves every existing column one index to the
    // right. It is hidden, cannot be sorted, edited or resized, and uses the base trait, whose
    // editor kind is None.
    auto trait = std::make_unique<CGridColumnTrait>();
    trait->GetColumnState().alwaysHidden = true;
    trait->GetColumnState().editable = false;
    trait->GetColumnState().sortable = false;
    trait->GetColumnState().resizable = false;
    return AddColumn(0, "", FormatLeft, 0, std::move(trait));
}

bool CGridListModel::DeleteColumn(int column)
{
    if (!ValidColumn(column))
        return false;
    columns_.erase(columns_.begin() + column);
    // Rows too short to hold the column have nothing to erase.
    for (Row& row : rows_)
        if (column < static_cast<int>(row.texts.size()))
            row.texts.erase(row.texts.begin() + column);
    // The column leaves the display order, and the indices above it close the gap.
    std::erase(order_, column);
    for (int& c : order_)
        if (c > column)
            --c;
    // A focus, sort or search column on the deleted column becomes -1, and those above it move
    // down by one.
    auto shift = [column](int& c) {
        if (c == column)
            c = -1;
        else if (c > column)
            --c;
    };
    shift(focusColumn_);
    shift(sortColumn_);
    shift(searchColumn_);
    Notify(Change::Columns);
    return true;
}

CGridColumnTrait* CGridListModel::ColumnTraitAt(int column) const
{
    return ValidColumn(column) ? columns_[column].trait.get() : nullptr;
}

CGridColumnTrait* CGridListModel::CellTrait(int, int column) const
{
    return ColumnTraitAt(column);
}

const std::string& CGridListModel::ColumnHeading(int column) const
{
    return ValidColumn(column) ? columns_[column].heading : kNoText;
}

int CGridListModel::ColumnFormat(int column) const
{
    return ValidColumn(column) ? columns_[column].format : FormatLeft;
}

int CGridListModel::ColumnWidth(int column) const
{
    return ValidColumn(column) ? columns_[column].width : 0;
}

bool CGridListModel::SetColumnWidth(int column, int width)
{
    if (!ValidColumn(column) || width < 0)
        return false;
    const auto& state = columns_[column].trait->GetColumnState();
    // Hidden and fixed-size columns refuse width changes, which is why SetColumnShown orders its
    // steps as it does.
    if (!state.shown || !state.resizable)
        return false;
    columns_[column].width = width;
    Notify(Change::Columns);
    return true;
}

int CGridListModel::DisplayPosition(int column) const
{
    // The display position is the column's index in order_, or -1 when the column is not there.
    auto it = std::find(order_.begin(), order_.end(), column);
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

bool CGridListModel::MoveColumn(int column, int position)
{
    if (!ValidColumn(column))
        return false;
    // No column can go in front of the first shown one, so hidden columns stay at the front. For
    // example, with order {3, 0, 1, 2} and column 3 hidden, moving column 2 to position 0 uses
    // position 1 instead and gives {3, 2, 0, 1}.
    const int first = FirstShownColumn();
    if (first >= 0)
        position = std::max(position, DisplayPosition(first));
    std::erase(order_, column);
    position = std::clamp(position, 0, static_cast<int>(order_.size()));
    order_.insert(order_.begin() + position, column);
    Notify(Change::Columns);
    return true;
}

bool CGridListModel::SetColumnShown(int column, bool shown)
{
    if (!ValidColumn(column))
        return false;
    auto& state = columns_[column].trait->GetColumnState();
    // An always-hidden column cannot be shown. Asking for the state the column already has returns
    // true without notifying.
    if (shown && state.alwaysHidden)
        return false;
    if (state.shown == shown)
        return true;
    if (!shown) {
        // Hiding saves the column's display position and width, then moves it to the front of the
        // order, where hidden columns are kept.
        state.savedPosition = DisplayPosition(column);
        state.savedWidth = columns_[column].width;
        std::erase(order_, column);
        order_.insert(order_.begin(), column);
        // This is called while shown is still true, because SetColumnWidth refuses hidden columns;
        // a column that cannot be resized keeps its width.
        SetColumnWidth(column, 0);
        state.shown = false;
        if (focusColumn_ == column)
            focusColumn_ = -1;
    } else {
        // shown is set before the width is restored, for the same reason.
        state.shown = true;
        std::erase(order_, column);
        // The restored column goes after the leading hidden columns: a saved position of 0 with
        // two hidden columns in front becomes position 2. A saved position of -1 appends the
        // column.
        int leadingHidden = 0;
        while (leadingHidden < static_cast<int>(order_.size()) && !IsColumnShown(order_[leadingHidden]))
            ++leadingHidden;
        int position = state.savedPosition < 0 ? static_cast<int>(order_.size()) : state.savedPosition;
        position = std::clamp(position, leadingHidden, static_cast<int>(order_.size()));
        order_.insert(order_.begin() + position, column);
        SetColumnWidth(column, state.savedWidth);
    }
    Notify(Change::Columns);
    return true;
}

bool CGridListModel::IsColumnShown(int column) const
{
    return ValidColumn(column) && columns_[column].trait->GetColumnState().shown;
}

int CGridListModel::FirstShownColumn() const
{
    for (int column : order_)
        if (IsColumnShown(column))
            return column;
    return -1;
}

// ---- rows ----

int CGridListModel::InsertRow(int row, const std::string& textOfColumn0)
{
    // An out-of-range row appends the new row at the end.
    if (row < 0 || row > RowCount())
        row = RowCount();
    Row added;
    // Each row has at least one text, so texts[0] exists even when there are no columns.
    added.texts.resize(std::max<std::size_t>(columns_.size(), 1));
    added.texts[0] = textOfColumn0;
    rows_.insert(rows_.begin() + row, std::move(added));
    // Indices at or after the new row move down by one; -1 stays unchanged.
    for (int* index : {&focusRow_, &selectionMark_, &searchRow_})
        if (*index >= row)
            ++*index;
    Notify(Change::Rows);
    return row;
}

bool CGridListModel::DeleteRow(int row)
{
    if (!ValidRow(row))
        return false;
    // newIndex maps each old row to its new index, with -1 for the deleted row, for Remap.
    std::vector<int> newIndex(rows_.size());
    for (int i = 0; i < RowCount(); ++i)
        newIndex[i] = i < row ? i : i == row ? -1 : i - 1;
    rows_.erase(rows_.begin() + row);
    for (int* index : {&focusRow_, &selectionMark_, &searchRow_})
        *index = Remap(*index, newIndex);
    Notify(Change::Rows);
    return true;
}

void CGridListModel::DeleteAllRows()
{
    rows_.clear();
    // The focus column is cleared as well, because no row is left to hold the focus.
    focusRow_ = selectionMark_ = searchRow_ = -1;
    focusColumn_ = -1;
    Notify(Change::Rows);
}

bool CGridListModel::SetCellText(int row, int column, const std::string& text)
{
    if (!ValidRow(row) || !ValidColumn(column))
        return false;
    auto& texts = rows_[row].texts;
    // Rows made shorter than the column count are grown on demand.
    if (static_cast<int>(texts.size()) <= column)
        texts.resize(column + 1);
    texts[column] = text;
    Notify(Change::Cells);
    return true;
}

bool CGridListModel::IsCellSupplied(int row, int column) const
{
    // Runs the supplier and discards its text. True means CellText shows the supplier's text, so
    // EndLabelEdit does not store an edit for that cell.
    std::string ignored;
    return supplier_ && supplier_(row, column, ignored);
}

std::string CGridListModel::CellText(int row, int column) const
{
    if (!ValidRow(row) || !ValidColumn(column))
        return {};
    std::string text;
    // A supplier answer takes precedence over the stored text.
    if (supplier_ && supplier_(row, column, text))
        return text;
    const auto& texts = rows_[row].texts;
    return column < static_cast<int>(texts.size()) ? texts[column] : std::string();
}

void CGridListModel::SetRowData(int row, std::intptr_t data)
{
    if (ValidRow(row))
        rows_[row].data = data;
}

std::intptr_t CGridListModel::RowData(int row) const
{
    return ValidRow(row) ? rows_[row].data : 0;
}

// ---- focus and selection ----

void CGridListModel::SetFocusCell(int row, int column)
{
    // The focus column is kept only together with a valid row and a shown column.
    focusRow_ = ValidRow(row) ? row : -1;
    focusColumn_ = focusRow_ >= 0 && IsColumnShown(column) ? column : -1;
    Notify(Change::Cells);
}

bool CGridListModel::MoveFocusColumn(bool right)
{
    // With no rows there is no focus column.
    if (rows_.empty()) {
        focusColumn_ = -1;
        return false;
    }
    // With no focused column, from is -1: moving right goes to the first shown column in display
    // order, and moving left fails.
    const int from = focusColumn_ < 0 ? -1 : DisplayPosition(focusColumn_);
    int to = -1;
    if (right) {
        for (int p = from + 1; p < static_cast<int>(order_.size()) && to < 0; ++p)
            if (IsColumnShown(order_[p]))
                to = order_[p];
        if (to < 0)
            return false;
    } else {
        if (from < 0)
            return false;
        for (int p = from - 1; p >= 0 && to < 0; --p)
            if (IsColumnShown(order_[p]))
                to = order_[p];
    }
    focusColumn_ = to;
    Notify(Change::Cells);
    return true;
}

void CGridListModel::MoveFocusRow(int delta, bool extend)
{
    if (rows_.empty())
        return;
    // With no focus row, a move down starts at -1 and a move up starts at 0, so both land on row
    // 0. The target is clamped to the rows: with 5 rows, focus on row 3 and delta +10, the target
    // is row 4.
    const int to = std::clamp((focusRow_ < 0 ? (delta > 0 ? -1 : 0) : focusRow_) + delta, 0, RowCount() - 1);
    // Extending selects the rows from the anchor to the target, both included. Otherwise the
    // target alone is selected and becomes the new anchor.
    if (extend && !singleSelection_ && selectionMark_ >= 0) {
        for (int r = 0; r < RowCount(); ++r)
            rows_[r].selected = r >= std::min(selectionMark_, to) && r <= std::max(selectionMark_, to);
    } else {
        for (Row& row : rows_)
            row.selected = false;
        rows_[to].selected = true;
        selectionMark_ = to;
    }
    focusRow_ = to;
    Notify(Change::Cells);
}

bool CGridListModel::IsRowSelected(int row) const
{
    return ValidRow(row) && rows_[row].selected;
}

void CGridListModel::SelectRow(int row, bool selected)
{
    if (!ValidRow(row))
        return;
    // In single selection, only a select clears the other rows; a deselect changes just this row.
    if (selected && singleSelection_)
        for (Row& r : rows_)
            r.selected = false;
    rows_[row].selected = selected;
    Notify(Change::Cells);
}

void CGridListModel::SelectOnly(int row)
{
    // An invalid row clears the whole selection but leaves the anchor unchanged.
    for (int r = 0; r < RowCount(); ++r)
        rows_[r].selected = r == row;
    if (ValidRow(row))
        selectionMark_ = row;
    Notify(Change::Cells);
}

void CGridListModel::SelectAll()
{
    if (singleSelection_)
        return;
    for (Row& row : rows_)
        row.selected = true;
    Notify(Change::Cells);
}

void CGridListModel::DeselectAll()
{
    for (Row& row : rows_)
        row.selected = false;
    Notify(Change::Cells);
}

std::vector<int> CGridListModel::SelectedRows() const
{
    std::vector<int> rows;
    for (int r = 0; r < RowCount(); ++r)
        if (rows_[r].selected)
            rows.push_back(r);
    return rows;
}

bool CGridListModel::ClickCell(int row, int column, bool ctrl, bool shift)
{
    if (!ValidRow(row))
        return false;
    if (!IsColumnShown(column))
        column = -1;
    // A plain click on the cell that already has the focus returns true, which asks the caller to
    // open the editor.
    const bool edit = row == focusRow_ && column == focusColumn_ && column >= 0 && !ctrl && !shift;
    focusColumn_ = column;
    // Ctrl toggles the row and makes it the anchor. Shift selects from the anchor to the row. A
    // plain click on an unselected row, or one that starts an edit, selects that row alone.
    if (ctrl && !singleSelection_) {
        rows_[row].selected = !rows_[row].selected;
        selectionMark_ = row;
    } else if (shift && !singleSelection_ && selectionMark_ >= 0) {
        for (int r = 0; r < RowCount(); ++r)
            rows_[r].selected = r >= std::min(selectionMark_, row) && r <= std::max(selectionMark_, row);
    } else if (!rows_[row].selected || edit) {
        for (int r = 0; r < RowCount(); ++r)
            rows_[r].selected = r == row;
        selectionMark_ = row;
    }
    // A plain click on a row that is already selected keeps the selection (it may start a
    // drag); ReleaseClick narrows it to the row when no drag followed.
    focusRow_ = row;
    Notify(Change::Cells);
    return edit;
}

void CGridListModel::ReleaseClick(int row)
{
    // After a click, a selection of several rows that contains this row is narrowed to this row.
    if (ValidRow(row) && rows_[row].selected && SelectedRows().size() > 1)
        SelectOnly(row);
}

// ---- editing ----

bool CGridListModel::IsCellEditable(int row, int column) const
{
    const CGridColumnTrait* trait = CellTrait(row, column);
    // A cell is editable only with a valid row, a shown column, the editable flag, and a trait
    // whose editor kind is not None.
    return ValidRow(row) && trait && IsColumnShown(column) && trait->GetColumnState().editable
        && trait->EditorKind() != GridEditorKind::None;
}

bool CGridListModel::EndLabelEdit(int row, int column, const std::optional<std::string>& text,
                                  const std::function<bool()>& accept)
{
    // The text before the edit is compared with the text after it, so modified is set only when
    // the shown text really changed, including for supplied cells.
    const std::string before = CellText(row, column);
    bool taken = false;
    if (text && ValidRow(row) && ValidColumn(column)) {
        // A nullopt text means the edit was cancelled, and accept can still refuse the new text.
        // The trait hears EditEnded in every case where the column is valid.
        if (!accept || accept()) {
            taken = true;
            if (!IsCellSupplied(row, column))
                SetCellText(row, column, *text);
        }
    }
    if (CGridColumnTrait* trait = ColumnTraitAt(column))
        trait->EditEnded();
    if (ValidRow(row) && ValidColumn(column) && CellText(row, column) != before)
        modified = true;
    return taken;
}

// ---- sorting ----

bool CGridListModel::SortByColumn(int column, bool ascending)
{
    const CGridColumnTrait* trait = ColumnTraitAt(column);
    if (!trait)
        return false;
    if (rows_.empty())
        return true;
    // The keys are read once through CellText, so supplied texts sort too. stable_sort over the
    // indices keeps rows with equal keys in their previous order.
    std::vector<std::string> keys(rows_.size());
    for (int r = 0; r < RowCount(); ++r)
        keys[r] = CellText(r, column);
    std::vector<int> oldIndexAt(rows_.size());
    std::iota(oldIndexAt.begin(), oldIndexAt.end(), 0);
    std::stable_sort(oldIndexAt.begin(), oldIndexAt.end(), [&](int a, int b) {
        return trait->CompareTexts(keys[a], keys[b], ascending) < 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows_.size());
    std::vector<int> newIndex(rows_.size());
    for (int i = 0; i < RowCount(); ++i) {
        sorted.push_back(std::move(rows_[oldIndexAt[i]]));
        // newIndex records where each old row went, for remapping the focus, anchor and search
        // rows.
        newIndex[oldIndexAt[i]] = i;
    }
    rows_ = std::move(sorted);
    for (int* index : {&focusRow_, &selectionMark_, &searchRow_})
        *index = Remap(*index, newIndex);
    Notify(Change::Rows);
    return true;
}

bool CGridListModel::OnHeaderClick(int column)
{
    const CGridColumnTrait* trait = ColumnTraitAt(column);
    if (!trait || !trait->GetColumnState().sortable)
        return false;
    // Clicking the sort column again reverses the direction, and a new column starts ascending:
    // clicks on A, A and B sort ascending, descending, then ascending.
    if (column == sortColumn_) {
        sortAscending_ = !sortAscending_;
    } else {
        sortColumn_ = column;
        sortAscending_ = true;
    }
    return SortByColumn(sortColumn_, sortAscending_);
}

// ---- keyboard search ----

int CGridListModel::FindRowByPrefix(int column, int start, const std::string& text) const
{
    const int count = RowCount();
    auto matches = [&](int row) { return StartsWithIgnoringCase(CellText(row, column), text); };
    // The search wraps around. It tests the rows after start, then row 0 up to start; a start of
    // -1 scans every row from 0. For example, with 5 rows and start 3, it tests row 4 and then
    // rows 0 to 3.
    for (int r = std::max(start + 1, 0); r < count; ++r)
        if (matches(r))
            return r;
    for (int r = 0; r <= std::min(start, count - 1); ++r)
        if (matches(r))
            return r;
    return -1;
}

int CGridListModel::OnFindItemNotify(int start, const std::string& text) const
{
    // start here is the first row to test, and FindRowByPrefix searches after its start, hence
    // start - 1; this search always uses column 0.
    return FindRowByPrefix(0, start - 1, text);
}

int CGridListModel::OnChar(const std::string& character, bool ctrl)
{
    // A Ctrl character clears the typed text and does not search.
    if (ctrl) {
        searchText_.clear();
        return -1;
    }
    // When the focus is on column 0 or on no column, the search uses column 0.
    const int column = focusColumn_ > 0 ? focusColumn_ : 0;
    const double now = Now();
    // The typed text starts over after 2 seconds without typing, or when the column or focus row
    // differs from the last search.
    if (now - searchTime_ >= 2.0 || column != searchColumn_ || focusRow_ != searchRow_)
        searchText_.clear();
    searchTime_ = now;
    searchColumn_ = column;
    // Typing a text's only character again does not append it: "a" then "a" searches "a" again
    // from the next row and so cycles through matches, while "a" then "b" searches "ab".
    if (searchText_ != character)
        searchText_ += character;
    // Both branches start testing at the row after the focus row and reach the focus row itself
    // last.
    const int found = column == 0 ? OnFindItemNotify(focusRow_ + 1, searchText_)
                                  : FindRowByPrefix(column, focusRow_, searchText_);
    // A failed search stores -1, so the next character starts a new text unless no row has the
    // focus.
    searchRow_ = found;
    if (found >= 0) {
        for (int r = 0; r < RowCount(); ++r)
            rows_[r].selected = r == found;
        focusRow_ = selectionMark_ = found;
        Notify(Change::Cells);
    }
    return found;
}

// ---- copying and tool tips ----

std::string CGridListModel::CellTextForCopy(int row, int column) const
{
    // Row -1 stands for the heading line.
    return row < 0 ? ColumnHeading(column) : CellText(row, column);
}

std::string CGridListModel::RowTextForCopy(int row) const
{
    std::string line;
    bool first = true;
    // Cells are copied in display order, with a tab between shown columns only.
    for (int column : order_) {
        if (!IsColumnShown(column))
            continue;
        if (!first)
            line += '\t';
        line += CellTextForCopy(row, column);
        first = false;
    }
    return line;
}

bool CGridListModel::SelectionTextForCopy(std::string& text) const
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty())
        return false;
    // A single selected row with a focused column copies just that cell. Otherwise the copy is the
    // heading line followed by each selected row on its own line.
    if (selected.size() == 1 && focusColumn_ >= 0) {
        text = CellTextForCopy(selected.front(), focusColumn_);
        return true;
    }
    text = RowTextForCopy(-1);
    for (int row : selected)
        text += "\n" + RowTextForCopy(row);
    return true;
}

bool CGridListModel::CellToolTipText(int row, int column, std::string& text) const
{
    if (!ValidRow(row) || !ValidColumn(column))
        return false;
    text = CutToolTipText(CellText(row, column));
    // Returns false when the cut text is empty.
    return !text.empty();
}

void CGridListModel::DeleteSelectedRows()
{
    // The selection is read again after each delete because the row indices shift; the first
    // selected row is deleted each time until none are left.
    for (std::vector<int> selected = SelectedRows(); !selected.empty(); selected = SelectedRows())
        DeleteRow(selected.front());
}

void CGridListModel::ReplaceRowTrait(std::unique_ptr<CGridRowTrait> trait)
{
    // A null trait keeps the current one, but the change is still reported.
    if (trait)
        rowTrait_ = std::move(trait);
    Notify(Change::Cells);
}

int InsertListRow(CGridListModel& list, int row, int columnCount,
                  const std::vector<std::optional<std::string>>& texts)
{
    // A missing or nullopt first entry gives an empty first text.
    const std::string first = !texts.empty() && texts[0] ? *texts[0] : std::string();
    const int index = list.InsertRow(row, first);
    if (index < 0)
        return index;
    // A nullopt entry leaves its cell empty, and entries at or past columnCount are ignored.
    for (int column = 1; column < columnCount && column < static_cast<int>(texts.size()); ++column)
        if (texts[column])
            list.SetCellText(index, column, *texts[column]);
    return index;
}
