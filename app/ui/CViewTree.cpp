/*
 * Mirrors the items of a CFileViewCore in a wxTreeCtrl and passes the user's actions back to the
 * core. Sync deletes tree items whose core ids have gone and appends new ones. It then copies
 * text, image, expansion and selection across. items_ maps each core id to its tree item, and each
 * tree item carries its core id as item data. Selection and expansion events go to the core unless
 * syncing_ marks them as Sync's own. A click asks the core for a drag state, which a tree drag
 * turns into a device payload; label edits are decided and applied by the core, deferred through
 * CallAfter.
 */
#include "CViewTree.h"

#include "CMainViewDropTarget.h"
#include "FileHelpers.h"

#include <wx/artprov.h>
#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/imaglist.h>
#include <wx/textctrl.h>

namespace {

// Draws a 16x16 icon: a rounded square in the fill colour with a darker outline and the letter
// centred in bold white.
wxBitmap DrawnImage(const wxColour& fill, const char* letter)
{
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(fill.ChangeLightness(60)));
    dc.SetBrush(wxBrush(fill));
    dc.DrawRoundedRectangle(1, 1, 14, 14, 2);
    dc.SetFont(wxFontInfo(7).Bold());
    dc.SetTextForeground(*wxWHITE);
    const wxSize size = dc.GetTextExtent(letter);
    dc.DrawText(letter, (16 - size.x) / 2, (16 - size.y) / 2);
    // Deselects the bitmap from the DC so the returned bitmap is no longer held by it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Uses the art provider's icon only when it comes back valid at exactly 16x16, the size the image
// list takes; otherwise draws the letter icon.
wxBitmap ArtImage(const wxArtID& id, const wxColour& fill, const char* letter)
{
    const wxBitmap art = wxArtProvider::GetBitmap(id, wxART_OTHER, wxSize(16, 16));
    if (art.IsOk() && art.GetWidth() == 16 && art.GetHeight() == 16)
        return art;
    return DrawnImage(fill, letter);
}

// The images by index: 0 folder, 1 controller, 2 file, 3 missing file, 8 IED.
wxImageList* CreateImages()
{
    auto* images = new wxImageList(16, 16, true);
    const wxBitmap folder = ArtImage(wxART_FOLDER, wxColour(200, 160, 40), "F");
    images->Add(folder);
    images->Add(DrawnImage(wxColour(150, 30, 30), "C"));
    images->Add(ArtImage(wxART_NORMAL_FILE, wxColour(70, 110, 170), "S"));
    images->Add(ArtImage(wxART_MISSING_IMAGE, wxColour(160, 160, 160), "?"));
    // Slots 4 to 7 repeat the folder so that the IED image lands at index 8.
    for (int i = 4; i < 8; ++i)
        images->Add(folder);
    images->Add(DrawnImage(wxColour(30, 120, 60), "I"));
    return images;
}

// An IED whose SCL file has gone shows the no-entry cursor all the way (it can still be dropped).
class DeviceDropSource : public wxDropSource {
public:
    DeviceDropSource(wxDataObject& data, wxWindow* window, bool fileMissing)
        : wxDropSource(data, window), fileMissing_(fileMissing)
    {
    }
    // Returning true tells wxWidgets the cursor was set here, so the default drag cursor does not
    // replace the no-entry one.
    bool GiveFeedback(wxDragResult effect) override
    {
        if (!fileMissing_)
            return wxDropSource::GiveFeedback(effect);
        wxSetCursor(wxCursor(wxCURSOR_NO_ENTRY));
        return true;
    }

private:
    bool fileMissing_;
};

// Stored in each tree item so CoreIdOf can map a tree item back to its core id; the control
// deletes it with the item.
class CoreItemData : public wxTreeItemData {
public:
    explicit CoreItemData(int id) : id(id) {}
    int id;
};

// Files dropped from the desktop.
class TreeFileDropTarget : public wxFileDropTarget {
public:
    TreeFileDropTarget(wxWindow& window, CFileViewCore& core) : window_(window), core_(core) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override
    {
        std::vector<std::string> paths;
        for (const wxString& name : names)
            paths.push_back(name.utf8_string());
        // The add may ask questions: not while the drop is still running.
        CFileViewCore& core = core_;
        // The paths are copied and the core is captured rather than this, so the deferred call
        // needs nothing from the drop target or the drop's own arguments.
        window_.CallAfter([&core, paths] { core.FilesDropped(paths); });
        return true;
    }

private:
    wxWindow& window_;
    CFileViewCore& core_;
};

}  // namespace

