#pragma once
// The document's views as the main frame gives them: the tree's calls go to the core.
#include "CFileViewCore.h"
#include "IDocumentViews.h"

class TreeViews : public IDocumentViews {
public:
    CFileViewCore* tree = nullptr;
    int CurrentDeviceButtonId() const override { return 0; }
    void UpdateAllViews() override {}
    void ClickDeviceButton(int) override {}
    std::string SelectedTreeGroupText() const override { return tree->SelectedGroupText(); }
    void AddIedFileItems(const std::string& path, const std::string& name) override { tree->AddIedFileItems(path, name); }
    void AddTreeGroup() override { tree->AddGroup(); }
    void RefreshProjectTree() override { tree->RefreshTree(); }
};
