/*
 * Holds one grid row's tag and derives its Data Type and Value texts from the name, type, element
 * count and display base. Expanding takes the members of a structure type from the tag database,
 * or counts out array elements, and inserts them as rows directly under this one through the grid.
 * Collapsing deletes those rows depth first. Child row numbers are counted from row_, so row_ must
 * match the tag's current grid row before a click.
 */
#include "Tag.h"

#include "CTagDatabase.h"
#include "CTagGrid.h"
#include "TextNumbers.h"

#include <cstdint>

void Tag::SetName(const std::string& name)
{
    name_ = name;
}

void Tag::SetType(const std::string& typeName)
{
    typeName_ = typeName;
    typeCode_ = GetPlcTypeCode(typeName);
    typeColumn_ = typeName_;
    // Example: type "INT" with count 4 gives "INT[4]"; a count of 0 leaves the bare type name.
    if (elementCount_ != 0)
        typeColumn_ += "[" + std::to_string(elementCount_) + "]";
}

void Tag::SetElementCount(int count)
{
    elementCount_ = count;
    // SetType rebuilds the type code and the Data Type text, so they include the new count.
    SetType(typeName_);
}

void Tag::SetValue(const std::string& value)
{
    rawValue_ = value;
}

void Tag::SetDisplayBase(int base)
{
    if (base < Decimal || base > Binary)
        return;
    displayBase_ = base;
    grid_->Invalidate();
}

void Tag::SetRegister(long long registerAddress)
{
    register_ = std::to_string(registerAddress);
}

bool Tag::HasBaseChoice() const
{
    // Only scalar rows (count 0) with type code 4 through 7 get the base entries; FormatValue's
    // Binary width is known only for these codes.
    return elementCount_ == 0 && typeCode_ >= 4 && typeCode_ <= 7;
}

std::vector<std::string> Tag::TypeEntries() const
{
    if (!HasBaseChoice())
        return {};
    return {TypeName(), "Decimal", "Hex", "Binary"};
}

void Tag::ChooseTypeEntry(int index)
{
    std::vector<std::string> entries = TypeEntries();
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    typeColumn_ = entries[static_cast<size_t>(index)];
    // Index 0, the type name entry, is below Decimal, so SetDisplayBase ignores it: the column
    // text changes and the previous base stays.
    SetDisplayBase(index);
}

std::string Tag::FormatValue(int base, const std::string& raw) const
{
    return FormatValue(base, typeCode_, raw);
}

std::string Tag::FormatValue(int base, int typeCode, const std::string& raw)
{
    // Hex and Binary show the value masked to the row's width.
    auto value = static_cast<uint64_t>(LeadingInt64(raw));
    if (base == Hex) {
        static const char digits[] = "0123456789abcdef";
        // Hex always takes the low 32 bits. Example: a value read as 300 gives "0x12c"; the loop
        // runs once even for 0, giving "0x0".
        auto bits = static_cast<uint32_t>(value);
        std::string text;
        do {
            text.insert(text.begin(), digits[bits & 0xF]);
            bits >>= 4;
        } while (bits != 0);
        return "0x" + text;
    }
    if (base == Binary) {
        // Example: 300 in a type-code-4 row gives "0000000100101100". Any other code gives width 0
        // and an empty text.
        int width = typeCode == 4 || typeCode == 5 ? 16 : typeCode == 6 || typeCode == 7 ? 32 : 0;
        std::string text;
        for (int bit = width - 1; bit >= 0; --bit)
            text += (value >> bit) & 1 ? '1' : '0';
        return text;
    }
    return raw;
}

bool Tag::OnClick(int x)
{
    if (!HasBox())
        return false;
    // Only a click inside the box's column counts: x in (15*(level-1), 15*level], so 16..30 at
    // level 2.
    if (x <= kIndent * level_ - kIndent || x > kIndent * level_)
        return false;
    bool wasExpanded = expanded_;
    // expanded_ is flipped before Expand runs, so a structure type the database cannot find still
    // leaves the row marked as expanded, with no child rows.
    expanded_ = !expanded_;
    if (wasExpanded)
        Collapse();
    else
        Expand();
    grid_->Invalidate();
    return true;
}

void Tag::InsertChild(int index, const std::string& name, const std::string& type, int count)
{
    Tag& child = grid_->InsertRow("", row_ + 1 + index);
    child.SetName(name);
    // The count is set before SetType so the child's Data Type text gets its brackets.
    child.elementCount_ = count;
    child.SetType(type);
    child.level_ = level_ + 1;
    grid_->AddCell(name, &child);
}

void Tag::Expand()
{
    int inserted = 0;
    if (elementCount_ == 0) {
        const TagTypeDef* type = GetTagDatabase()->FindType(typeName_);
        if (!type)
            return;
        for (const TagTypeMember& member : type->members)
            InsertChild(inserted++, name_ + "." + member.memberName, member.typeName,
                        member.elementCount);
    } else {
        // Element rows take the array's type with count 0, so each one is a scalar row, or a box
        // row when that type's code is 0.
        for (int i = 0; i < elementCount_; ++i)
            InsertChild(inserted++, name_ + "[" + std::to_string(i) + "]", typeName_, 0);
    }
    childRows_ = inserted;
    // Only the newly inserted rows, row_+1 to row_+childRows_, are handed to the database's poll.
    GetTagDatabase()->PollExpansion(row_ + 1, row_ + childRows_);
}

void Tag::Collapse()
{
    for (int i = 0; i < childRows_; ++i) {
        // Each deletion moves the next child up to row_+1. The child's own Collapse runs first, so
        // its descendants are gone before it is deleted.
        Tag* child = grid_->TagAt(row_ + 1);
        if (!child)
            break;
        child->Collapse();
        grid_->DeleteRow(row_ + 1);
    }
    childRows_ = 0;
}

std::vector<Tag::Point> Tag::BoxOutline(int left, int top) const
{
    int x = left + kIndent * level_;
    // The polyline draws the minus bar across the middle (top+8) and then the 14-pixel box from
    // top+2 to top+15.
    return {{x - 14, top + 8}, {x, top + 8},       {x, top + 2},     {x - 14, top + 2},
            {x - 14, top + 15}, {x, top + 15},     {x, top + 8}};
}

std::vector<Tag::Point> Tag::PlusBar(int left, int top) const
{
    if (expanded_)
        return {};
    int x = left + kIndent * level_;
    // The vertical bar sits at the box's centre (x-7); it is left out once the row is expanded, so
    // the box shows a minus.
    return {{x - 7, top + 2}, {x - 7, top + 15}};
}
