#pragma once
// One tag row of the Data Monitor grid: the tag's name, type, last raw value and display base, and
// its place in the tree of structured tags. The row's texts are derived from it; a click on the
// expand box inserts the member rows below it or removes them.
#include <string>
#include <vector>

class CTagGrid;

class Tag {
public:
    enum Base { Decimal = 1, Hex = 2, Binary = 3 };
    static constexpr int kIndent = 15;   // pixels per level

    struct Point {
        int x = 0;
        int y = 0;
    };

    Tag(CTagGrid& grid, int row) : grid_(&grid), row_(row) {}

    void SetPosition(int row, int column) { row_ = row; valueColumn_ = column; }
    void SetName(const std::string& name);
    void SetType(const std::string& typeName);
    void SetValue(const std::string& value);
    // 1, 2 or 3; anything else is ignored.
    void SetDisplayBase(int base);
    void SetRegister(long long registerAddress);
    void SetDataPath(const std::string& path) { dataPath_ = path; }
    void SetLevel(int level) { level_ = level; }
    void SetElementCount(int count);

    // The display text of raw under base for a row of this cell's type code.
    std::string FormatValue(int base, const std::string& raw) const;
    static std::string FormatValue(int base, int typeCode, const std::string& raw);

    // A click at x (relative to the cell's left edge): true when the row was expanded or
    // collapsed.
    bool OnClick(int x);
    // Removes every row shown below this one, at every depth.
    void Collapse();

    const std::string& Name() const { return name_; }
    const std::string& TypeName() const { return typeName_; }
    int TypeCode() const { return typeCode_; }
    int Level() const { return level_; }
    int ElementCount() const { return elementCount_; }
    bool Expanded() const { return expanded_; }
    int ChildRows() const { return childRows_; }
    const std::string& RawValue() const { return rawValue_; }
    int Row() const { return row_; }
    int DisplayBase() const { return displayBase_; }
    const std::string& Register() const { return register_; }
    const std::string& DataPath() const { return dataPath_; }
    CTagGrid& Grid() const { return *grid_; }

    // Texts of the Data Type and Value columns.
    const std::string& TypeColumnText() const { return typeColumn_; }
    std::string ValueText() const { return FormatValue(displayBase_, rawValue_); }
    // Integer rows offer the type text, "Decimal", "Hex" and "Binary" in the Data Type column.
    bool HasBaseChoice() const;
    std::vector<std::string> TypeEntries() const;
    // The Data Type column's choice of that entry: shows its text and applies its display base.
    void ChooseTypeEntry(int index);

    // Drawing: whether the expand box is drawn, the box outline (a polyline) and, when collapsed,
    // the vertical bar of the plus, for a cell whose top-left corner is (left, top); the text
    // starts at TextLeft.
    bool HasBox() const { return elementCount_ != 0 || typeCode_ == 0; }
    std::vector<Point> BoxOutline(int left, int top) const;
    std::vector<Point> PlusBar(int left, int top) const;
    int TextLeft(int left) const { return left + kIndent * level_ + 1; }

private:
    void Expand();
    void InsertChild(int index, const std::string& name, const std::string& type, int count);

    CTagGrid* grid_;
    std::string name_;
    std::string typeName_;
    int level_ = 1;
    int typeCode_ = 13;
    int elementCount_ = 0;
    bool expanded_ = false;
    int childRows_ = 0;
    std::string rawValue_;
    int row_ = 0;
    int valueColumn_ = 3;
    int displayBase_ = Decimal;
    std::string register_;
    std::string dataPath_;
    std::string typeColumn_;
};
