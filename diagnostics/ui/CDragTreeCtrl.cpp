/*
 * Fills an indexed tree from the editor model's items in model order, so position i in ids_ is
 * model item i.
 */
#include "CDragTreeCtrl.h"

#include "CEditTagViewModel.h"
#include "WxText.h"

CDragTreeCtrl::CDragTreeCtrl(wxWindow* parent, wxWindowID id)
    : CIndexedTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN)
{
}

void CDragTreeCtrl::ShowItems(const CEditTagViewModel& model)
{
    DeleteAllItems();
    ids_.clear();
    for (const auto& item : model.TreeItems()) {
        // A negative parent makes the root. Any other item needs its parent earlier in the list,
        // because it indexes ids_.
        if (item.parent < 0)
            ids_.push_back(AddRoot(WxStr(item.text)));
        else
            ids_.push_back(AppendItem(ids_[static_cast<size_t>(item.parent)], WxStr(item.text)));
    }
    if (!ids_.empty())
        Expand(ids_.front());
}

