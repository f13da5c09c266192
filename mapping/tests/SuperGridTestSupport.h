#pragma once
// Helpers for grid tests: named rows and a view that logs what it is told.
#include "CSuperGridCtrl.h"

#include <string>
#include <vector>

// A record whose first-column text is the name and whose tag name is tagName (the name when empty).
inline CItemInfo* NamedRecord(const std::string& name, const std::string& tagName = "",
                              const std::string& mmsPath = "", const std::string& subscription = "")
{
    auto* record = new CItemInfo;
    record->SetItemText(name);
    record->tagRow.tagName = tagName.empty() ? name : tagName;
    record->tagRow.mmsPath = mmsPath;
    record->tagRow.nonIndexReportName = subscription;
    return record;
}

// The shown rows' first-column texts, separated by blanks; each node's row field must match.
inline std::string ShownRows(const CSuperGridCtrl& grid)
{
    std::string text;
    for (int row = 0; row < grid.GetItemCount(); ++row) {
        CSuperGridCtrl::CTreeItem* node = grid.GetRowNode(row);
        if (!text.empty())
            text += ' ';
        text += node->record->GetItemText();
        if (node->row != row)
            text += "(row " + std::to_string(node->row) + ")";
    }
    return text;
}

// The selected rows' texts.
inline std::string SelectedRows(const CSuperGridCtrl& grid)
{
    std::string text;
    for (int row : grid.GetSelectedRows()) {
        if (!text.empty())
            text += ' ';
        text += grid.GetRowNode(row)->record->GetItemText();
    }
    return text;
}

class RecordingView : public CSuperGridCtrl::IView {
public:
    std::vector<std::string> log;
    void Reset() override { log.push_back("reset"); }
    void NodeAdded(CSuperGridCtrl::CTreeItem*, CSuperGridCtrl::CTreeItem* node) override
    {
        log.push_back("add " + node->record->GetItemText());
    }
    void NodeRemoved(CSuperGridCtrl::CTreeItem*, CSuperGridCtrl::CTreeItem* node) override
    {
        log.push_back("remove " + node->record->GetItemText());
    }
    void NodeExpanded(CSuperGridCtrl::CTreeItem* node) override { log.push_back("expand " + node->record->GetItemText()); }
    void NodeCollapsed(CSuperGridCtrl::CTreeItem* node) override { log.push_back("collapse " + node->record->GetItemText()); }
    void SelectionChanged() override { log.push_back("selection"); }
    void ScrollColumnIntoView(int column) override { log.push_back("column " + std::to_string(column)); }
    void MakeRowVisible(int row) override { log.push_back("visible " + std::to_string(row)); }
    void ShowContextMenu(const std::vector<std::pair<int, std::string>>& entries) override
    {
        std::string text = "menu";
        for (const auto& [command, caption] : entries)
            text += " " + std::to_string(command) + " " + caption;
        log.push_back(text);
    }
};
