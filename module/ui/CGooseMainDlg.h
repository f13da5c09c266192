#pragma once
// "GOOSE Publish Settings": the General, DataSet and GOOSE Publish pages. Every change is stored
// when it is made; OK only closes the dialog.
#include "CGooseDataSet.h"
#include "CGoosePublish.h"
#include "CGooseSummary.h"

#include <wx/dialog.h>

class CGooseDataSetPage;
class CGoosePublishPage;
class CGooseSummaryPage;
class wxNotebook;

class CGooseMainDlg : public wxDialog {
public:
    CGooseMainDlg(wxWindow* parent, CMainDoc& document);
    // Shows the dialog modally. A damaged publishing table opens nothing (after its message):
    // false then.
    static bool Open(wxWindow* parent, CMainDoc& document);

    GoosePublishingModel& Model() { return model_; }
    wxNotebook* Notebook() const { return notebook_; }
    CGooseSummaryPage* GeneralPage() const { return general_; }
    CGooseDataSetPage* DataSetPage() const { return dataSets_; }
    CGoosePublishPage* PublishPage() const { return publish_; }

private:
    GoosePublishingModel model_;
    CGooseSummary summary_{model_};
    CGooseDataSet dataSet_{model_};
    CGoosePublish publishModel_{model_};
    wxNotebook* notebook_ = nullptr;
    CGooseSummaryPage* general_ = nullptr;
    CGooseDataSetPage* dataSets_ = nullptr;
    CGoosePublishPage* publish_ = nullptr;
};
