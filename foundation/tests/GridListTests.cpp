// The grid list's model and traits without a window.
#include "CGridColumnTraitCombo.h"
#include "CGridColumnTraitEdit.h"
#include "CGridColumnTraitText.h"
#include "CGridEditEnd.h"
#include "CGridListModel.h"
#include "CGridRowTraitXP.h"
#include "GridRowMenu.h"
#include "ControlTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Reads CellText row by row, so the result reflects the model's current row order after sorting,
// inserting or deleting.
std::vector<std::string> Column(const CGridListModel& list, int column)
{
    std::vector<std::string> texts;
    for (int r = 0; r < list.RowCount(); ++r)
        texts.push_back(list.CellText(r, column));
    return texts;
}

// Four columns (name, value, kind, note) with a clock the test moves.
class GridList : public testing::Test {
protected:
    // The clock lambda captures this, so keyboard-search timeouts follow the fixture's now. Column
    // 1 compares numerically, and column 3 is added without a trait object.
    void SetUp() override
    {
        list.SetClock([this] { return now; });
        list.AddColumn(0, "Name", CGridListModel::FormatLeft, 100, std::make_unique<CGridColumnTraitEdit>());
        auto value = std::make_unique<CGridColumnTraitText>();
        value->SetSortFormatNumber(true);
        list.AddColumn(1, "Value", CGridListModel::FormatRight, 60, std::move(value));
        list.AddColumn(2, "Kind", CGridListModel::FormatLeft, 80, std::make_unique<CGridColumnTraitCombo>());
        list.AddColumn(3, "Note", CGridListModel::FormatLeft, 120);
    }
    // Each row is appended at index -1, the end, with the full column count. A row shorter than
    // four texts leaves its remaining cells empty, which the single-text rows in the column-zero
    // search test rely on.
    void Fill(const std::vector<std::vector<std::string>>& rows)
    {
        for (const auto& row : rows) {
            std::vector<std::optional<std::string>> texts(row.begin(), row.end());
            InsertListRow(list, -1, list.ColumnCount(), texts);
        }
    }
    CGridListModel list;
    // The clock starts at 100 and only moves when a test advances it, so the search tests control
    // every gap between keystrokes exactly.
    double now = 100;
};

} // namespace

TEST(GridTraits, CompareTextsTextAndNumericBothDirections)
{
    CGridColumnTraitText text;
    CGridColumnTraitText numeric;
    numeric.SetSortFormatNumber(true);
    // Only the sign of CompareTexts is checked, and descending flips it. The numeric trait
    // compares leading numbers: "12abc" equals "12", while "" sorts before "1" but ties with "x".
    // The text trait puts "B" before "a", so case is ignored.
    struct Case {
        const CGridColumnTraitText& trait;
        const char* left;
        const char* right;
        bool ascending;
        int sign;
    } cases[] = {
        {numeric, "9", "10", true, -1},  {numeric, "9", "10", false, 1},
        {text, "10", "9", true, -1},     {text, "10", "9", false, 1},
        {numeric, "", "x", true, 0},     {numeric, "", "1", true, -1},
        {numeric, "-5", "3", true, -1},  {numeric, "12abc", "12", true, 0},
        {text, "abc", "abc", false, 0},  {text, "B", "a", true, -1},
    };
    for (const Case& c : cases) {
        const int result = c.trait.CompareTexts(c.left, c.right, c.ascending);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.left << " vs " << c.right << " asc " << c.ascending;
    }
    // The base trait reports a and b as equal, giving no order at all.
    CGridColumnTrait plain;
    EXPECT_EQ(plain.CompareTexts("a", "b", true), 0);
}

