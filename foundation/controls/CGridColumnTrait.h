#pragma once
// What a column of the grid list does with its cells: shown or hidden, sorted, edited, resized.
#include <string>

// The kind of in-place editor a column opens; the list's window makes the editor itself.
enum class GridEditorKind { None, Text, Combo };

class CGridColumnTrait {
public:
    struct ColumnState {
        bool shown = true;
        int savedWidth = 0;
        int savedPosition = -1;
        bool alwaysHidden = false;
        bool sortable = true;
        bool editable = true;
        bool resizable = true;
    };

    virtual ~CGridColumnTrait() = default;

    virtual GridEditorKind EditorKind() const { return GridEditorKind::None; }
    // Called when an editor of this column has closed, committed or not.
    virtual void EditEnded() {}
    // Negative, 0 or positive like strcmp, in the order asked for.
    virtual int CompareTexts(const std::string& left, const std::string& right, bool ascending) const;

    ColumnState& GetColumnState() { return state_; }
    const ColumnState& GetColumnState() const { return state_; }

private:
    ColumnState state_;
};
