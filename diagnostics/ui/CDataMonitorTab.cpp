/*
 * Hosts the Data Monitor page and hands each user action to a CDataMonitorModel, for which it acts
 * as the view through IDataMonitorView. Every action and every poll tick follows the same order:
 * stop the one-shot timer, let the model act, then Sync. Sync rebuilds the tree only when the
 * model's tree generation changed, then either rearms the timer for the model's next due time or
 * leaves it stopped. Column widths are read from the profile when the page is built and written
 * back, with the page's screen rectangle, when it is destroyed.
 */
#include "CDataMonitorTab.h"

#include "CEditTagView.h"
#include "CTagGridCtrl.h"
#include "CTagViewTreeCtrl.h"
#include "Profile.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {
// A function-local static. The constructor sets it, and the destructor clears it only while it
// still points at that page.
CDataMonitorTab*& CurrentPage()
{
    static CDataMonitorTab* page = nullptr;
    return page;
}

// Wider than any screen: a stored width beyond it is not a width the user made.
constexpr int kWidestColumn = 10000;
} // namespace

CDataMonitorTab* GetDataMonitorTab()
{
    return CurrentPage();
}

// Reads ColumnWidth<n> with -1 meaning absent. A stored 0 is kept, while -1 or 12000 give
// kDefaultWidths[column]; column has to be 0 to 3.
int CDataMonitorTab::StoredColumnWidth(int column)
{
    int width = AppProfile().GetInt("Layout", "ColumnWidth" + std::to_string(column), -1);
    return width >= 0 && width <= kWidestColumn ? width : kDefaultWidths[column];
}

CDataMonitorTab::CDataMonitorTab(wxWindow* parent) : wxPanel(parent, wxID_ANY), timer_(*this)
{
    tree_ = new CTagViewTreeCtrl(this, 1002);
    add_ = new wxButton(this, IdAddTagView, "Add TagView");
    grid_ = new CTagGridCtrl(this, 1015);
    grid_->SetColLabelSize(kHeaderHeight);
    grid_->DisableDragRowSize();
    for (int column = 0; column < 4; ++column)
        grid_->SetColSize(column, StoredColumnWidth(column));
    tree_->SetGrid(grid_);
    // The conversion is written out because IDataMonitorView is a private base, which only the
    // class itself can convert to.
    IDataMonitorView& view = *this;
    model_ = std::make_unique<CDataMonitorModel>(grid_->Model(), view);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(tree_, 1, wxEXPAND);
    left->Add(add_, 0, wxALIGN_RIGHT | wxTOP, FromDIP(4));
    // Wide enough for a name of 25 characters.
    tree_->SetMinSize(wxSize(std::max(ConvertDialogToPixels(wxSize(78, 0)).x, FromDIP(190)), -1));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(left, 0, wxEXPAND | wxALL, FromDIP(8));
    sizer->Add(grid_, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, FromDIP(8));
    SetSizer(sizer);
    // treeGeneration_ starts at -1, so this first Sync always shows the model's tree.
    Sync();

    tree_->SetSelectionHandler([this](int item) {
        timer_.Stop();
        model_->OnSelChanged(item);
        Sync();
    });
    tree_->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, &CDataMonitorTab::OnTreeRightClick, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddTagView(); }, IdAddTagView);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnAddTagView(); }, IdAddTagViewMenu);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditTagView(); }, IdEditTagView);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteTagView(); }, IdDeleteTagView);
    // The page is registered last, once it is fully built.
    CurrentPage() = this;
}

CDataMonitorTab::~CDataMonitorTab()
{
    // Stopping first means no tick reaches the model while the page is being torn down.
    timer_.Stop();
    SaveLayout();
    if (CurrentPage() == this)
        CurrentPage() = nullptr;
}

