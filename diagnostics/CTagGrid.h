#pragma once
// The rows of the Data Monitor grid without the window: row 0 is the header, every other row owns
// one Tag. The cell index maps a tag name to every row showing it; a row leaves the index when it
// leaves the grid. A listener (the window) hears of inserted and deleted rows and of changes.
#include "Tag.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ITagGridListener {
public:
    virtual ~ITagGridListener() = default;
    virtual void RowsInserted(int row, int count) = 0;
    virtual void RowsDeleted(int row, int count) = 0;
    virtual void Changed() = 0;
};

class CTagGrid {
public:
    CTagGrid() = default;
    ~CTagGrid();
    CTagGrid(const CTagGrid&) = delete;
    CTagGrid& operator=(const CTagGrid&) = delete;

    void SetListener(ITagGridListener* listener) { listener_ = listener; }

    // Rows including the header row 0.
    int RowCount() const { return static_cast<int>(rows_.size()) + 1; }
    // The Tag of a row, null for row 0 and rows outside the grid.
    Tag* TagAt(int row) const;
    const std::string& Heading(int row) const;

    // Inserts a row with the heading before `row` (appends when row is past the end or not above
    // the header); its new Tag is at the returned row.
    Tag& InsertRow(const std::string& heading, int row = -1);
    void DeleteRow(int row);
    void DeleteNonFixedRows();
    void Invalidate();

    // The cell index.
    void AddCell(const std::string& name, Tag* cell);
    // Removes that cell from the name's entry, or the whole entry when cell is null.
    void RemoveCell(const std::string& name, const Tag* cell = nullptr);
    void ClearCells() { index_.clear(); }
    Tag* FindCell(const std::string& name) const;
    // Every indexed row showing the name (empty when none).
    const std::vector<Tag*>& FindCells(const std::string& name) const;
    size_t IndexedNames() const { return index_.size(); }

private:
    struct Line {
        std::string heading;
        std::unique_ptr<Tag> tag;
    };
    void Renumber(size_t from);
    void Unindex(Tag* tag);

    std::vector<Line> rows_;   // row r is rows_[r - 1]
    std::map<std::string, std::vector<Tag*>> index_;
    ITagGridListener* listener_ = nullptr;
};
