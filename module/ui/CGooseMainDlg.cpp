/*
 * Opens the GOOSE publishing settings as three notebook pages over one shared
 * GoosePublishingModel. Open first checks that the document's tables load, and shows the dialog
 * only when they do. Each page rebuilds its view whenever it becomes the selected page, and OK
 * repaints the owner window before closing.
 */
#include "CGooseMainDlg.h"

#include "CGooseDataSetPage.h"
#include "CGoosePublishPage.h"
#include "CGooseSummaryPage.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

bool CGooseMainDlg::Open(wxWindow* parent, CMainDoc& document)
{
    // A temporary model only checks that the tables load. The dialog then builds its own model
    // from the document.
    if (!GoosePublishingModel(document).LoadGooseTables())
        return false;
    CGooseMainDlg dialog(parent, document);
    dialog.ShowModal();
    return true;
}

CGooseMainDlg::CGooseMainDlg(wxWindow* parent, CMainDoc& document)
    : wxDialog(parent, wxID_ANY, "GOOSE Publish Settings"), model_(document)
{
    notebook_ = new wxNotebook(this, wxID_ANY);
    // The General page reads the tables; the other two show what it read.
    general_ = new CGooseSummaryPage(notebook_, summary_);
    dataSets_ = new CGooseDataSetPage(notebook_, model_, dataSet_);
    publish_ = new CGoosePublishPage(notebook_, model_, publishModel_);
    notebook_->AddPage(general_, "General");
    notebook_->AddPage(dataSets_, "DataSet");
    notebook_->AddPage(publish_, "GOOSE Publish");
    notebook_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        // The indices follow the order the pages were added, and any index other than 0 or 1
        // refreshes the publish page.
        if (event.GetSelection() == 0)
            general_->RefreshSummary();
        else if (event.GetSelection() == 1)
            dataSets_->ShowRows();
        else
            publish_->ShowRows();
        event.Skip();
    });
    general_->RefreshSummary();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(notebook_, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    SetMinSize(GetSize());
    CentreOnParent();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // The owner is repainted before the dialog closes, since changes were stored while the
        // dialog was open.
        if (wxWindow* owner = GetParent())
            owner->Refresh(true);
        EndModal(wxID_OK);
    }, wxID_OK);
}