void CDataMonitorTab::SaveLayout()
{
    Profile& profile = AppProfile();
    wxRect rect = GetScreenRect();
    profile.WriteInt("Layout", "left", rect.GetLeft());
    profile.WriteInt("Layout", "top", rect.GetTop());
    // wxRect's GetRight and GetBottom are inclusive, so one is added: a rect at left 10 and width
    // 100 stores right as 110. A zero column width is not written, which keeps the stored value.
    profile.WriteInt("Layout", "bottom", rect.GetBottom() + 1);
    profile.WriteInt("Layout", "right", rect.GetRight() + 1);
    for (int column = 0; column < 4; ++column)
        if (int width = grid_->GetColSize(column); width != 0)
            profile.WriteInt("Layout", "ColumnWidth" + std::to_string(column), width);
}

void CDataMonitorTab::PollTimer::Notify()
{
    // The timer is one-shot, so polling goes on only because Sync rearms it after each Service.
    page_.model_->Service();
    page_.Sync();
}

void CDataMonitorTab::Sync()
{
    if (treeGeneration_ != model_->TreeGeneration()) {
        tree_->Rebuild(model_->TreeItems());
        treeGeneration_ = model_->TreeGeneration();
    }
    // A negative due time means nothing is due and the timer stays stopped. A due time of 0 is
    // raised to 1 ms so StartOnce gets a positive interval.
    long long due = model_->DueInMs();
    if (due < 0)
        timer_.Stop();
    else
        timer_.StartOnce(static_cast<int>(std::max(due, 1LL)));
}

void CDataMonitorTab::Reset()
{
    timer_.Stop();
    model_->Reset();
    Sync();
}

void CDataMonitorTab::OnAddTagView()
{
    // The timer stops before anything that may show a box or the editor.
    timer_.Stop();
    model_->OnAddTagView();
    Sync();
}

void CDataMonitorTab::OnEditTagView()
{
    timer_.Stop();
    model_->OnEditTagView();
    Sync();
}

void CDataMonitorTab::OnDeleteTagView()
{
    timer_.Stop();
    model_->OnDeleteTagView();
    Sync();
}

IDataMonitorView::Geometry CDataMonitorTab::GridGeometry()
{
    Geometry geometry;
    wxPoint origin = grid_->CalcUnscrolledPosition(wxPoint(0, 0));
    // The unscrolled y of the client's top edge gives the first visible row. YToRow's -1 is
    // clamped to 0, then 1 is added, so a view scrolled to 0-based row 4 reports 5.
    geometry.topRow = std::max(grid_->YToRow(origin.y), 0) + 1;
    geometry.clientHeight = grid_->GetClientSize().GetHeight();
    // On an empty grid, the default row size stands in for row 0's height.
    geometry.rowHeight = grid_->GetNumberRows() > 0 ? grid_->GetRowSize(0) : grid_->GetDefaultRowSize();
    return geometry;
}

bool CDataMonitorTab::RunEditor(bool editMode, const std::string& viewName, const std::string& formTitle)
{
    // The editor runs modally on the stack, and Accepted is read before it is destroyed at the end
    // of the scope.
    CEditTagView editor(this, editMode, viewName, formTitle);
    editor.ShowModal();
    return editor.Accepted();
}

std::unique_ptr<wxMenu> CDataMonitorTab::MenuFor(int item) const
{
    auto menu = std::make_unique<wxMenu>();
    // The model chooses the kind of menu from the item. None yields a null pointer, and the
    // appended ids are the ones bound to handlers in the constructor.
    switch (CDataMonitorModel::MenuFor(item)) {
    case CDataMonitorModel::Menu::Root:
        menu->Append(IdAddTagViewMenu, "Add TagView");
        break;
    case CDataMonitorModel::Menu::View:
        menu->Append(IdEditTagView, "Edit");
        menu->Append(IdDeleteTagView, "Delete");
        break;
    case CDataMonitorModel::Menu::None:
        return nullptr;
    }
    return menu;
}

void CDataMonitorTab::OnTreeRightClick(wxTreeEvent& event)
{
    wxTreeItemId id = event.GetItem();
    if (!id.IsOk())
        return;
    // Selecting it loads that view first.
    if (tree_->GetSelection() != id)
        tree_->SelectItem(id);
    // The menu is chosen by the tree's index for the clicked item; no menu means nothing pops up.
    std::unique_ptr<wxMenu> menu = MenuFor(tree_->IndexOf(id));
    if (menu)
        PopupMenu(menu.get());
}
