/*
 * Builds and runs the main window. It holds menus, an AUI toolbar, a four-field status bar, a
 * dockable project tree, and a splitter with the network view above the tag list. Document
 * commands come from a table, and each entry binds both the menu handler and the enabled state;
 * the other commands are bound one by one. The frame restores its saved placement, keeps the core
 * told of its normal rectangle, and passes the document's view calls on to the panes. A tree
 * rebuild is posted as an event instead of running at once.
 */
#include "CMainFrame.h"

#include "CMainAppCore.h"
#include "CMainDoc.h"
#include "CSplitterEx.h"
#include "ProjectTreePane.h"
#include "Profile.h"

#include <cstdlib>
#include <functional>
#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

// Posted by RefreshProjectTree so the tree is rebuilt later from the event loop, outside the
// caller's stack.
wxDEFINE_EVENT(EVT_REBUILD_PROJECT_TREE, wxCommandEvent);

namespace {

constexpr const char* kToolbarPane = "Standard";
constexpr const char* kDeviceViewPane = "DeviceView";
// The recent-file ids run from ID_FILE_MRU_FIRST to ID_FILE_MRU_FIRST + 8, the range the
// recent-file handler is bound to.
constexpr int kMaxRecentFiles = 9;
// How long after the frame was shown a move is taken for the window manager's placement.
constexpr int kPlacementWaitMs = 3000;

// Commands of the project document that are still being built. A command without a run
// function is shown disabled; enabling one is a one-line change in this table.
struct ProjectCommand {
    int id;
    std::function<void(CMainDoc&)> run;
    // Enabled only when this holds (null: always, once it can run).
    std::function<bool(const CMainDoc&)> enabledWhen;
};

const std::vector<ProjectCommand>& ProjectCommands()
{
    // Built on first call and kept for the program's life; BindCommands stores references to these
    // entries in its lambdas, which stay valid because the vector is static.
    static const std::vector<ProjectCommand> commands = {
        {CMainFrame::ID_FILE_NEW, [](CMainDoc& d) { d.NewProject(); }, nullptr},
        {CMainFrame::ID_FILE_OPEN_PROJECT, [](CMainDoc& d) { d.OpenProjectCommand(); }, nullptr},
        {CMainFrame::ID_FILE_SAVE_AS, [](CMainDoc& d) { d.SaveProjectAs(); }, nullptr},
        // Enabled once the export is registered with the document.
        {CMainFrame::ID_EXPORT_CONFIGURATION, [](CMainDoc& d) { d.OnExportConfiguration(); },
         [](const CMainDoc& d) { return d.HasExportHandler() && d.CanExportConfiguration(); }},
        {CMainFrame::ID_DIAGNOSTICS, [](CMainDoc& d) { d.RunDiagnosticsProgram(); }, nullptr},
        {CMainFrame::ID_APP_EXIT, [](CMainDoc& d) { d.OnExit(); }, nullptr},
    };
    return commands;
}

// Copy between the core's rectangle and wxRect field by field.
wxRect ToWx(const WindowPlacement::Rect& r) { return {r.x, r.y, r.width, r.height}; }
WindowPlacement::Rect FromWx(const wxRect& r) { return {r.x, r.y, r.width, r.height}; }

// A 16 x 16 toolbar picture from the desktop's icon theme; a drawn letter when it has none.
wxBitmapBundle ToolBitmap(const wxArtID& id, const char* letter)
{
    const wxSize size(16, 16);
    wxBitmapBundle bundle = wxArtProvider::GetBitmapBundle(id, wxART_TOOLBAR, size);
    if (bundle.IsOk())
        return bundle;
    // The fallback is a light blue rounded square with the letter centred; for example, a letter 6
    // pixels wide is drawn at x = (16 - 6) / 2 = 5.
    wxBitmap bitmap(size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(*wxGREY_PEN);
    dc.SetBrush(wxBrush(wxColour(220, 230, 245)));
    dc.DrawRoundedRectangle(0, 0, 16, 16, 3);
    dc.SetFont(wxFontInfo(8).Bold());
    dc.SetTextForeground(wxColour(30, 60, 120));
    const wxSize text = dc.GetTextExtent(letter);
    dc.DrawText(letter, (16 - text.x) / 2, (16 - text.y) / 2);
    // Deselecting the bitmap finishes drawing into it before it is returned.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

bool LockKeyOn(wxKeyCode key)
{
    // Lock states can only be read from the X server.
    static const bool x11 = wxGetDisplayInfo().type == wxDisplayX11;
    // The display type is checked once; on any other display every lock key reads as off and its
    // status field stays empty.
    return x11 && wxGetKeyState(key);
}

} // namespace

void CMainFrame::UseClassicScrollBars()
{
    // The last argument 0 leaves a value already in the environment unchanged; OnInit calls this
    // before any window exists.
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
}

CMainFrame::CMainFrame(CMainDoc& document)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(CMainFrameCore::kTitle), wxDefaultPosition,
              wxSize(CMainFrameCore::kDefaultWidth, CMainFrameCore::kDefaultHeight)),
      core_(document, *this)
{
    // Placement is applied first, so that the size and move handlers it binds are in place before
    // the panes are added.
    ApplyInitialPlacement();
    aui_.SetManagedWindow(this);
    CreateMenuBar();
    CreateToolBar();
    CreateStatusBar();
    CreatePanes();
    aui_.Update();
    // The sash is set after aui_.Update, once the client size it is computed from has been laid
    // out.
    splitter_->SetSashPosition(IdealFirstRowHeight());
    BindCommands();
    // The document's view calls reach this frame only after all panes exist.
    document.SetViews(this);
    SetMainTitle(CMainFrameCore::kTitle);
}

CMainFrame::~CMainFrame()
{
    core_.Destroying();
    // The document is detached only if it still points here; AUI is uninitialised before the pane
    // objects are freed.
    if (core_.Document().GetViews() == this)
        core_.Document().SetViews(nullptr);
    aui_.UnInit();
    tagListPane_.reset();
    networkView_.reset();
    projectTree_.reset();
}

void CMainFrame::ApplyInitialPlacement()
{
    // A frame found on no display is placed using the first display's client area.
    int display = wxDisplay::GetFromWindow(this);
    if (display == wxNOT_FOUND)
        display = 0;
    const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    if (const auto placement = core_.InitialPlacement(AppProfile(), FromWx(area))) {
        SetSize(ToWx(placement->rect));
        if (placement->maximised)
            Maximize();
        // A window manager may place a new window where it likes: the first move it reports
        // after the frame was shown is taken back. Should the manager keep the position and
        // report nothing, the wait ends a little later so that no move of the user's is undone.
        const wxPoint position(placement->rect.x, placement->rect.y);
        Bind(wxEVT_SHOW, [this, position](wxShowEvent& event) {
            event.Skip();
            // Only the first showing starts the wait; later shows and hides change nothing.
            if (!event.IsShown() || placementWaited_)
                return;
            placementWaited_ = true;
            awaitingPlacement_ = position;
            placementTimer_.SetOwner(this);
            placementTimer_.StartOnce(kPlacementWaitMs);
            // When the timer fires, any move still awaited is given up.
            Bind(wxEVT_TIMER, [this](wxTimerEvent&) { awaitingPlacement_.reset(); }, placementTimer_.GetId());
        });
    } else {
        // With no stored placement the frame is centred and that rectangle is recorded as the
        // normal one.
        Centre();
        core_.NormalRectChanged(FromWx(GetRect()));
    }
    // Size and move events both update the tracked rectangle, and each is skipped on so the
    // default handling still runs.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        TrackPlacement();
        event.Skip();
    });
    Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
        // Example: the stored position is (100, 50) and the window manager reports a move to (0,
        // 0) after the frame is shown, so the frame is moved back to (100, 50). A report that
        // already matches, or a maximised frame, just ends the wait.
        if (awaitingPlacement_) {
            const wxPoint wanted = *awaitingPlacement_;
            awaitingPlacement_.reset();
            if (GetPosition() != wanted && !IsMaximized())
                CallAfter([this, wanted] { Move(wanted); });
        }
        TrackPlacement();
        event.Skip();
    });
}

