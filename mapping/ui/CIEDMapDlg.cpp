/*
 * Hosts the IEC 61850 mapping tool: a tree of the SCL model on the left of a splitter and the
 * mapping grid on the right, with a menu to save, cancel or clear every mapping. Run stores the
 * control id, the SCL path and the device name in the core. OnInitDialog then builds the windows
 * and loads the SCL file and the rows, and only after that does the dialog run modally. Pane
 * widths, window placement and column widths are read from and written to the profile, and every
 * close path goes through CloseTool.
 */
#include "CIEDMapDlg.h"

#include "CIEDTree.h"
#include "CMainDoc.h"
#include "CMySuperGridWindow.h"
#include "CSplitterEx.h"
#include "DocumentControlTypes.h"
#include "Profile.h"
#include "WindowPlacement.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

constexpr int kBarSize = 3;
constexpr int kMinimumPane = 30;
constexpr int kDefaultTreeWidth = 330;
constexpr int kDefaultGridWidth = 800;
constexpr int kDefaultHeight = 640;

WindowPlacement::Rect FromWx(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }

} // namespace

// controlTypes_ must be declared before model_, because model_ is built from it.
CIEDMapDlg::CIEDMapDlg(wxWindow* parent, CMainDoc& document)
    : MyCDialogEx(parent, wxID_ANY, "IEC 61850 Mapping Tool"),
      document_(document),
      controlTypes_(std::make_unique<DocumentControlTypes>(document)),
      model_(*controlTypes_),
      core_(document, grid_)
{
    auto* mapping = new wxMenu;
    mapping->Append(kSaveCommand, "Save\tCtrl+S", "Save the tag mappings and close the tool");
    mapping->Append(kCancelCommand, "Cancel\tCtrl+Q", "Close the tool");
    auto* edit = new wxMenu;
    edit->Append(kClearAllCommand, "Clear All", "Remove every mapped tag");
    auto* bar = new wxMenuBar;
    bar->Append(mapping, "Mapping");
    bar->Append(edit, "Edit");
    SetMenuBar(bar);
    Bind(wxEVT_MENU, &CIEDMapDlg::OnSave, this, kSaveCommand);
    Bind(wxEVT_MENU, &CIEDMapDlg::OnCancelMapping, this, kCancelCommand);
    Bind(wxEVT_MENU, &CIEDMapDlg::OnClearAll, this, kClearAllCommand);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(core_.CanClearAll()); }, kClearAllCommand);
    // Ctrl+S and Ctrl+Q raise the same commands as the menu items.
    wxAcceleratorEntry keys[] = {{wxACCEL_CTRL, 'S', kSaveCommand}, {wxACCEL_CTRL, 'Q', kCancelCommand}};
    SetAcceleratorTable(wxAcceleratorTable(2, keys));
    // The restored rectangle is what the profile keeps of a maximised window.
    auto track = [this](wxEvent& event) {
        if (!IsMaximized() && !IsIconized())
            normalRect_ = GetRect();
        event.Skip();
    };
    Bind(wxEVT_SIZE, track);
    Bind(wxEVT_MOVE, track);
}

CIEDMapDlg::~CIEDMapDlg()
{
    // The windows refer to the model and the grid: they go first.
    DestroyChildren();
}

bool CIEDMapDlg::OnInitDialog()
{
    Profile& profile = AppProfile();
    // Stored widths below 30 are raised to 30. With nothing stored, the client width is 330 + 3 +
    // 800 = 1133.
    const int treeWidth = std::max(profile.GetInt(kSection, "MAP0", kDefaultTreeWidth), kMinimumPane);
    const int gridWidth = std::max(profile.GetInt(kSection, "MAP1", kDefaultGridWidth), kMinimumPane);
    SetClientSize(treeWidth + kBarSize + gridWidth, kDefaultHeight);
    CreateBars(false, true, {-1, 120});

    splitter_ = new CSplitterEx(this, wxID_ANY, wxDefaultPosition, GetClientSize(), wxSP_LIVE_UPDATE);
    splitter_->SetBarSize(kBarSize);
    splitter_->SetMinimumPaneSize(kMinimumPane);
    // With a gravity of 0, a resize changes only the grid's width.
    splitter_->SetSashGravity(0.0);
    gridWindow_ = new CMySuperGridWindow(splitter_, grid_);
    // The grid window exists before the core prepares the grid, and the core is connected to the
    // model before the tree is built on it.
    core_.PrepareGrid();
    core_.ConnectTree(model_);
    tree_ = new CIEDTree(splitter_, model_);
    tree_->SetIndent(10);
    tree_->SetDropHandler([this](const wxPoint& point) { DropAt(point); });
    splitter_->SplitVertically(tree_, gridWindow_, treeWidth);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter_, 1, wxEXPAND);
    SetSizer(sizer);
    ApplyPlacement(profile);

    if (!core_.sclFilePath.empty()) {
        std::string manufacturer;
        if (!tree_->LoadSclFile(core_.sclFilePath, core_.SclIedName(), manufacturer)) {
            // A failed load still saves the layout and makes Run return 0 without showing the
            // dialog.
            StoreLayout();
            return false;
        }
    }
    if (!core_.LoadRows()) {
        StoreLayout();
        return false;
    }
    return true;
}

