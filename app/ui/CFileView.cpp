/*
 * Hosts the project tree in a framed panel and turns tree events into CFileViewCore calls. On a
 * right-click the core names the menu kind for the item, the matching menu is built, and the
 * chosen command goes through RunCommand, which acts on the core's selection. The core reports
 * changes through a handler that resyncs the tree. The destructor clears that handler so the core
 * no longer calls into the panel while it is torn down.
 */
#include "CFileView.h"

#include "CMainDoc.h"
#include "CViewTree.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

CFileView::CFileView(wxWindow* parent, CMainDoc& document)
    : wxPanel(parent, wxID_ANY), doc_(document), core_(document)
{
    tree_ = new CViewTree(this, core_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(tree_, 1, wxEXPAND | wxALL, 1);
    SetSizer(sizer);
    core_.SetChangedHandler([this] { tree_->Sync(); });

    Bind(wxEVT_PAINT, &CFileView::OnPaint, this);
    // Focus given to the panel is handed on to the tree inside it.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { tree_->SetFocus(); });
    tree_->Bind(wxEVT_TREE_ITEM_MENU, &CFileView::OnContextMenu, this);
    for (int id : {ID_DISPLAY, ID_EDIT_PATH, ID_REMOVE, ID_ADD_IED, ID_RENAME, ID_ADD_GROUP})
        Bind(wxEVT_MENU, [this, id](wxCommandEvent&) { RunCommand(id); }, id);
}

CFileView::~CFileView()
{
    core_.SetChangedHandler(nullptr);
}

void CFileView::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    wxRect frame = tree_->GetRect();
    // The outline is drawn one pixel outside the tree on each side, in the one-pixel border the
    // sizer leaves around it.
    frame.Inflate(1);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(frame);
}

wxMenu* CFileView::CreateContextMenu(const wxTreeItemId& hitItem)
{
    const CFileViewCore::Menu kind = core_.ContextMenuFor(tree_->CoreIdOf(hitItem));
    tree_->Sync();
    auto* menu = new wxMenu;
    switch (kind) {
    case CFileViewCore::Menu::None:
        // For Menu::None the empty menu is freed and null is returned, so OnContextMenu pops
        // nothing up.
        delete menu;
        return nullptr;
    case CFileViewCore::Menu::MissingFile:
        menu->Append(ID_EDIT_PATH, "&Edit Path");
        menu->AppendSeparator();
        menu->Append(ID_REMOVE, "&Remove");
        break;
    case CFileViewCore::Menu::File:
        menu->Append(ID_DISPLAY, "&Display");
        menu->Append(ID_EDIT_PATH, "&Edit Path");
        menu->AppendSeparator();
        menu->Append(ID_REMOVE, "&Remove");
        break;
    case CFileViewCore::Menu::Configurations:
        menu->Append(ID_ADD_IED, "&Add IED");
        menu->Append(ID_ADD_GROUP, "&Add Group");
        menu->Append(ID_OTHER_FOLDER, "Point to a different subdirectory ...");
        menu->Enable(ID_OTHER_FOLDER, false);
        break;
    case CFileViewCore::Menu::Group:
        menu->Append(ID_ADD_IED, "&Add IED");
        menu->Append(ID_RENAME, "&Rename");
        menu->AppendSeparator();
        menu->Append(ID_REMOVE, "&Remove");
        break;
    }
    // Remove appears in three of the menu kinds; whether it is enabled is decided by the core for
    // the current selection.
    if (menu->FindItem(ID_REMOVE))
        menu->Enable(ID_REMOVE, core_.CanRemove());
    return menu;
}

void CFileView::OnContextMenu(wxTreeEvent& event)
{
    tree_->SetFocus();
    std::unique_ptr<wxMenu> menu(CreateContextMenu(event.GetItem()));
    if (menu)
        PopupMenu(menu.get());
}

void CFileView::RunCommand(int commandId)
{
    // The selection is looked up once; Find may return null, and only Edit Path uses the result,
    // after checking it.
    const CFileViewCore::Item* selected = core_.Find(core_.Selected());
    switch (commandId) {
    case ID_DISPLAY:
        core_.DisplaySelected();
        break;
    case ID_EDIT_PATH:
        if (selected)
            core_.RelocateIedFile(selected->text);
        break;
    case ID_REMOVE:
        core_.Remove();
        break;
    case ID_ADD_IED:
        // As from the main frame's menu, once the context menu is gone.
        CallAfter([this] { doc_.AddIedCommand(); });
        break;
    case ID_RENAME:
        BeginRename();
        break;
    case ID_ADD_GROUP:
        core_.AddGroup();
        break;
    default:
        break;
    }
}

void CFileView::BeginRename()
{
    tree_->SetFocus();
    // Nothing happens unless the core allows renaming; a selection with no matching tree item is
    // skipped as well.
    if (!core_.CanRename())
        return;
    const wxTreeItemId item = tree_->ItemOf(core_.Selected());
    if (item.IsOk())
        tree_->EditLabel(item);
}