// The rectangle is recorded as the normal one only while the frame is shown and is not maximised,
// iconised or full screen, so the saved normal size outlives those states.
void CMainFrame::TrackPlacement()
{
    // Sizes reported while the frame is still being built are not its own.
    if (IsShown() && !IsMaximized() && !IsIconized() && !IsFullScreen())
        core_.NormalRectChanged(FromWx(GetRect()));
}

void CMainFrame::CreateMenuBar()
{
    fileMenu_ = new wxMenu;
    fileMenu_->Append(ID_FILE_NEW, "&New\tCtrl+N");
    fileMenu_->Append(ID_FILE_OPEN_PROJECT, "&Open Project\tCtrl+O");
    fileMenu_->Append(ID_FILE_SAVE, "&Save\tCtrl+S");
    fileMenu_->Append(ID_FILE_SAVE_AS, "Save &As...");
    fileMenu_->AppendSeparator();
    fileMenu_->Append(ID_EXPORT_CONFIGURATION, "Export Configuration");
    // The two adjacent separators bracket the recent-file entries that UpdateRecentFileMenu
    // inserts between them.
    fileMenu_->AppendSeparator();
    fileMenu_->AppendSeparator();
    fileMenu_->Append(ID_APP_EXIT, "E&xit");
    UpdateRecentFileMenu();

    auto* edit = new wxMenu;
    edit->Append(ID_ADD_IED, "Add IED");
    edit->Append(ID_ADD_GROUP, "Add Group");

    auto* panes = new wxMenu;
    panes->AppendCheckItem(ID_VIEW_TOOLBAR, CMainFrameCore::kToolbarTitle);
    panes->AppendCheckItem(ID_VIEW_DEVICE_VIEW, CMainFrameCore::kDeviceViewTitle);
    auto* view = new wxMenu;
    view->AppendSubMenu(panes, "&Toolbars and Docking Windows");
    view->AppendCheckItem(ID_VIEW_STATUS_BAR, "&Status Bar");
    view->Append(ID_WINDOW_SPLIT, "S&plit");

    auto* help = new wxMenu;
    help->Append(ID_APP_ABOUT, "&About this Software ...");
    help->Append(ID_OPEN_SOURCE, "&Open Source");

    auto* bar = new wxMenuBar;
    bar->Append(fileMenu_, "&File");
    bar->Append(edit, "&Edit");
    bar->Append(view, "&View");
    bar->Append(help, "&Help");
    SetMenuBar(bar);
}

