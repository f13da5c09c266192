/*
 * Keeps grid rows in a vector where slot r-1 holds row r and owns its Tag, beside a name index of
 * pointers into those rows. Insertion and deletion rewrite the stored positions of the rows after
 * the change and then tell the listener. A deleted row leaves the index before its Tag is freed.
 */
#include "CTagGrid.h"

#include "CTagDatabase.h"

#include <algorithm>

CTagGrid::~CTagGrid()
{
    GetTagDatabase()->ForgetGrid(this);
}

Tag* CTagGrid::TagAt(int row) const
{
    if (row < 1 || row >= RowCount())
        return nullptr;
    return rows_[static_cast<size_t>(row - 1)].tag.get();
}

const std::string& CTagGrid::Heading(int row) const
{
    static const std::string none;
    if (row < 1 || row >= RowCount())
        return none;
    return rows_[static_cast<size_t>(row - 1)].heading;
}

Tag& CTagGrid::InsertRow(const std::string& heading, int row)
{
    // Row 0, negatives and rows past the end append: with three data rows, row becomes 4 and at is
    // 3, the vector's end.
    if (row < 1 || row > static_cast<int>(rows_.size()))
        row = RowCount();
    size_t at = static_cast<size_t>(row - 1);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at),
                 Line{heading, std::make_unique<Tag>(*this, row)});
    // Rows below the new one moved down one, so their positions are rewritten.
    Renumber(at + 1);
    if (listener_)
        listener_->RowsInserted(row, 1);
    return *rows_[at].tag;
}

void CTagGrid::DeleteRow(int row)
{
    if (row < 1 || row >= RowCount())
        return;
    size_t at = static_cast<size_t>(row - 1);
    Unindex(rows_[at].tag.get());
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at));
    // The rows after the erased one moved up, so renumbering starts at its old slot.
    Renumber(at);
    if (listener_)
        listener_->RowsDeleted(row, 1);
}

void CTagGrid::DeleteNonFixedRows()
{
    int count = static_cast<int>(rows_.size());
    rows_.clear();
    index_.clear();
    // One notice covers all rows; an already empty grid sends none.
    if (listener_ && count > 0)
        listener_->RowsDeleted(1, count);
}

void CTagGrid::Invalidate()
{
    if (listener_)
        listener_->Changed();
}

void CTagGrid::Renumber(size_t from)
{
    for (size_t i = from; i < rows_.size(); ++i)
        rows_[i].tag->SetPosition(static_cast<int>(i) + 1, 3);
}

void CTagGrid::Unindex(Tag* tag)
{
    auto it = index_.find(tag->Name());
    if (it == index_.end())
        return;
    // Only this Tag leaves the entry, and an entry left empty is removed so IndexedNames counts
    // names that still have rows.
    std::erase(it->second, tag);
    if (it->second.empty())
        index_.erase(it);
}

void CTagGrid::AddCell(const std::string& name, Tag* cell)
{
    std::vector<Tag*>& cells = index_[name];
    // Adding the same pointer twice keeps one entry.
    if (std::find(cells.begin(), cells.end(), cell) == cells.end())
        cells.push_back(cell);
}

void CTagGrid::RemoveCell(const std::string& name, const Tag* cell)
{
    auto it = index_.find(name);
    if (it == index_.end())
        return;
    if (cell)
        std::erase(it->second, cell);
    if (!cell || it->second.empty())
        index_.erase(it);
}

Tag* CTagGrid::FindCell(const std::string& name) const
{
    const std::vector<Tag*>& cells = FindCells(name);
    return cells.empty() ? nullptr : cells.front();
}

const std::vector<Tag*>& CTagGrid::FindCells(const std::string& name) const
{
    // A static empty list keeps the returned reference valid when the name is absent.
    static const std::vector<Tag*> none;
    auto it = index_.find(name);
    return it == index_.end() ? none : it->second;
}
