#pragma once
// The "DataSet" page of the GOOSE publishing dialog: the datasets and their edit sequence.
#include "CEditDataSet.h"

#include <functional>

class CGooseDataSet {
public:
    // Shows the editor modally; the editor's accepted flag tells the result.
    using RunEditor = std::function<void(CEditDataSet&)>;

    explicit CGooseDataSet(GoosePublishingModel& model) : model_(model) {}

    // Eight datasets in memory when the project has none.
    void OnInitDialog() { model_.AddDefaultDatasets(); }
    // Edit (button) of the selected row; quiet for the double click.
    void OnBnClickedEdit(int selectedRow, const RunEditor& run, bool quiet = false);

private:
    GoosePublishingModel& model_;
};