void CMainFrame::UpdateRecentFileMenu()
{
    // Earlier entries are removed by id; recentFileItems_ counts them, including the single
    // disabled placeholder.
    for (int i = 0; i < recentFileItems_; ++i)
        fileMenu_->Destroy(ID_FILE_MRU_FIRST + i);
    // The entries stand between the two separators before Exit.
    const size_t position = fileMenu_->GetMenuItemCount() - 2;
    const CMainAppCore* app = GetMainAppCore();
    const std::vector<std::string> none;
    // With no app core registered, the recent list counts as empty.
    const std::vector<std::string>& entries = app ? app->m_recentFiles.Entries() : none;
    recentFileItems_ = 0;
    for (const std::string& path : entries) {
        if (recentFileItems_ == kMaxRecentFiles)
            break;
        wxString name = wxString::FromUTF8(path);
        // An ampersand in a path is doubled so it shows literally instead of marking a mnemonic.
        name.Replace("&", "&&");
        const wxString label = wxString::Format("&%d ", recentFileItems_ + 1) + name;
        // With the entries removed, the menu built above has nine items, so position is 7, between
        // the separators at 6 and 7; entry k goes to 7 + k with the label "&" followed by k + 1.
        fileMenu_->Insert(position + recentFileItems_, ID_FILE_MRU_FIRST + recentFileItems_, label);
        ++recentFileItems_;
    }
    // With no recent files a single disabled placeholder fills the slot, and it is counted so that
    // the next call removes it.
    if (recentFileItems_ == 0) {
        fileMenu_->Insert(position, ID_FILE_MRU_FIRST, "Recent File");
        fileMenu_->Enable(ID_FILE_MRU_FIRST, false);
        recentFileItems_ = 1;
    }
}

void CMainFrame::CreateToolBar()
{
    toolBar_ = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    toolBar_->SetName(CMainFrameCore::kToolbarTitle);
    toolBar_->AddTool(ID_FILE_NEW, "New", ToolBitmap(wxART_NEW, "N"), "New");
    toolBar_->AddTool(ID_FILE_OPEN_PROJECT, "Open Project", ToolBitmap(wxART_FILE_OPEN, "O"), "Open Project");
    toolBar_->AddTool(ID_FILE_SAVE, "Save", ToolBitmap(wxART_FILE_SAVE, "S"), "Save");
    toolBar_->AddSeparator();
    toolBar_->AddTool(ID_EXPORT_CONFIGURATION, "Export Configuration", ToolBitmap("document-send", "E"),
                      "Export Configuration");
    toolBar_->AddTool(ID_DIAGNOSTICS, "Diagnostics", ToolBitmap("network-wired", "D"), "Diagnostics");
    toolBar_->AddSeparator();
    toolBar_->AddTool(ID_APP_ABOUT, "About", ToolBitmap("help-about", "?"), "About");
    toolBar_->Realize();
    // Left and right docking are turned off, so the horizontal toolbar cannot be docked into a
    // side column.
    aui_.AddPane(toolBar_, wxAuiPaneInfo()
                               .Name(kToolbarPane)
                               .Caption(CMainFrameCore::kToolbarTitle)
                               .ToolbarPane()
                               .Top()
                               .LeftDockable(false)
                               .RightDockable(false));
}

