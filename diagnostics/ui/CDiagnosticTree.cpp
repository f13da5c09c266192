/*
 * Shows CDiagnosticTreeModel's items in a wxTreeCtrl and mirrors the model's text and its spin
 * range, position and visibility into the panes given by SetPanes. Each entry point calls the
 * model and then Sync. Sync rebuilds the items only when the model's generation changed, updates
 * the panes, and rearms the one-shot RefreshTimer for the model's next due time. ids_ maps model
 * indices to tree item ids and is rebuilt together with the items.
 */
#include "CDiagnosticTree.h"

#include "WxText.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

CDiagnosticTree::CDiagnosticTree(wxWindow* parent)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE),
      timer_(*this)
{
    SetIndent(10);
    Bind(wxEVT_TREE_SEL_CHANGED, &CDiagnosticTree::OnSelChanged, this);
}

CDiagnosticTree::~CDiagnosticTree()
{
    timer_.Stop();
}

void CDiagnosticTree::SetPanes(wxTextCtrl* text, wxSpinButton* spin)
{
    text_ = text;
    spin_ = spin;
}

void CDiagnosticTree::RefreshTimer::Notify()
{
    // The timer is one-shot; Sync after Service either rearms it for the next tick or leaves it
    // stopped.
    tree_.model_.Service();
    tree_.Sync();
}

bool CDiagnosticTree::LoadDrivers(const std::string& address)
{
    // Timers stop before anything that may show a box.
    timer_.Stop();
    bool ok = model_.LoadDrivers(address);
    Sync();
    return ok;
}

void CDiagnosticTree::RefreshSelected()
{
    timer_.Stop();
    model_.RefreshSelected();
    Sync();
}

void CDiagnosticTree::StopAutoRefresh()
{
    model_.StopAutoRefresh();
    Sync();
}

void CDiagnosticTree::Clear()
{
    model_.Clear();
    Sync();
}

void CDiagnosticTree::SelectModelItem(int item)
{
    auto it = ids_.find(item);
    if (it != ids_.end())
        SelectItem(it->second);
}

void CDiagnosticTree::OnSelChanged(wxTreeEvent& event)
{
    // Selection events fired while Rebuild deletes and appends items are ignored here. A tree item
    // missing from ids_ reaches the model as -1.
    if (rebuilding_)
        return;
    int item = -1;
    for (const auto& [id, treeId] : ids_)
        if (treeId == event.GetItem())
            item = id;
    timer_.Stop();
    model_.OnSelChanged(item);
    Sync();
}

void CDiagnosticTree::Rebuild()
{
    rebuilding_ = true;
    DeleteAllItems();
    ids_.clear();
    const auto& items = model_.Items();
    // An empty model leaves the tree empty; otherwise item 0 becomes the root.
    if (!items.empty()) {
        ids_[0] = AddRoot(WxStr(items[0].text));
        // Items come in display order below their parent; parents before children.
        std::vector<int> pending{0};
        // The traversal works as a stack. Each parent's children are appended in their listed
        // order, so siblings keep display order, and each child is pushed to have its own children
        // appended after. The children lists have to form a tree over existing indices.
        while (!pending.empty()) {
            int parent = pending.back();
            pending.pop_back();
            for (int child : items[parent].children) {
                ids_[child] = AppendItem(ids_[parent], WxStr(items[child].text));
                pending.push_back(child);
            }
        }
        ExpandAll();
    }
    // Recording the generation lets the next Sync skip the rebuild until the model changes its
    // items.
    generation_ = model_.ItemsGeneration();
    rebuilding_ = false;
}

void CDiagnosticTree::ShowText(const std::string& text)
{
    model_.SetText(text);
    Sync();
}

void CDiagnosticTree::Sync()
{
    if (generation_ != model_.ItemsGeneration())
        Rebuild();
    if (text_) {
        wxString value = WxStr(model_.Text());
        value.Replace("\r\n", "\n");
        // Comparing after turning CRLF into LF keeps an unchanged text from being written again.
        if (value != text_->GetValue()) {
            // Keep the reader's place when the text keeps its length in lines.
            long column = 0, top = 0;
            // A hit test just inside the top-left corner gives the first visible line; if it
            // fails, the place is not restored.
            if (text_->HitTest(wxPoint(4, 4), &column, &top) == wxTE_HT_UNKNOWN)
                top = 0;
            int lines = text_->GetNumberOfLines();
            text_->ChangeValue(value);
            if (top > 0 && text_->GetNumberOfLines() == lines) {
                // Jumping to the end first makes the second ShowPosition scroll back up to the
                // saved line rather than stop with that line at the bottom.
                text_->ShowPosition(text_->GetLastPosition());
                text_->ShowPosition(text_->XYToPosition(0, top));
            }
        }
    }
    if (spin_) {
        // A negative SpinMax is clamped to 0 so the range stays valid.
        spin_->SetRange(0, std::max(model_.SpinMax(), 0));
        spin_->SetValue(model_.SpinPos());
        if (spin_->IsShown() != model_.SpinVisible()) {
            spin_->Show(model_.SpinVisible());
            // The parent is laid out again so its sizer accounts for the spin being shown or
            // hidden.
            spin_->GetParent()->Layout();
        }
    }
    // A negative due time leaves the timer stopped, and 0 is raised to 1 ms for StartOnce.
    long long due = model_.DueInMs();
    if (due < 0)
        timer_.Stop();
    else
        timer_.StartOnce(static_cast<int>(std::max(due, 1LL)));
}
