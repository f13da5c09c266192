#pragma once
// The "GOOSE Publish" page of the GOOSE publishing dialog: New, Edit and Delete of the objects.
#include <wx/panel.h>

class CGoosePublish;
class GoosePublishingModel;
class wxListCtrl;

class CGoosePublishPage : public wxPanel {
public:
    CGoosePublishPage(wxWindow* parent, GoosePublishingModel& model, CGoosePublish& page);

    wxListCtrl* List() const { return list_; }
    void ShowRows();
    void New();
    void Edit(bool quiet);
    void Delete();

private:
    GoosePublishingModel& model_;
    CGoosePublish& page_;
    wxListCtrl* list_ = nullptr;
};