void CMainFrame::CreateStatusBar()
{
    wxStatusBar* bar = wxFrame::CreateStatusBar(4, wxSTB_DEFAULT_STYLE);
    // Field 0 stretches; the three 45-pixel fields hold the CAP, NUM and SCRL indicators that are
    // filled on idle.
    const int widths[] = {-1, 45, 45, 45};
    bar->SetStatusWidths(4, widths);
    SetStatusText("Ready", 0);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdleIndicators, this);
}

void CMainFrame::OnIdleIndicators(wxIdleEvent& event)
{
    // Skip lets other idle handlers run as well.
    event.Skip();
    wxStatusBar* bar = GetStatusBar();
    if (!bar || !bar->IsShown())
        return;
    const std::pair<wxKeyCode, const char*> indicators[] = {
        {WXK_CAPITAL, "CAP"}, {WXK_NUMLOCK, "NUM"}, {WXK_SCROLL, "SCRL"}};
    for (int i = 0; i < 3; ++i) {
        const wxString text = LockKeyOn(indicators[i].first) ? indicators[i].second : "";
        // A field is written only when its text changed, so unchanged indicators are not rewritten
        // on every idle event.
        if (bar->GetStatusText(i + 1) != text)
            bar->SetStatusText(text, i + 1);
    }
}

void CMainFrame::CreatePanes()
{
    CMainDoc& document = core_.Document();
    projectTree_.reset(CreateProjectTreePane(this, document, *this));
    aui_.AddPane(projectTree_->Window(), wxAuiPaneInfo()
                                             .Name(kDeviceViewPane)
                                             .Caption(wxString::FromUTF8(CMainFrameCore::kDeviceViewTitle))
                                             .Icon(wxArtProvider::GetBitmapBundle(wxART_FOLDER, wxART_MENU))
                                             .Left()
                                             .Layer(1)
                                             .BestSize(280, 200)
                                             .MinSize(100, 100)
                                             .CloseButton(true)
                                             .Floatable(true)
                                             .Dockable(true));

    splitter_ = new CSplitterEx(this, wxID_ANY);
    splitter_->SetMinimumPaneSize(0);
    networkView_.reset(CreateNetworkView(splitter_, document, *this));
    tagListPane_.reset(CreateTagListPane(splitter_, document, *this));
    // Both views are created as children of the splitter before it is split, and the first row
    // gets the ideal height.
    splitter_->SplitHorizontally(networkView_->Window(), tagListPane_->Window(), IdealFirstRowHeight());
    aui_.AddPane(splitter_, wxAuiPaneInfo().Name("Splitter").CenterPane());
}

int CMainFrame::IdealFirstRowHeight() const
{
    // Half the client height plus 100 pixels; for example, a client area 700 pixels high gives a
    // first row of 450.
    return GetClientSize().y / 2 + 100;
}

void CMainFrame::BindCommands()
{
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(EVT_REBUILD_PROJECT_TREE, [this](wxCommandEvent&) { RebuildProjectTree(); });

    for (const ProjectCommand& command : ProjectCommands()) {
        // A command without a run function does nothing when chosen, and its UI update shows it
        // disabled.
        Bind(wxEVT_MENU, [this, &command](wxCommandEvent&) {
            if (command.run)
                command.run(core_.Document());
        }, command.id);
        Bind(wxEVT_UPDATE_UI, [this, &command](wxUpdateUIEvent& event) {
            // Example: Export Configuration is enabled only when it has a run function, an export
            // handler is registered and the document can export; the other commands need only a
            // run function.
            event.Enable(command.run && (!command.enabledWhen || command.enabledWhen(core_.Document())));
        }, command.id);
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { core_.Document().SaveProject(); }, ID_FILE_SAVE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { core_.Document().AddIedCommand(); }, ID_ADD_IED);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { core_.Document().AddGroup(); }, ID_ADD_GROUP);

    Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        // The recent entries are rebuilt each time the File menu opens, so they follow changes
        // made to the list elsewhere.
        if (event.GetMenu() == fileMenu_)
            UpdateRecentFileMenu();
        event.Skip();
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        if (CMainAppCore* app = GetMainAppCore())
            app->OpenRecentFile(event.GetId() - ID_FILE_MRU_FIRST, core_.Document());
        // The views and the menu are refreshed after the attempt, whatever its outcome.
        RebuildNetworkView();
        UpdateRecentFileMenu();
    }, ID_FILE_MRU_FIRST, ID_FILE_MRU_FIRST + kMaxRecentFiles - 1);

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { TogglePane(kToolbarPane); }, ID_VIEW_TOOLBAR);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { TogglePane(kDeviceViewPane); }, ID_VIEW_DEVICE_VIEW);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        event.Check(aui_.GetPane(kToolbarPane).IsShown());
    }, ID_VIEW_TOOLBAR);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        event.Check(aui_.GetPane(kDeviceViewPane).IsShown());
    }, ID_VIEW_DEVICE_VIEW);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        // The size event makes the frame lay out its client area again for the status bar that was
        // just shown or hidden.
        SendSizeEvent();
    }, ID_VIEW_STATUS_BAR);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(GetStatusBar()->IsShown()); },
         ID_VIEW_STATUS_BAR);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { splitter_->SetSashPosition(IdealFirstRowHeight()); },
         ID_WINDOW_SPLIT);
}

