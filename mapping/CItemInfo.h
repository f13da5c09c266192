#pragma once
// The record behind one row of the tag grid: the row's texts and image, and the TAGs row it
// stands for.
#include "_TAG_ROW.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The in-place editor kind of a column.
enum CONTROLTYPE { CT_EDIT, CT_COMBOBOX, CT_CHECKBOX, CT_DATETIME };

class CItemInfo {
public:
    static constexpr uint32_t kNoColour = 0xFFFFFFFF;

    int userValue = 0;
    _TAG_ROW tagRow;
    std::map<int, CONTROLTYPE> controlTypes;
    std::map<int, uint32_t> colours;
    std::map<int, std::vector<std::string>> choices;

    void SetItemText(const std::string& text) { itemText_ = text; }
    const std::string& GetItemText() const { return itemText_; }
    void AddSubItemText(const std::string& text) { subItemTexts_.push_back(text); }
    // Grows the list as needed.
    void SetSubItemText(int index, const std::string& text);
    // Empty when the index is not below the count.
    std::string GetSubItemText(int index) const;
    int GetSubItemCount() const { return static_cast<int>(subItemTexts_.size()); }

    void SetControlType(CONTROLTYPE type, int column) { controlTypes[column] = type; }
    void SetListData(int column, const std::vector<std::string>& list) { choices[column] = list; }
    void SetCheck(int check) { check_ = check; }
    int GetCheck() const { return check_; }
    void SetImage(int image) { image_ = image; }
    // -1 when none.
    int GetImage() const { return image_; }
    void SetItemColour(uint32_t colour) { itemColour_ = colour; }
    uint32_t GetItemColour() const { return itemColour_; }

private:
    std::string itemText_;
    std::vector<std::string> subItemTexts_;
    int check_ = 0;
    int image_ = -1;
    uint32_t itemColour_ = kNoColour;
};
