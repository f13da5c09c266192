/*
 * Builds the modal tag view editor: a tree of configured tags, the drop list and the name box, all
 * over one CEditTagViewModel that holds the working list and decides what OK does. A drag starts
 * in the tree and is accepted or refused by the model's BeginDrag. When it is released over the
 * list, the list appends the dragged tags, and EndDrag closes the model's drag in every case. OK
 * passes the typed name to the model, and the dialog ends or stays by the model's answer.
 */
#include "CEditTagView.h"

#include "CDragTreeCtrl.h"
#include "CDropListBox.h"
#include "CRetEdit.h"
#include "CTagDatabase.h"
#include "WxText.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

// The model is built in the initializer list, before any control, since the tree, the list and the
// name box are all filled from it.
CEditTagView::CEditTagView(wxWindow* parent, bool editMode, const std::string& viewName,
                           const std::string& formTitle)
    : wxDialog(parent, wxID_ANY, "Edit TagView Table"),
      model_(GetTagDatabase()->ConfiguredTags(), GetTagViewTable(), editMode, viewName),
      formTitle_(formTitle)
{
    auto* nameLabel = new wxStaticText(this, wxID_ANY, "TagView Name");
    name_ = new CRetEdit(this, 1001, wxEmptyString, wxDefaultPosition,
                         wxSize(ConvertDialogToPixels(wxSize(93, 0)).x, -1));
    name_->SetMaxLength(kNameLength);
    name_->SetIdentifier(true);
    auto* tagsLabel = new wxStaticText(this, wxID_ANY, "TagView Tags");
    tree_ = new CDragTreeCtrl(this, 1012);
    list_ = new CDropListBox(this, model_, 1013);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    ok->SetDefault();

    wxSize treeSize = ConvertDialogToPixels(wxSize(226, 301));
    wxSize listSize = ConvertDialogToPixels(wxSize(320, 302));
    // The template's proportions, within a small screen.
    tree_->SetMinSize(wxSize(std::min(treeSize.x, FromDIP(360)), std::min(treeSize.y, FromDIP(420))));
    // The list is never narrower than 505 pixels nor wider than 540 DIP; for example, a 320-unit
    // width that converts to 480 pixels is raised to 505, while its height is capped at 420 DIP
    // like the tree's.
    list_->SetMinSize(wxSize(std::clamp(listSize.x, 270 + 205 + 30, FromDIP(540)), std::min(listSize.y, FromDIP(420))));

    int gap = FromDIP(8);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(nameLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    nameRow->Add(name_, 0, wxALIGN_CENTER_VERTICAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(nameRow, 0, wxBOTTOM, gap);
    left->Add(tree_, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->AddStretchSpacer(0);
    right->Add(tagsLabel, 0, wxBOTTOM, FromDIP(4));
    right->Add(list_, 1, wxEXPAND);
    auto* panes = new wxBoxSizer(wxHORIZONTAL);
    panes->Add(left, 0, wxEXPAND | wxRIGHT, gap);
    panes->Add(right, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer(1);
    buttons->Add(ok, 0, wxRIGHT, gap);
    buttons->Add(cancel, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panes, 1, wxEXPAND | wxALL, gap);
    sizer->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
    SetSizerAndFit(sizer);
    CentreOnParent();

    // The controls are filled only once the dialog has been laid out and fitted to the minimum
    // sizes above.
    tree_->ShowItems(model_);
    name_->ChangeValue(WxStr(model_.InitialName()));
    list_->ShowAll();

    tree_->Bind(wxEVT_TREE_BEGIN_DRAG, &CEditTagView::OnBeginDrag, this);
    tree_->Bind(wxEVT_TREE_END_DRAG, &CEditTagView::OnEndDrag, this);
    // OK goes through OnOK instead of the default handler, so the dialog closes only when the
    // model allows it.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CEditTagView::OnOK()
{
    // Stored ends the dialog with wxID_OK and Closed with wxID_CANCEL, while Stay leaves it open
    // so the name or the list can be corrected.
    switch (model_.OnOK(StdStr(name_->GetValue()))) {
    case CEditTagViewModel::OkResult::Stored: EndModal(wxID_OK); break;
    case CEditTagViewModel::OkResult::Closed: EndModal(wxID_CANCEL); break;
    case CEditTagViewModel::OkResult::Stay: break;
    }
}

void CEditTagView::OnBeginDrag(wxTreeEvent& event)
{
    wxTreeItemId item = event.GetItem();
    if (!item.IsOk())
        return;
    // The item is selected and highlighted before the model is asked, and both are undone if the
    // model refuses the drag.
    tree_->SelectItem(item);
    tree_->SetItemDropHighlight(item, true);
    dragged_ = item;
    // IndexOf gives -1 for an item that is not one of the tree's indexed items, and the model's
    // answer decides whether the drag starts at all.
    if (!model_.BeginDrag(tree_->IndexOf(item))) {
        tree_->SetItemDropHighlight(item, false);
        dragged_ = wxTreeItemId();
        return;
    }
    // Without Allow the tree control cancels the drag and no end-drag event arrives.
    event.Allow();
    // After the tree has taken the mouse and noted its own cursor.
    tree_->CallAfter([this] {
        // dragged_ is checked again because the drag may already have ended by the time this runs.
        if (dragged_.IsOk())
            tree_->SetCursor(wxCursor(wxCURSOR_HAND));
    });
}

void CEditTagView::OnEndDrag(wxTreeEvent& event)
{
    // The release point is in tree coordinates, so it is converted to screen coordinates to find
    // the window under it.
    wxWindow* under = wxFindWindowAtPoint(tree_->ClientToScreen(event.GetPoint()));
    // Walking up through the parents accepts a drop on the list's row window or on any other child
    // of the list, not only on the list itself.
    for (wxWindow* w = under; w; w = w->GetParent())
        if (w == list_) {
            list_->OnLButtonUp();
            break;
        }
    // This runs whether or not the drop landed on the list, so the model's drag is always closed.
    model_.EndDrag();
    if (dragged_.IsOk())
        tree_->SetItemDropHighlight(dragged_, false);
    dragged_ = wxTreeItemId();
    // The reset is deferred like the hand cursor, so it is applied after the tree has finished its
    // own end-of-drag handling.
    tree_->CallAfter([this] { tree_->SetCursor(wxNullCursor); });
}