int CIEDMapDlg::Run(int controlId, const std::string& sclFilePath, const std::string& deviceName)
{
    // OnInitDialog reads these, so they are set first.
    core_.controlId = controlId;
    core_.sclFilePath = sclFilePath;
    core_.iedDeviceName = deviceName;
    if (!OnInitDialog())
        return 0;
    CentreOnParent();
    return DoModal();
}

void CIEDMapDlg::ApplyPlacement(const Profile& profile)
{
    std::optional<WindowPlacement> placement = WindowPlacement::Load(profile, kSection);
    // Uses the display of the parent, or of the dialog when it has no parent, and display 0 when
    // none is found.
    const int display = wxDisplay::GetFromWindow(GetParent() ? GetParent() : this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    if (!placement) {
        // No placement stored: the size the panes ask for, within the display.
        WindowPlacement fitted;
        fitted.rect = FromWx(GetRect());
        fitted = fitted.FittedInto(FromWx(area));
        SetSize(fitted.rect.width, fitted.rect.height);
        normalRect_ = GetRect();
        return;
    }
    // A stored placement gives both position and size. normalRect_ is recorded before maximising,
    // so it keeps the restored rectangle.
    const WindowPlacement fitted = placement->FittedInto(FromWx(area));
    SetSize(fitted.rect.x, fitted.rect.y, fitted.rect.width, fitted.rect.height);
    normalRect_ = GetRect();
    if (fitted.maximised)
        Maximize();
}

void CIEDMapDlg::DropAt(const wxPoint& screenPoint)
{
    // A release over the grid window completes the grid's drop; a release anywhere else just ends
    // its drag.
    if (gridWindow_ && gridWindow_->GetScreenRect().Contains(screenPoint))
        grid_.OnGridLButtonUp();
    else
        grid_.dragState.dragging = false;
}

void CIEDMapDlg::StoreLayout()
{
    Profile& profile = AppProfile();
    if (splitter_ && splitter_->IsSplit()) {
        const int sash = splitter_->GetSashPosition();
        profile.WriteInt(kSection, "MAP0", sash);
        // The grid width is what is left of the splitter after the sash and the bar: 1133 - 330 -
        // 3 = 800.
        profile.WriteInt(kSection, "MAP1", std::max(splitter_->GetClientSize().x - sash - kBarSize, 0));
    }
    WindowPlacement placement;
    placement.maximised = IsMaximized();
    placement.rect = FromWx(placement.maximised ? normalRect_ : GetRect());
    placement.Store(profile, kSection);
    // Widths of the grid's columns 1 to 3, then 5 and 6, which it does not have.
    const int columns[] = {1, 2, 3, 5, 6};
    for (int i = 0; i < 5; ++i) {
        const int index = columns[i];
        wxDataViewColumn* column =
            gridWindow_ && index < static_cast<int>(gridWindow_->GetColumnCount()) ? gridWindow_->GetColumn(index) : nullptr;
        // Written under the keys COL0 to COL4, with 0 for any column the grid lacks.
        profile.WriteInt(kSection, "COL" + std::to_string(i), column ? column->GetWidth() : 0);
    }
}

void CIEDMapDlg::CloseTool()
{
    // ended_ stops a second close, and the core may refuse to close, which leaves the dialog open.
    if (ended_ || !core_.Close())
        return;
    ended_ = true;
    StoreLayout();
    EndModal(1);
}

void CIEDMapDlg::OnCancel()
{
    CloseTool();
}

void CIEDMapDlg::OnSave(wxCommandEvent&)
{
    // The only path that sets saveRequested before closing; the other close paths leave the flag
    // as it is.
    core_.saveRequested = true;
    CloseTool();
}

void CIEDMapDlg::OnCancelMapping(wxCommandEvent&)
{
    CloseTool();
}

void CIEDMapDlg::OnClearAll(wxCommandEvent&)
{
    core_.ClearAll();
}
