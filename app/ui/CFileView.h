#pragma once
// The "Device View" pane: the project tree (CViewTree) with a one-pixel frame, its context
// menus and the files dropped on it. The rules live in CFileViewCore.
#include "CFileViewCore.h"
#include "ProjectTreePane.h"

#include <wx/panel.h>
#include <wx/treectrl.h>

class CViewTree;
class wxMenu;

class CFileView : public wxPanel {
public:
    // Commands of the context menus.
    enum CommandId {
        ID_DISPLAY = wxID_HIGHEST + 1360,
        ID_EDIT_PATH,
        ID_REMOVE,
        ID_ADD_IED,
        ID_RENAME,
        ID_ADD_GROUP,
        ID_OTHER_FOLDER,
    };

    CFileView(wxWindow* parent, CMainDoc& document);
    ~CFileView() override;

    CFileViewCore& Core() { return core_; }
    CViewTree* Tree() const { return tree_; }

    // The context menu for this item as shown (the caller owns it); null when none.
    wxMenu* CreateContextMenu(const wxTreeItemId& hitItem);
    // Runs a command of the context menus.
    void RunCommand(int commandId);
    // Rename: starts editing the selected group's label.
    void BeginRename();

private:
    void OnContextMenu(wxTreeEvent& event);
    void OnPaint(wxPaintEvent& event);

    CMainDoc& doc_;
    CFileViewCore core_;
    CViewTree* tree_ = nullptr;
};