CViewTree::CViewTree(wxWindow* parent, CFileViewCore& core)
    : wxTreeCtrl(parent, kControlId, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_SINGLE | wxBORDER_NONE),
      core_(core)
{
    AssignImageList(CreateImages());
    SetDropTarget(new TreeFileDropTarget(*this, core));
    Bind(wxEVT_LEFT_DOWN, &CViewTree::OnLeftDown, this);
    Bind(wxEVT_TREE_BEGIN_DRAG, &CViewTree::OnBeginDrag, this);
    Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CViewTree::OnBeginLabelEdit, this);
    Bind(wxEVT_TREE_END_LABEL_EDIT, &CViewTree::OnEndLabelEdit, this);
    // Sync's own SelectItem, Expand and Collapse fire these events too; syncing_ keeps them from
    // being sent back to the core, and Skip lets the control's default handling run.
    Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
        if (!syncing_)
            core_.Select(CoreIdOf(event.GetItem()));
        event.Skip();
    });
    Bind(wxEVT_TREE_ITEM_EXPANDED, [this](wxTreeEvent& event) {
        if (!syncing_)
            core_.SetExpanded(CoreIdOf(event.GetItem()), true);
        event.Skip();
    });
    Bind(wxEVT_TREE_ITEM_COLLAPSED, [this](wxTreeEvent& event) {
        if (!syncing_)
            core_.SetExpanded(CoreIdOf(event.GetItem()), false);
        event.Skip();
    });
    // Fills the control once the handlers are bound; the events this produces are suppressed by
    // syncing_.
    Sync();
}

CViewTree::~CViewTree() = default;

wxTreeItemId CViewTree::ItemOf(int coreId) const
{
    auto found = items_.find(coreId);
    return found == items_.end() ? wxTreeItemId() : found->second;
}

int CViewTree::CoreIdOf(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return 0;
    const auto* data = static_cast<const CoreItemData*>(GetItemData(item));
    return data ? data->id : 0;
}

void CViewTree::Sync()
{
    syncing_ = true;
    // Items the core no longer has; a descendant goes with its ancestor.
    std::map<int, int> parents;
    // Parents are read before anything is deleted, because deleting an item also deletes its
    // children in the control, after which their ids can no longer be asked for a parent.
    for (const auto& [id, item] : items_)
        parents[id] = CoreIdOf(GetItemParent(item));
    std::vector<int> gone;
    for (const auto& [id, item] : items_)
        if (!core_.Find(id))
            gone.push_back(id);
    // Only the topmost gone item of each branch is deleted: if folder 5 and its child 7 are both
    // gone, parents[7] is 5, which the core no longer finds, so 7 is skipped and deleting 5
    // removes both.
    for (int id : gone) {
        const int parent = parents[id];
        if (parent == 0 || core_.Find(parent))
            Delete(items_[id]);
    }
    // Every gone id leaves the map, whether it was deleted directly or with its ancestor.
    for (int id : gone)
        items_.erase(id);
    if (!gone.empty())
        drag_ = CFileViewCore::DragState();  // its access point may have gone with the items

    // Depth-first walk from the root; children are pushed in reverse so they pop in the core's
    // order, which makes AppendItem add siblings in that order and creates each parent before its
    // children are appended.
    std::vector<int> stack{core_.RootItem()};
    std::vector<int> order;
    while (!stack.empty()) {
        const CFileViewCore::Item* item = core_.Find(stack.back());
        stack.pop_back();
        order.push_back(item->id);
        wxTreeItemId shown = ItemOf(item->id);
        const wxString text = wxString::FromUTF8(item->text);
        if (!shown.IsOk()) {
            if (item->parent == 0)
                shown = AddRoot(text, item->image, item->image, new CoreItemData(item->id));
            else
                shown = AppendItem(ItemOf(item->parent), text, item->image, item->image, new CoreItemData(item->id));
            SetItemBold(shown, item->bold);
            items_[item->id] = shown;
        } else {
            // Known items get only their text and image updated, and only where they differ; the
            // selected icon is kept equal to the normal one.
            if (GetItemText(shown) != text)
                SetItemText(shown, text);
            if (GetItemImage(shown) != item->image) {
                SetItemImage(shown, item->image);
                SetItemImage(shown, item->image, wxTreeItemIcon_Selected);
            }
        }
        stack.insert(stack.end(), item->children.rbegin(), item->children.rend());
    }
    // Expansion is set in a second pass, after every item of the walk exists; items without
    // children are left alone.
    for (int id : order) {
        const CFileViewCore::Item* item = core_.Find(id);
        if (item->children.empty())
            continue;
        const wxTreeItemId shown = ItemOf(id);
        if (item->expanded && !IsExpanded(shown))
            Expand(shown);
        else if (!item->expanded && IsExpanded(shown))
            Collapse(shown);
    }
    // The core's selection is applied last; when it has no tree item, the control's selection
    // stays as it is.
    const wxTreeItemId selected = ItemOf(core_.Selected());
    if (selected.IsOk() && GetSelection() != selected)
        SelectItem(selected);
    syncing_ = false;
}