TEST(GridTraits, RowColoursAlternateOnOddRows)
{
    CGridRowTraitXP trait;
    // With no colours set, the trait returns kGridNoColor. After SetRowColor alone, odd rows still
    // use the base background; only SetAltRowColor gives odd rows the alternate background and
    // text colours.
    EXPECT_EQ(trait.RowBackColor(0), kGridNoColor);
    trait.SetRowColor(GridRgb(0, 0, 0), GridRgb(255, 255, 255));
    EXPECT_EQ(trait.RowBackColor(1), GridRgb(255, 255, 255));   // no alternate colour yet
    trait.SetAltRowColor(GridRgb(0, 0, 128), GridRgb(230, 240, 255));
    for (int row : {0, 2, 4})
        EXPECT_EQ(trait.RowBackColor(row), GridRgb(255, 255, 255)) << row;
    for (int row : {1, 3})
        EXPECT_EQ(trait.RowBackColor(row), GridRgb(230, 240, 255)) << row;
    EXPECT_EQ(trait.RowTextColor(1), GridRgb(0, 0, 128));
    EXPECT_EQ(trait.RowTextColor(2), GridRgb(0, 0, 0));
}

TEST(GridTraits, ComboChoicesAndDropDown)
{
    CGridColumnTraitCombo combo;
    // The defaults are seven visible items and a maximum width of 200.
    EXPECT_EQ(combo.GetMaxVisibleItems(), 7);
    EXPECT_EQ(combo.GetMaxWidth(), 200);
    combo.AddItem(30, "Input");
    combo.AddItem(10, "Output");
    combo.AddItem(20, "in-out");
    ASSERT_EQ(combo.Items().size(), 3u);
    EXPECT_EQ(combo.Items()[1].data, 10);   // insertion order, not data order
    EXPECT_EQ(combo.FindItem("Output"), 1);
    EXPECT_EQ(combo.FindItem("IN"), 0);      // first prefix match, case ignored
    EXPECT_EQ(combo.FindItem("in-"), 2);
    EXPECT_EQ(combo.FindItem("Inputs"), -1);
    EXPECT_EQ(combo.FindItem(""), -1);
    // VisibleRows is the item count capped at GetMaxVisibleItems: three items give 3, nine give 7.
    EXPECT_EQ(combo.VisibleRows(), 3);
    // The drop-down width is the wanted width capped at GetMaxWidth plus the last argument. The
    // middle argument is added once a scroll bar is needed: 150+8=158, then 200+8=208, and with
    // nine items 200+8+15=223.
    EXPECT_EQ(combo.DropDownWidth(150, 15, 8), 158);
    EXPECT_EQ(combo.DropDownWidth(500, 15, 8), 208);
    for (int i = 0; i < 6; ++i)
        combo.AddItem(i, "more");
    EXPECT_EQ(combo.VisibleRows(), 7);
    EXPECT_EQ(combo.DropDownWidth(500, 15, 8), 223);   // with a scroll bar
}

TEST(GridTraits, EditEndsOnceByKeyFocusOrClose)
{
    using Key = CGridEditEnd::Key;
    using Outcome = CGridEditEnd::Outcome;
    // first is the event expected to end the edit, and expected is its outcome. Escape is the only
    // event that cancels.
    struct Case {
        const char* name;
        std::function<Outcome(CGridEditEnd&)> first;
        Outcome expected;
    } cases[] = {
        {"enter", [](CGridEditEnd& e) { return e.OnKey(Key::Enter); }, Outcome::Commit},
        {"tab", [](CGridEditEnd& e) { return e.OnKey(Key::Tab); }, Outcome::Commit},
        {"escape", [](CGridEditEnd& e) { return e.OnKey(Key::Escape); }, Outcome::Cancel},
        {"focus elsewhere", [](CGridEditEnd& e) { return e.OnFocusLost(false); }, Outcome::Commit},
        {"wheel", [](CGridEditEnd& e) { return e.OnMouseWheel(); }, Outcome::Commit},
        {"closed", [](CGridEditEnd& e) { return e.OnClose(); }, Outcome::Commit},
    };
    for (const Case& c : cases) {
        CGridEditEnd end;
        // An unrelated key, or focus moving to the combo's own list (true), ends nothing, so the
        // edit stays open through both.
        EXPECT_EQ(end.OnKey(Key::Other), Outcome::None) << c.name;
        EXPECT_EQ(end.OnFocusLost(true), Outcome::None) << c.name;   // to the combo's own list
        EXPECT_EQ(c.first(end), c.expected) << c.name;
        // After the first ending event the edit counts as completed. Every later event returns
        // None, so a single edit is never committed or cancelled twice.
        EXPECT_TRUE(end.IsCompleted());
        // Whatever follows (focus loss after Escape, Enter after focus loss) ends nothing.
        EXPECT_EQ(end.OnFocusLost(false), Outcome::None) << c.name;
        EXPECT_EQ(end.OnKey(Key::Enter), Outcome::None) << c.name;
        EXPECT_EQ(end.OnClose(), Outcome::None) << c.name;
    }
}

