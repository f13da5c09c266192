/*
 * Applies the dataset editor's result to the shared model. The selected row is checked, then the
 * editor runs, and on acceptance the row is replaced, each GOOSE object naming the old dataset is
 * renamed, and SaveDataset stores the change.
 */
#include "CGooseDataSet.h"

#include "UiServices.h"

#include <algorithm>
#include <climits>

void CGooseDataSet::OnBnClickedEdit(int selectedRow, const RunEditor& run, bool quiet)
{
    if (selectedRow < 0 || selectedRow >= static_cast<int>(model_.datasets.size())) {
        if (!quiet)
            ShowMessage("Please select a valid Dataset to Edit.");
        return;
    }
    const std::string oldName = model_.datasets[selectedRow].name;
    CEditDataSet editor(model_, oldName);
    run(editor);
    if (!editor.accepted)
        return;
    // finalTotal is clamped to INT_MAX before narrowing, and std::stoi throws if groupCount does
    // not parse as an integer.
    model_.datasets[selectedRow] = {editor.finalName, std::stoi(editor.groupCount),
                                    static_cast<int>(std::min<long long>(editor.finalTotal, INT_MAX)),
                                    editor.description};
    for (auto& object : model_.gooseObjects)
        if (object.datasetName == oldName)
            object.datasetName = editor.finalName;
    model_.SaveDataset(oldName, editor.finalName);
}
