#pragma once
// Orvanta's top-level window: menu bar, toolbar, status bar, the "Device View" pane and, as the
// client area, a two-row splitter with the network view above the tag list pane. Its state and
// rules live in CMainFrameCore; the window only shows them and forwards events.
#include "CMainFrameCore.h"
#include "FramePanes.h"
#include "IDocumentViews.h"
#include "IMainFrameWindow.h"

#include <memory>
#include <optional>
#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/timer.h>

class CSplitterEx;
class IProjectTreePane;
class wxAuiToolBar;
class wxMenu;

// Asks the main frame to rebuild the project tree (posted by the tree after its edits).
wxDECLARE_EVENT(EVT_REBUILD_PROJECT_TREE, wxCommandEvent);

class CMainFrame : public wxFrame, public IFrameServices, public IDocumentViews, public IMainFrameWindow {
public:
    // Commands of the menu and the toolbar.
    enum CommandId {
        ID_FILE_NEW = wxID_NEW,
        ID_FILE_SAVE = wxID_SAVE,
        ID_FILE_SAVE_AS = wxID_SAVEAS,
        ID_APP_EXIT = wxID_EXIT,
        ID_APP_ABOUT = wxID_ABOUT,
        ID_FILE_MRU_FIRST = wxID_FILE1,
        ID_FILE_OPEN_PROJECT = wxID_HIGHEST + 1,
        ID_EXPORT_CONFIGURATION,
        ID_ADD_IED,
        ID_ADD_GROUP,
        ID_DIAGNOSTICS,
        ID_OPEN_SOURCE,
        ID_VIEW_TOOLBAR,
        ID_VIEW_DEVICE_VIEW,
        ID_VIEW_STATUS_BAR,
        ID_WINDOW_SPLIT,
    };

    // Scroll bars that take their room and show as soon as a pane is larger than its window, in
    // place of the toolkit's overlay bars that appear only once the pointer comes near (the
    // network view showed no bar after a project was opened). Called before any window exists;
    // a user's own GTK_OVERLAY_SCROLLING setting is kept.
    static void UseClassicScrollBars();

    // Creates the frame for the document and makes itself the document's views.
    explicit CMainFrame(CMainDoc& document);
    ~CMainFrame() override;

    CMainFrameCore& Core() { return core_; }
    CMainDoc& GetProjectDocument() const { return core_.Document(); }
    static std::string GetUserProfileDir() { return CMainFrameCore::GetUserProfileDir(); }
    static std::string GetProgramFolder() { return CMainFrameCore::GetProgramFolder(); }
    void ClearProject() { core_.ClearProject(); }

    CSplitterEx* Splitter() const { return splitter_; }
    INetworkView* NetworkView() const { return networkView_.get(); }
    ITagListPane* TagListPane() const { return tagListPane_.get(); }
    IProjectTreePane* ProjectTree() const { return projectTree_.get(); }
    wxAuiManager& DockManager() { return aui_; }
    wxMenu* FileMenu() const { return fileMenu_; }

    // The height of the splitter's first row that the frame gives it: half the client height
    // plus 100.
    int IdealFirstRowHeight() const;
    // Makes the network view's buttons and the tag list match the document's records again; for
    // after the records were made anew (New, Open).
    // Rebuilds the project tree now.
    void RebuildProjectTree();
    // Brings the recent-file entries of the File menu up to date.
    void UpdateRecentFileMenu();

    // IFrameServices
    int GetCurrentDeviceButtonId() const override { return core_.GetCurrentDeviceButtonId(); }
    void SetCurrentDeviceButtonId(int controlId) override { core_.SetCurrentDeviceButtonId(controlId); }
    void RefreshTagList() override;
    // Posts EVT_REBUILD_PROJECT_TREE (also when the document asks after a load).
    void RefreshProjectTree() override;

    // IDocumentViews
    int CurrentDeviceButtonId() const override { return core_.GetCurrentDeviceButtonId(); }
    void UpdateAllViews() override;
    void ClickDeviceButton(int controlId) override;
    void SetMainTitle(const std::string& title) override;
    std::string SelectedTreeGroupText() const override;
    void AddIedFileItems(const std::string& path, const std::string& fileName) override;
    void AddTreeGroup() override;
    void ShowIedButton(int controlId, bool shown) override;
    void DeviceDeleted() override;
    void ClearProjectButtons() override;
    void ClearProjectTree() override;
    void EmptyTagListPane() override;
    void RebuildNetworkView() override;
    void CloseMainFrame() override;
    void SetInputEnabled(bool enabled) override;

    // IMainFrameWindow
    void StoreColumnWidths() override;

private:
    void ApplyInitialPlacement();
    void CreateMenuBar();
    void CreateToolBar();
    void CreateStatusBar();
    void CreatePanes();
    void BindCommands();
    void TrackPlacement();
    void OnClose(wxCloseEvent& event);
    void OnIdleIndicators(wxIdleEvent& event);
    void TogglePane(const char* name);

    CMainFrameCore core_;
    wxAuiManager aui_;
    wxMenu* fileMenu_ = nullptr;
    int recentFileItems_ = 0;
    wxAuiToolBar* toolBar_ = nullptr;
    CSplitterEx* splitter_ = nullptr;
    std::unique_ptr<IProjectTreePane> projectTree_;
    std::unique_ptr<INetworkView> networkView_;
    std::unique_ptr<ITagListPane> tagListPane_;
    std::unique_ptr<class wxWindowDisabler> inputDisabler_;
    // The position the frame is put back to after the window manager's first placement.
    std::optional<wxPoint> awaitingPlacement_;
    wxTimer placementTimer_;
    bool placementWaited_ = false;
};
