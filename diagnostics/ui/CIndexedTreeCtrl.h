#pragma once
// A tree control whose items stand for the items of a model, by index.
#include <wx/treectrl.h>

#include <vector>

class CIndexedTreeCtrl : public wxTreeCtrl {
public:
    using wxTreeCtrl::wxTreeCtrl;

    // The model index of an item (-1 when it is none of them), and the reverse.
    int IndexOf(const wxTreeItemId& id) const
    {
        for (size_t i = 0; i < ids_.size(); ++i)
            if (ids_[i] == id)
                return static_cast<int>(i);
        return -1;
    }
    wxTreeItemId ItemAt(int index) const
    {
        return index >= 0 && index < static_cast<int>(ids_.size()) ? ids_[static_cast<size_t>(index)] : wxTreeItemId();
    }

protected:
    std::vector<wxTreeItemId> ids_;   // in model order
};
