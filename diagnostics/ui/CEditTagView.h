#pragma once
// "Edit TagView Table": the modal editor of one tag view. The configured tags on the left are
// dragged, one tag or a whole IED group at a time, onto the list on the right; OK stores the view
// under the name typed. The rules are CEditTagViewModel's.
#include "CEditTagViewModel.h"

#include <wx/dialog.h>
#include <wx/treebase.h>

class CDragTreeCtrl;
class CDropListBox;
class CRetEdit;
class wxTreeEvent;

class CEditTagView : public wxDialog {
public:
    static constexpr int kNameLength = 25;

    // formTitle is what the page calls the form; the dialog keeps its own caption.
    CEditTagView(wxWindow* parent, bool editMode, const std::string& viewName, const std::string& formTitle);

    bool Accepted() const { return model_.Accepted(); }
    const std::string& FormTitle() const { return formTitle_; }
    CEditTagViewModel& Model() { return model_; }
    CDragTreeCtrl* Tree() const { return tree_; }
    CDropListBox* List() const { return list_; }
    CRetEdit* NameEdit() const { return name_; }

    void OnOK();

private:
    void OnBeginDrag(wxTreeEvent& event);
    void OnEndDrag(wxTreeEvent& event);

    CEditTagViewModel model_;
    std::string formTitle_;
    CDragTreeCtrl* tree_ = nullptr;
    CDropListBox* list_ = nullptr;
    CRetEdit* name_ = nullptr;
    wxTreeItemId dragged_;
};
