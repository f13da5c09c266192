/*
 * Connects a CSuperGridCtrl and a wxDataViewCtrl in both directions. The grid reports its changes
 * through the view hooks, and the window mirrors them with mirroring_ set. User actions in the
 * control become grid calls, with fromView_ set while the grid acts on a change the control is
 * already making. The two flags stop a change from echoing back to where it started. The rows come
 * from a SuperGridDataModel whose items are the grid's node pointers.
 */
#include "CSuperGridWindow.h"

#include "SuperGridDataModel.h"

#include <wx/menu.h>

namespace {
// Sets a flag for the lifetime of the object.
class FlagScope {
public:
    // The previous value is saved and restored, so a nested scope leaves an outer flag set.
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};
} // namespace

CSuperGridWindow::CSuperGridWindow(wxWindow* parent, CSuperGridCtrl& grid, const wxImageList* images,
                                   wxWindowID id)
    : wxDataViewCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                     wxDV_MULTIPLE | (grid.HasGridLines() ? wxDV_HORIZ_RULES | wxDV_VERT_RULES : 0)),
      grid_(grid), model_(new SuperGridDataModel(grid, images))
{
    AssociateModel(model_);
    // AssociateModel takes the control's own reference; dropping the creator's leaves the control
    // holding the model, and model_ stays usable for as long as the control lives.
    model_->DecRef();
    const auto& columns = grid.GetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const wxString header = wxString::FromUTF8(columns[i].header);
        const auto index = static_cast<unsigned int>(i);
        // Column 0 shows text with an icon and carries the expander; every column takes the grid's
        // width for it.
        wxDataViewColumn* column = i == 0
            ? AppendIconTextColumn(header, index, wxDATAVIEW_CELL_INERT, columns[i].width, wxALIGN_LEFT,
                                   wxDATAVIEW_COL_RESIZABLE)
            : AppendTextColumn(header, index, wxDATAVIEW_CELL_INERT, columns[i].width, wxALIGN_LEFT,
                               wxDATAVIEW_COL_RESIZABLE);
        column->GetRenderer()->EnableEllipsize(wxELLIPSIZE_END);
        if (i == 0)
            SetExpanderColumn(column);
    }
    // The default chooser; SetMenuChooser can replace it.
    chooseFromMenu_ = [this](wxMenu& menu) { return GetPopupMenuSelectionFromUser(menu); };

    Bind(wxEVT_DATAVIEW_ITEM_EXPANDING, &CSuperGridWindow::OnExpandingOrCollapsing, this);
    Bind(wxEVT_DATAVIEW_ITEM_COLLAPSING, &CSuperGridWindow::OnExpandingOrCollapsing, this);
    Bind(wxEVT_DATAVIEW_ITEM_EXPANDED, &CSuperGridWindow::OnExpandedOrCollapsed, this);
    Bind(wxEVT_DATAVIEW_ITEM_COLLAPSED, &CSuperGridWindow::OnExpandedOrCollapsed, this);
    Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &CSuperGridWindow::OnSelectionChanged, this);
    Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CSuperGridWindow::OnActivated, this);
    Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, &CSuperGridWindow::OnContextMenu, this);
    Bind(wxEVT_CHAR_HOOK, &CSuperGridWindow::OnCharHook, this);
    // Bound on the main window, which receives the clicks on the rows.
    GetMainWindow()->Bind(wxEVT_LEFT_DOWN, &CSuperGridWindow::OnLeftDown, this);

    // The window registers with the grid only after the columns and model exist; Reset then shows
    // the grid's current state.
    grid_.SetView(this);
    Reset();
}

CSuperGridWindow::~CSuperGridWindow()
{
    // Unregisters, so the grid stops reporting to a destroyed window.
    grid_.SetView(nullptr);
}

wxDataViewItem CSuperGridWindow::RowItem(int row) const
{
    return SuperGridDataModel::Item(grid_.GetRowNode(row));
}

void CSuperGridWindow::Reset()
{
    // With mirroring_ set, the expansions below do not call back into the grid's toggle.
    FlagScope mirror(mirroring_);
    model_->Cleared();
    // Cleared drops the control's expansion state, so every node the grid holds open is expanded
    // again, row by row.
    for (int row = 0; row < grid_.GetItemCount(); ++row) {
        CSuperGridCtrl::CTreeItem* node = grid_.GetRowNode(row);
        if (!node->children.empty() && !node->collapsed)
            Expand(SuperGridDataModel::Item(node));
    }
    SelectionChanged();
}

void CSuperGridWindow::NodeAdded(CSuperGridCtrl::CTreeItem* parent, CSuperGridCtrl::CTreeItem* node)
{
    // The view keeps leaves apart from containers: a leaf that gains its first child is not known
    // as a parent, so the view is built anew. Roots are containers from the start.
    if (parent && parent->parent && parent->children.size() == 1) {
        Reset();
        return;
    }
    // A null parent gives the invisible root item, so root nodes are added at the top level.
    model_->ItemAdded(SuperGridDataModel::Item(parent), SuperGridDataModel::Item(node));
}

void CSuperGridWindow::NodeRemoved(CSuperGridCtrl::CTreeItem* parent, CSuperGridCtrl::CTreeItem* node)
{
    model_->ItemDeleted(SuperGridDataModel::Item(parent), SuperGridDataModel::Item(node));
}

void CSuperGridWindow::NodeExpanded(CSuperGridCtrl::CTreeItem* node)
{
    // Skipped when the control itself is expanding the node; the control finishes that change on
    // its own.
    if (fromView_)
        return;
    FlagScope mirror(mirroring_);
    Expand(SuperGridDataModel::Item(node));
    // Redraws the row, whose icon may depend on the expansion.
    model_->ItemChanged(SuperGridDataModel::Item(node));
}

