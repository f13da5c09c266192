#pragma once
// The project document's views for tests: every call is recorded in order as a short text
// ("update", "click", "buttons", "tree", "tags", "network", "close", "input on", "input off",
// "refresh", "title", "list", "group", "show", "deleted"), with what it carried; the answers
// come from fields the test sets. For test programs that link the project model.
#include "IDocumentViews.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

class RecordingViews : public IDocumentViews {
public:
    // Answers.
    int currentId = 0;
    std::string treeGroup = "IEC 61850 Configurations";
    // Runs when the tree is asked to list a file's IEDs (a test may refuse them there).
    std::function<void(const std::string& path)> onListFile;

    // What was asked.
    std::vector<std::string> calls;
    std::vector<int> clicked;
    std::vector<std::string> listedFiles;
    std::map<int, bool> buttonShown;
    std::string title;

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

    int CurrentDeviceButtonId() const override { return currentId; }
    void UpdateAllViews() override { calls.push_back("update"); }
    void ClickDeviceButton(int controlId) override
    {
        calls.push_back("click");
        clicked.push_back(controlId);
    }
    void RefreshProjectTree() override { calls.push_back("refresh"); }
    void SetMainTitle(const std::string& text) override
    {
        calls.push_back("title");
        title = text;
    }
    std::string SelectedTreeGroupText() const override { return treeGroup; }
    void AddIedFileItems(const std::string& path, const std::string&) override
    {
        calls.push_back("list");
        listedFiles.push_back(path);
        if (onListFile)
            onListFile(path);
    }
    void AddTreeGroup() override { calls.push_back("group"); }
    void ShowIedButton(int controlId, bool shown) override
    {
        calls.push_back("show");
        buttonShown[controlId] = shown;
    }
    void DeviceDeleted() override { calls.push_back("deleted"); }
    void ClearProjectButtons() override { calls.push_back("buttons"); }
    void ClearProjectTree() override { calls.push_back("tree"); }
    void EmptyTagListPane() override { calls.push_back("tags"); }
    void RebuildNetworkView() override { calls.push_back("network"); }
    void CloseMainFrame() override { calls.push_back("close"); }
    void SetInputEnabled(bool enabled) override { calls.push_back(enabled ? "input on" : "input off"); }
};
