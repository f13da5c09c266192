#pragma once
// The "DataSet" page of the GOOSE publishing dialog: the datasets, edited one at a time.
#include <wx/panel.h>

class CGooseDataSet;
class GoosePublishingModel;
class wxListCtrl;

class CGooseDataSetPage : public wxPanel {
public:
    CGooseDataSetPage(wxWindow* parent, GoosePublishingModel& model, CGooseDataSet& page);

    wxListCtrl* List() const { return list_; }
    void ShowRows();
    void Edit(bool quiet);

private:
    GoosePublishingModel& model_;
    CGooseDataSet& page_;
    wxListCtrl* list_ = nullptr;
};