void CMainFrame::TogglePane(const char* name)
{
    wxAuiPaneInfo& pane = aui_.GetPane(name);
    pane.Show(!pane.IsShown());
    // Update applies the pane change; without it the toggle shows no effect.
    aui_.Update();
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // The core decides whether closing may go on; a refusal takes effect only when the close can
    // be vetoed, and otherwise the frame is destroyed anyway.
    if (!core_.Close(AppProfile()) && event.CanVeto()) {
        event.Veto();
        return;
    }
    Destroy();
}

void CMainFrame::RebuildNetworkView()
{
    // The buttons are rebuilt before the view is redrawn, and then the tag list is read again for
    // the selected IED.
    networkView_->RebuildButtons();
    networkView_->RefreshView();
    tagListPane_->RefreshTags();
}

void CMainFrame::RebuildProjectTree()
{
    projectTree_->RefreshTree();
}

void CMainFrame::RefreshTagList()
{
    tagListPane_->RefreshTags();
}

void CMainFrame::RefreshProjectTree()
{
    // The rebuild is queued rather than run, so it happens after the current handler returns.
    wxQueueEvent(this, new wxCommandEvent(EVT_REBUILD_PROJECT_TREE, GetId()));
}

void CMainFrame::UpdateAllViews()
{
    networkView_->RefreshView();
    tagListPane_->RefreshTags();
}

void CMainFrame::ClickDeviceButton(int controlId)
{
    networkView_->ClickDeviceButton(controlId);
}

void CMainFrame::SetMainTitle(const std::string& title)
{
    SetTitle(wxString::FromUTF8(title));
}

std::string CMainFrame::SelectedTreeGroupText() const
{
    return projectTree_->SelectedGroupText();
}

void CMainFrame::AddIedFileItems(const std::string& path, const std::string& fileName)
{
    projectTree_->AddIedFileItems(path, fileName);
}

void CMainFrame::AddTreeGroup()
{
    projectTree_->AddGroup();
}

void CMainFrame::ShowIedButton(int controlId, bool shown)
{
    networkView_->ShowIedButton(controlId, shown);
}

void CMainFrame::DeviceDeleted()
{
    networkView_->RefreshView();
    splitter_->SetCaption("");
}

void CMainFrame::ClearProjectButtons()
{
    // The view owns the buttons and makes them match the new records in RebuildNetworkView.
    core_.SetCurrentDeviceButtonId(0);
}

void CMainFrame::ClearProjectTree()
{
    projectTree_->ClearProjectTree();
}

void CMainFrame::EmptyTagListPane()
{
    // Same reset as ClearProjectButtons, followed by a tag refresh and an empty splitter caption.
    core_.SetCurrentDeviceButtonId(0);
    tagListPane_->RefreshTags();
    splitter_->SetCaption("");
}

void CMainFrame::CloseMainFrame()
{
    Close();
}

void CMainFrame::SetInputEnabled(bool enabled)
{
    // Freeing the disabler enables the windows again; disabling twice keeps a single disabler, so
    // the calls need not be balanced.
    if (enabled)
        inputDisabler_.reset();
    else if (!inputDisabler_)
        inputDisabler_ = std::make_unique<wxWindowDisabler>();
}

void CMainFrame::StoreColumnWidths()
{
    tagListPane_->StoreColumnWidths();
}