TEST(GridTraits, RowMenuByListKindAndOwnerType)
{
    // A menu of 0 means no menu. Kind 3 gets 340 with or without an owner. Kind 0 needs an owner:
    // type 0 gives 340, types 1, 2, 3 and 6 give 341, and other types give none. Kinds 1 and 2
    // give none.
    struct Case {
        int kind;
        int ownerType;   // -1 = no owner record
        int menu;
    } cases[] = {
        {3, -1, 340}, {3, 7, 340}, {0, 0, 340}, {0, 1, 341}, {0, 2, 341}, {0, 3, 341},
        {0, 6, 341},  {0, 7, 0},   {0, 4, 0},   {0, -1, 0},  {1, 0, 0},   {2, -1, 0},
    };
    for (const Case& c : cases) {
        GridOwnerRecord owner{c.ownerType};
        const GridRowMenu choice = ChooseGridRowMenu(c.kind, c.ownerType < 0 ? nullptr : &owner);
        EXPECT_EQ(choice.menu, c.menu) << "kind " << c.kind << " owner " << c.ownerType;
    }
    GridOwnerRecord owner{2};
    std::vector<int> ids;
    for (const GridMenuItem& item : GridRowMenuItems(ChooseGridRowMenu(0, &owner)))
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<int>{32810, 32878, 32811, 0, 32800}));
    // The kind-3 menu holds a single Delete item.
    const auto deleteOnly = GridRowMenuItems(ChooseGridRowMenu(3, nullptr));
    ASSERT_EQ(deleteOnly.size(), 1u);
    EXPECT_STREQ(deleteOnly[0].text, "Delete");
}

TEST(GridTraits, PromptOfHelpStringAndToolTipCut)
{
    // The prompt is the text before the first line feed. It is empty when there is no line feed or
    // nothing precedes it.
    EXPECT_EQ(PromptOfHelpString("Save the tags\nSave"), "Save the tags");
    EXPECT_EQ(PromptOfHelpString("No line feed"), "");
    EXPECT_EQ(PromptOfHelpString(""), "");
    EXPECT_EQ(PromptOfHelpString("\nTip only"), "");
    EXPECT_EQ(PromptOfHelpString("One\nTwo\nThree"), "One");

    EXPECT_TRUE(StartsWithIgnoringCase("\xC3\x84pfel", "\xC3\xA4P"));   // Äpfel, äP
    EXPECT_FALSE(StartsWithIgnoringCase("\xC3\x84pfel", "ap"));
    EXPECT_TRUE(StartsWithIgnoringCase("a\xFF", "A\xFF"));               // a stray byte compares as itself
    EXPECT_FALSE(StartsWithIgnoringCase("ab", "abc"));

    // At most 80 characters are kept, counted as UTF-8 characters rather than bytes. So 100
    // two-byte characters are cut to 80 characters, 160 bytes, and the cut falls between
    // sequences.
    EXPECT_EQ(CutToolTipText(std::string(100, 'x')), std::string(80, 'x'));
    EXPECT_EQ(CutToolTipText(std::string(80, 'x')), std::string(80, 'x'));
    std::string umlauts;
    for (int i = 0; i < 100; ++i)
        umlauts += "\xC3\xA4";   // ä, two bytes each
    const std::string cut = CutToolTipText(umlauts);
    EXPECT_EQ(cut.size(), 160u);
    EXPECT_EQ(cut, umlauts.substr(0, 160));
}

