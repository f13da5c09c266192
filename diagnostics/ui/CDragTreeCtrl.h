#pragma once
// The editor's tree of configured tags: items are dragged from it onto the tag list. It shows the
// editor model's items and knows each item's model index.
#include "CIndexedTreeCtrl.h"

class CEditTagViewModel;

class CDragTreeCtrl : public CIndexedTreeCtrl {
public:
    explicit CDragTreeCtrl(wxWindow* parent, wxWindowID id = 1012);

    // Builds the items; the root is expanded.
    void ShowItems(const CEditTagViewModel& model);
};