void CViewTree::ClickItem(const wxTreeItemId& item)
{
    // The core turns the clicked item's id (0 when none) into the drag state that StartDrag later
    // reads.
    drag_ = core_.Click(CoreIdOf(item));
}

wxDragResult CViewTree::StartDrag()
{
    const std::optional<DeviceDragPayload> payload = CFileViewCore::PayloadFor(drag_);
    // A state for which the core gives no payload drags nothing.
    if (!payload)
        return wxDragNone;
    // The data object must outlive DoDragDrop, which uses it through the source; unique_ptr frees
    // it once the drag has ended.
    std::unique_ptr<wxDataObject> data(CMainViewDropTarget::CreateDeviceData(*payload));
    // Only an IED whose SCL file no longer exists gets the no-entry feedback.
    DeviceDropSource source(*data, this, drag_.kind == DeviceKind::Ied && !FileExists(drag_.sclFilePath));
    const wxDragResult result = source.DoDragDrop(wxDrag_CopyOnly);
    // The state serves one drag; the next drag needs a new click.
    drag_ = CFileViewCore::DragState();
    return result;
}

void CViewTree::OnLeftDown(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = HitTest(event.GetPosition(), flags);
    // Each press clears the previous drag state, so a press on blank space or an expand button
    // leaves nothing to drag.
    drag_ = CFileViewCore::DragState();
    if (item.IsOk() && (flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON)))
        ClickItem(item);
    event.Skip();
}

void CViewTree::OnBeginDrag(wxTreeEvent& event)
{
    // Reads the drag state again from the item the event names, then drags only when the core gave
    // it a device kind.
    ClickItem(event.GetItem());
    if (drag_.kind != DeviceKind::None)
        StartDrag();
}

void CViewTree::OnBeginLabelEdit(wxTreeEvent& event)
{
    // The core may refuse the edit; the veto then keeps the edit control from opening.
    if (!core_.BeginLabelEdit(CoreIdOf(event.GetItem()))) {
        event.Veto();
        return;
    }
    // The edit control is made after this event.
    CallAfter([this] {
        // The edit control can still be absent by then, so the length limit is set only when it
        // exists.
        if (wxTextCtrl* edit = GetEditControl())
            edit->SetMaxLength(kMaxGroupNameLength);
    });
}

void CViewTree::OnEndLabelEdit(wxTreeEvent& event)
{
    const int id = CoreIdOf(event.GetItem());
    // A cancelled edit passes no text (nullopt) to the core.
    std::optional<std::string> text;
    if (!event.IsEditCancelled())
        text = event.GetLabel().utf8_string();
    // The core sets the label; the question and the save must not run inside the edit's end.
    event.Veto();
    // The id and text are copied into the deferred call; Sync afterwards shows the label the core
    // settled on.
    CallAfter([this, id, text] {
        core_.EndLabelEdit(id, text);
        Sync();
    });
}