TEST_F(GridList, FocusCellMovesOverShownColumnsInDisplayOrder)
{
    // With no rows, MoveFocusColumn fails and the focus column stays -1, the whole row.
    EXPECT_FALSE(list.MoveFocusColumn(true));   // no rows: whole-row focus
    EXPECT_EQ(list.FocusColumn(), -1);
    Fill({{"a", "1", "x", "n"}});
    list.SetFocusCell(0, -1);
    EXPECT_FALSE(list.MoveFocusColumn(false));   // left of whole-row focus: nothing
    ASSERT_TRUE(list.SetColumnShown(1, false));
    ASSERT_TRUE(list.MoveColumn(3, 2));           // display: [1 hidden] 0 3 2
    EXPECT_EQ(list.DisplayOrder(), (std::vector<int>{1, 0, 3, 2}));
    std::vector<int> seen;
    // Moving right visits the shown columns in display order, skips hidden column 1, and returns
    // false once the rightmost shown column is reached.
    while (list.MoveFocusColumn(true))
        seen.push_back(list.FocusColumn());
    EXPECT_EQ(seen, (std::vector<int>{0, 3, 2}));
    EXPECT_EQ(list.FocusColumn(), 2);   // stays at the right end
    seen.clear();
    while (list.MoveFocusColumn(false))
        seen.push_back(list.FocusColumn());
    EXPECT_EQ(seen, (std::vector<int>{3, 0, -1}));   // left of the first shown column: the row
}

TEST_F(GridList, HideAndShowColumnRestoresWidthAndPosition)
{
    EXPECT_EQ(list.FirstShownColumn(), 0);
    ASSERT_TRUE(list.SetColumnShown(2, false));
    EXPECT_FALSE(list.IsColumnShown(2));
    // A hidden column gets width 0 and moves to display position 0, while the others keep their
    // order.
    EXPECT_EQ(list.ColumnWidth(2), 0);
    EXPECT_EQ(list.DisplayPosition(2), 0);
    EXPECT_EQ(list.DisplayOrder(), (std::vector<int>{2, 0, 1, 3}));
    EXPECT_FALSE(list.SetColumnWidth(2, 50));   // a hidden column keeps width 0
    EXPECT_EQ(list.FirstShownColumn(), 0);
    ASSERT_TRUE(list.SetColumnShown(0, false));
    // Hiding column 0 as well places it in front of column 2, and FirstShownColumn skips to column
    // 1.
    EXPECT_EQ(list.FirstShownColumn(), 1);
    EXPECT_EQ(list.DisplayOrder(), (std::vector<int>{0, 2, 1, 3}));
    // Showing a column restores its saved width and its earlier display position, so the order
    // unwinds back to 0, 1, 2, 3.
    ASSERT_TRUE(list.SetColumnShown(0, true));
    EXPECT_EQ(list.ColumnWidth(0), 100);
    EXPECT_EQ(list.DisplayOrder(), (std::vector<int>{2, 0, 1, 3}));
    ASSERT_TRUE(list.SetColumnShown(2, true));
    EXPECT_EQ(list.ColumnWidth(2), 80);
    EXPECT_EQ(list.DisplayOrder(), (std::vector<int>{0, 1, 2, 3}));

    // A column that is not resizable keeps its width through hide and show.
    list.ColumnTraitAt(3)->GetColumnState().resizable = false;
    EXPECT_FALSE(list.SetColumnWidth(3, 10));
    ASSERT_TRUE(list.SetColumnShown(3, false));
    EXPECT_EQ(list.ColumnWidth(3), 120);
    // Even a non-resizable column moves to position 0 while hidden and returns to position 3 when
    // shown.
    EXPECT_EQ(list.DisplayPosition(3), 0);
    ASSERT_TRUE(list.SetColumnShown(3, true));
    EXPECT_EQ(list.ColumnWidth(3), 120);
    EXPECT_EQ(list.DisplayPosition(3), 3);

    // An always-hidden placeholder is never shown and stays in front of a dragged column.
    const int placeholder = list.InsertLabelPlaceholder();
    // The placeholder takes index 0, so the former columns become 1 to 4. Showing it is refused,
    // and a column moved to 0 lands at position 1, behind it.
    EXPECT_EQ(placeholder, 0);
    EXPECT_EQ(list.ColumnWidth(0), 0);
    EXPECT_FALSE(list.SetColumnShown(0, true));
    EXPECT_EQ(list.FirstShownColumn(), 1);
    ASSERT_TRUE(list.MoveColumn(4, 0));
    EXPECT_EQ(list.DisplayOrder(), (std::vector<int>{0, 4, 1, 2, 3}));
}

