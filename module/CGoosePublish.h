#pragma once
// The "GOOSE Publish" page of the GOOSE publishing dialog: at most eight GOOSE objects, added,
// edited and deleted through the GOOSE object editor and stored at once.
#include "CEditGooseItem.h"

#include <functional>

class CGoosePublish {
public:
    static constexpr std::size_t kMaxObjects = 8;
    // Shows the editor modally; the editor's accepted flag tells the result.
    using RunEditor = std::function<void(CEditGooseItem&)>;

    explicit CGoosePublish(GoosePublishingModel& model) : model_(model) {}

    void OnBnClickedNew(const RunEditor& run);
    // Edit of the selected row; quiet for the double click.
    void OnBnClickedEdit(int selectedRow, const RunEditor& run, bool quiet = false);
    void OnBnClickedDelete(int selectedRow);

private:
    void FollowObjects();

    GoosePublishingModel& model_;
};
