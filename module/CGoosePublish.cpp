/*
 * Handles the GOOSE Publish page's buttons over the shared model. New and Edit run a
 * CEditGooseItem through the caller's RunEditor and, only once it is accepted, write its object
 * into model_.gooseObjects and store it with SaveGooseObject(old name, new name). Delete erases
 * after a Yes answer and stores with an empty new name. The document's m_bGooseObjects flag
 * follows whether objects remain.
 */
#include "CGoosePublish.h"

#include "CMainDoc.h"
#include "UiServices.h"

#include <algorithm>

void CGoosePublish::FollowObjects()
{
    // Runs after every Delete, answered Yes or not, so the flag turns false once the last object
    // is gone.
    model_.Document().m_bGooseObjects = !model_.gooseObjects.empty();
}

void CGoosePublish::OnBnClickedNew(const RunEditor& run)
{
    if (model_.gooseObjects.size() >= kMaxObjects) {
        ShowMessage("Cannot create more than 8 Goose Objects.");
        return;
    }
    // An object can only publish a dataset with at least one FCDA object, so with none the editor
    // is not opened.
    if (std::none_of(model_.datasets.begin(), model_.datasets.end(),
                     [](const _DATASET_ROW& d) { return d.fcdaObjectCount > 0; })) {
        ShowMessage("No Dataset is available to create Goose Object.");
        return;
    }
    CEditGooseItem editor(model_, "GOOSE Form (New)", {});
    run(editor);
    if (!editor.accepted)
        return;
    model_.gooseObjects.push_back(editor.object);
    // An empty old name marks the call as an addition.
    model_.SaveGooseObject("", editor.object.gooseName);
    if (!model_.gooseObjects.empty())
        model_.Document().m_bGooseObjects = true;
}

void CGoosePublish::OnBnClickedEdit(int selectedRow, const RunEditor& run, bool quiet)
{
    if (selectedRow < 0 || selectedRow >= static_cast<int>(model_.gooseObjects.size())) {
        if (!quiet)
            ShowMessage("Please select a valid GOOSE Item to Edit.");
        return;
    }
    const std::string oldName = model_.gooseObjects[selectedRow].gooseName;
    const auto found = std::find_if(model_.gooseObjects.begin(), model_.gooseObjects.end(),
                                    [&](const _GOOSE_OBJECT_ROW& o) { return o.gooseName == oldName; });
    // The editor works on a copy, so the model row changes only when the edit is accepted.
    CEditGooseItem editor(model_, "GOOSE Form (Edit)", *found);
    run(editor);
    if (!editor.accepted)
        return;
    *found = editor.object;
    model_.SaveGooseObject(oldName, editor.object.gooseName);
}

void CGoosePublish::OnBnClickedDelete(int selectedRow)
{
    if (selectedRow < 0 || selectedRow >= static_cast<int>(model_.gooseObjects.size())) {
        ShowMessage("Please select a valid GOOSE Item!");
        return;
    }
    if (ShowMessage("This action will delete the selected GOOSE Item. Continue?", MsgButtons::YesNo,
                    MsgIcon::Question) == MsgAnswer::Yes) {
        const std::string name = model_.gooseObjects[selectedRow].gooseName;
        const auto found = std::find_if(model_.gooseObjects.begin(), model_.gooseObjects.end(),
                                        [&](const _GOOSE_OBJECT_ROW& o) { return o.gooseName == name; });
        model_.gooseObjects.erase(found);
        model_.SaveGooseObject(name, "");
    }
    FollowObjects();
}