TEST_F(GridList, SortByHeaderClicksKeepsFocusAndSelection)
{
    Fill({{"b", "10", "", ""}, {"c", "9", "", ""}, {"a", "100", "", ""}});
    // Clicking row 1, column 0 focuses and selects "c". After the numeric sort, the focus and
    // selection follow that row to its new index.
    list.ClickCell(1, 0, false, false);   // "c"
    EXPECT_TRUE(list.OnHeaderClick(1));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"9", "10", "100"}));
    EXPECT_EQ(list.CellText(list.FocusRow(), 0), "c");
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{list.FocusRow()});
    // A second click on the same header flips the direction; clicking another header sorts that
    // column ascending.
    EXPECT_TRUE(list.OnHeaderClick(1));
    EXPECT_FALSE(list.SortAscending());
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"100", "10", "9"}));
    EXPECT_TRUE(list.OnHeaderClick(0));
    EXPECT_TRUE(list.SortAscending());
    EXPECT_EQ(list.SortColumn(), 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"a", "b", "c"}));
    // Clicking a non-sortable header is refused and the previous sort column stays.
    list.ColumnTraitAt(3)->GetColumnState().sortable = false;
    EXPECT_FALSE(list.OnHeaderClick(3));
    EXPECT_EQ(list.SortColumn(), 0);
}

TEST_F(GridList, EditSetsModifiedOnlyWhenTheTextChanged)
{
    Fill({{"alpha", "1", "Input", ""}});
    // The plain text trait of column 1 has no editor, while the edit and combo columns do. The
    // column state's editable flag overrides the trait.
    EXPECT_TRUE(list.IsCellEditable(0, 0));
    EXPECT_FALSE(list.IsCellEditable(0, 1));   // plain text: no editor
    EXPECT_TRUE(list.IsCellEditable(0, 2));
    list.ColumnTraitAt(0)->GetColumnState().editable = false;
    EXPECT_FALSE(list.IsCellEditable(0, 0));
    list.ColumnTraitAt(0)->GetColumnState().editable = true;

    // Cancelling with nullopt returns false. An unchanged text returns true without setting
    // modified. A validator returning false refuses the edit and keeps the old text. Only an
    // accepted, changed text both stores it and sets modified.
    EXPECT_FALSE(list.EndLabelEdit(0, 0, std::nullopt));   // cancelled
    EXPECT_FALSE(list.modified);
    EXPECT_TRUE(list.EndLabelEdit(0, 0, std::string("alpha")));   // unchanged
    EXPECT_FALSE(list.modified);
    EXPECT_FALSE(list.EndLabelEdit(0, 0, std::string("beta"), [] { return false; }));   // refused
    EXPECT_EQ(list.CellText(0, 0), "alpha");
    EXPECT_FALSE(list.modified);
    EXPECT_TRUE(list.EndLabelEdit(0, 0, std::string("beta")));
    EXPECT_EQ(list.CellText(0, 0), "beta");
    EXPECT_TRUE(list.modified);
}