void CSuperGridWindow::NodeCollapsed(CSuperGridCtrl::CTreeItem* node)
{
    if (fromView_)
        return;
    FlagScope mirror(mirroring_);
    Collapse(SuperGridDataModel::Item(node));
    model_->ItemChanged(SuperGridDataModel::Item(node));
}

void CSuperGridWindow::SelectionChanged()
{
    // Member rows keep their selection in the grid but do not look selected.
    wxDataViewItemArray items;
    for (int row : grid_.GetSelectedRows()) {
        if (!grid_.LooksUnselected(row))
            items.push_back(RowItem(row));
    }
    FlagScope mirror(mirroring_);
    // With mirroring_ set, OnSelectionChanged ignores this change instead of writing it back to
    // the grid.
    SetSelections(items);
}

void CSuperGridWindow::ScrollColumnIntoView(int column)
{
    // Columns outside the control, and an empty grid, are ignored.
    if (column < 0 || column >= static_cast<int>(GetColumnCount()) || grid_.GetItemCount() == 0)
        return;
    // A negative first selected row becomes row 0.
    const int row = std::max(grid_.GetFirstSelectedRow(), 0);
    EnsureVisible(RowItem(row), GetColumn(static_cast<unsigned int>(column)));
}

void CSuperGridWindow::MakeRowVisible(int row)
{
    if (grid_.GetRowNode(row))
        EnsureVisible(RowItem(row));
}

void CSuperGridWindow::ShowContextMenu(const std::vector<std::pair<int, std::string>>& entries)
{
    wxMenu menu;
    for (const auto& [command, text] : entries)
        menu.Append(command, wxString::FromUTF8(text));
    // The chooser gives wxID_NONE when the menu is dismissed without a choice.
    const int chosen = chooseFromMenu_(menu);
    if (chosen != wxID_NONE)
        grid_.OnCommand(chosen);
}

void CSuperGridWindow::OnExpandingOrCollapsing(wxDataViewEvent& event)
{
    // Only a change the grid has not made yet goes through its hooks.
    CSuperGridCtrl::CTreeItem* node = SuperGridDataModel::Node(event.GetItem());
    const bool expanding = event.GetEventType() == wxEVT_DATAVIEW_ITEM_EXPANDING;
    // For example, an expanding event for a node whose collapsed is 0 means the grid has already
    // expanded it, so nothing is done.
    if (mirroring_ || !node || (node->collapsed != 0) != expanding)
        return;
    FlagScope fromView(fromView_);
    int last = 0;
    // A false return vetoes the control's change, so the control and the grid show the same state.
    if (!grid_.ToggleNode(node, grid_.GetItemRow(node), last))
        event.Veto();
}

void CSuperGridWindow::OnExpandedOrCollapsed(wxDataViewEvent& event)
{
    // The icon may follow the expansion.
    if (event.GetItem().IsOk())
        model_->ItemChanged(event.GetItem());
}

void CSuperGridWindow::OnSelectionChanged(wxDataViewEvent&)
{
    if (mirroring_)
        return;
    wxDataViewItemArray items;
    GetSelections(items);
    std::vector<int> rows;
    for (const wxDataViewItem& item : items) {
        // Items whose node has no row are dropped, and the rows are sorted ascending before the
        // grid takes them.
        const int row = grid_.GetItemRow(SuperGridDataModel::Node(item));
        if (row >= 0)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    grid_.SetSelectedRows(rows);
}

void CSuperGridWindow::OnActivated(wxDataViewEvent&)
{
    // Activation covers a double-click or Enter on a row.
    grid_.OnDoubleClick();
}

void CSuperGridWindow::OnContextMenu(wxDataViewEvent& event)
{
    grid_.OnGridRButtonDown(grid_.GetItemRow(SuperGridDataModel::Node(event.GetItem())));
}

bool CSuperGridWindow::HandleKey(int keyCode)
{
    using Key = CSuperGridCtrl::Key;
    // Only these keys belong to the grid; any other returns false, so the key reaches the control.
    switch (keyCode) {
    case WXK_LEFT: return grid_.OnKey(Key::Left);
    case WXK_RIGHT: return grid_.OnKey(Key::Right);
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return grid_.OnKey(Key::Delete);
    case WXK_NUMPAD_MULTIPLY: return grid_.OnKey(Key::ExpandAll);
    case WXK_NUMPAD_ADD: return grid_.OnKey(Key::Expand);
    case WXK_NUMPAD_SUBTRACT: return grid_.OnKey(Key::Collapse);
    default: return false;
    }
}

void CSuperGridWindow::OnCharHook(wxKeyEvent& event)
{
    // A key pressed with any modifier is passed on untouched, as is a key the grid did not use.
    if (event.GetModifiers() != wxMOD_NONE || !HandleKey(event.GetKeyCode()))
        event.Skip();
}

void CSuperGridWindow::OnLeftDown(wxMouseEvent& event)
{
    wxDataViewItem item;
    wxDataViewColumn* column = nullptr;
    HitTest(event.GetPosition(), item, column);
    // A click on no row gives an empty item; position is the hit column's display position, or 0
    // when no column was hit.
    const int row = grid_.GetItemRow(SuperGridDataModel::Node(item));
    const int position = column ? GetColumnPosition(column) : 0;
    // A refused click, or one on no row, leaves the selection as it is.
    if (grid_.OnLeftClick(row, position))
        event.Skip();
}