TEST_F(GridList, SecondClickOnTheFocusedCellStartsEditing)
{
    Fill({{"a", "1", "", ""}, {"b", "2", "", ""}});
    // A first click on a cell only focuses it; clicking the already focused cell again returns
    // true to start editing.
    EXPECT_FALSE(list.ClickCell(0, 2, false, false));
    EXPECT_EQ(list.FocusRow(), 0);
    EXPECT_EQ(list.FocusColumn(), 2);
    EXPECT_FALSE(list.ClickCell(0, 3, false, false));   // another cell: focus moves only
    EXPECT_TRUE(list.ClickCell(0, 3, false, false));
    EXPECT_FALSE(list.ClickCell(0, 3, true, false));    // Ctrl never edits
    // A plain click on another row selects that row alone.
    EXPECT_FALSE(list.ClickCell(1, 3, false, false));
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});
    list.ClickCell(0, 3, false, true);   // Shift: range from the mark
    EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 1}));
    // A plain click on a selected row keeps the selection until the button goes up.
    list.ClickCell(1, 0, false, false);
    EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 1}));
    // Releasing the button on row 1 narrows the selection to the clicked row.
    list.ReleaseClick(1);
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});
}

TEST_F(GridList, KeyboardSearchStepsAppendsWrapsAndStartsAgain)
{
    Fill({{"", "", "", "apple"},
          {"", "", "", "banana"},
          {"", "", "", "Abacus"},
          {"", "", "", "cherry"},
          {"", "", "", "avocado"}});
    // The search runs in the focus column and ignores case, as Abacus shows. Repeating one
    // character within the timeout steps to the next match instead of appending: 0, then 2, then
    // 4, then wrapping to 0.
    list.SetFocusCell(0, 3);
    // "a", "a": the next row beginning with "a" each time.
    EXPECT_EQ(list.OnChar("a", false), 2);
    now += 0.5;
    EXPECT_EQ(list.OnChar("a", false), 4);
    EXPECT_EQ(list.SearchText(), "a");
    now += 0.5;
    EXPECT_EQ(list.OnChar("a", false), 0);   // wraps
    // "a", "b" from row 3: "ab..." found by wrapping to the top.
    now += 3;
    list.SetFocusCell(3, 3);
    EXPECT_EQ(list.OnChar("a", false), 4);
    now += 1.9;
    EXPECT_EQ(list.OnChar("b", false), 2);
    EXPECT_EQ(list.SearchText(), "ab");
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(list.FocusRow(), 2);
    // After 2 seconds the text starts again.
    now += 2.0;
    // A gap of exactly 2.0 seconds restarts the text, while 1.9 seconds appended; so the text is
    // kept only below two seconds.
    EXPECT_EQ(list.OnChar("c", false), 3);
    EXPECT_EQ(list.SearchText(), "c");
    // Ctrl clears it; a text nothing begins with finds nothing and keeps the focus.
    list.OnChar("x", true);
    EXPECT_EQ(list.SearchText(), "");
    now += 0.1;
    // After the clear, "z" is searched alone; it finds nothing and leaves the focus on row 3.
    EXPECT_EQ(list.OnChar("z", false), -1);
    EXPECT_EQ(list.FocusRow(), 3);
}

TEST_F(GridList, KeyboardSearchInColumnZeroWithRowFocus)
{
    Fill({{"Bus 1"}, {"bay 2"}, {"Breaker"}, {"line"}});
    // No focused row: the search starts at the top.
    EXPECT_EQ(list.OnChar("b", false), 0);
    EXPECT_EQ(list.OnChar("b", false), 1);
    now += 0.2;
    EXPECT_EQ(list.OnChar("r", false), 2);
    // The arguments are the column, then the start row. Starting at row 3, the search wraps to
    // find row 0.
    EXPECT_EQ(list.FindRowByPrefix(0, 3, "BUS"), 0);
    EXPECT_EQ(list.FindRowByPrefix(0, 0, "bus 1 and more"), -1);   // a shorter cell never matches
    // The start row itself is searched, so from row 1 "b" matches row 1.
    EXPECT_EQ(list.OnFindItemNotify(1, "b"), 1);
}

TEST_F(GridList, CopySelectedRowsOrTheFocusedCell)
{
    Fill({{"a", "1", "x", "n1"}, {"b", "2", "y", "n2"}, {"c", "3", "z", "n3"}, {"d", "4", "w", "n4"}});
    std::string text;
    // With nothing selected and no focus, there is nothing to copy.
    EXPECT_FALSE(list.SelectionTextForCopy(text));
    // A column of -1 selects whole rows, and Ctrl adds rows. The copy is a header line followed by
    // the selected rows, tab-separated, joined by newlines, with no trailing newline.
    list.ClickCell(0, -1, false, false);
    list.ClickCell(1, -1, true, false);
    list.ClickCell(3, -1, true, false);
    ASSERT_TRUE(list.SelectionTextForCopy(text));
    EXPECT_EQ(text, "Name\tValue\tKind\tNote\na\t1\tx\tn1\nb\t2\ty\tn2\nd\t4\tw\tn4");
    // Hidden columns are left out, the display order is kept.
    list.SetColumnShown(2, false);
    list.MoveColumn(3, 1);
    // Row -1 yields the header line.
    EXPECT_EQ(list.RowTextForCopy(-1), "Note\tName\tValue");
    EXPECT_EQ(list.RowTextForCopy(1), "n2\tb\t2");
    // One row with a focus column: the cell alone.
    list.ClickCell(2, 1, false, false);
    ASSERT_TRUE(list.SelectionTextForCopy(text));
    EXPECT_EQ(text, "3");
}

TEST_F(GridList, ToolTipsInsertRowsAndDeleteSelection)
{
    // InsertListRow takes the index, the column count and the texts. Here nullopt and the missing
    // fourth text leave empty cells, and the new row's index is returned. Tooltips come back cut
    // to 80 characters, and an empty cell or an out-of-range row or column gives false.
    const int row = InsertListRow(list, -1, 4, {std::string(100, 't'), std::nullopt, std::string("k")});
    EXPECT_EQ(row, 0);
    std::string tip;
    ASSERT_TRUE(list.CellToolTipText(0, 0, tip));
    EXPECT_EQ(tip, std::string(80, 't'));
    EXPECT_FALSE(list.CellToolTipText(0, 1, tip));   // empty cell
    EXPECT_FALSE(list.CellToolTipText(-1, 0, tip));
    EXPECT_FALSE(list.CellToolTipText(0, -1, tip));
    EXPECT_EQ(list.CellText(0, 2), "k");

    // A count of 2 stores only the first two texts. Index 99 lies past the end, so the row is
    // appended as row 2.
    EXPECT_EQ(InsertListRow(list, 0, 2, {std::string("first"), std::string("1"), std::string("ignored")}), 0);
    EXPECT_EQ(list.CellText(0, 2), "");   // beyond the column count
    EXPECT_EQ(InsertListRow(list, 99, 4, {std::string("last")}), 2);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"first", std::string(100, 't'), "last"}));

    // Deleting selected rows 0 and 2 leaves only the middle row and clears the focus.
    list.ClickCell(0, -1, false, false);
    list.ClickCell(2, -1, true, false);
    list.DeleteSelectedRows();
    EXPECT_EQ(Column(list, 0), std::vector<std::string>{std::string(100, 't')});
    EXPECT_EQ(list.FocusRow(), -1);
}

TEST_F(GridList, SuppliedTextsAreShownCopiedAndNeverOverwritten)
{
    Fill({{"stored", "1", "", ""}});
    // When the supplier returns true, its text replaces the stored one for display and copying;
    // returning false falls back to the stored text.
    list.SetCellTextSupplier([](int, int column, std::string& text) {
        if (column != 3)
            return false;
        text = "supplied";
        return true;
    });
    EXPECT_EQ(list.CellText(0, 3), "supplied");
    EXPECT_EQ(list.RowTextForCopy(0), "stored\t1\t\tsupplied");
    // Editing a supplied cell reports success, yet the stored text is neither shown nor counted as
    // a modification.
    EXPECT_TRUE(list.EndLabelEdit(0, 3, std::string("typed")));
    EXPECT_EQ(list.CellText(0, 3), "supplied");
    EXPECT_FALSE(list.modified);
}
