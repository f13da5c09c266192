/*
 * Lists the publishing model's GOOSE objects by name and description, with New, Edit and Delete
 * buttons. Each action goes through the CGoosePublish page model. New and Edit hand it a callback
 * that shows CEditGooseItemDlg modally on the editor it supplies. After every action the list is
 * rebuilt from the shared model, whatever the outcome.
 */
#include "CGoosePublishPage.h"

#include "CEditGooseItemDlg.h"
#include "CGoosePublish.h"
#include "GooseListRows.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

CGoosePublishPage::CGoosePublishPage(wxWindow* parent, GoosePublishingModel& model, CGoosePublish& page)
    : wxPanel(parent), model_(model), page_(page)
{
    list_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 220), wxLC_REPORT | wxLC_SINGLE_SEL);
    AddColumns(list_, {{"Name", 125}, {"Description", 340}});
    // Double-click edits with quiet set to true, while the Edit button passes false.
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Edit(true); });

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* newButton = new wxButton(this, wxID_ANY, "New");
    newButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { New(); });
    auto* editButton = new wxButton(this, wxID_ANY, "Edit");
    editButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Edit(false); });
    auto* deleteButton = new wxButton(this, wxID_ANY, "Delete");
    deleteButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Delete(); });
    // The stretch spacer added before this loop pushes all three buttons to the right edge.
    for (wxButton* button : {newButton, editButton, deleteButton})
        buttons->Add(button, 0, wxLEFT, 8);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list_, 1, wxEXPAND | wxALL, 12);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(top);
    ShowRows();
}

void CGoosePublishPage::ShowRows()
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& o : model_.gooseObjects)
        rows.push_back({o.gooseName, o.description});
    ShowListRows(list_, rows);
}

void CGoosePublishPage::New()
{
    // The page model decides whether to call this callback. The rows are redrawn either way.
    page_.OnBnClickedNew([this](CEditGooseItem& editor) {
        CEditGooseItemDlg dialog(this, editor);
        dialog.ShowModal();
    });
    ShowRows();
}

void CGoosePublishPage::Edit(bool quiet)
{
    page_.OnBnClickedEdit(SelectedRow(list_), [this](CEditGooseItem& editor) {
        CEditGooseItemDlg dialog(this, editor);
        dialog.ShowModal();
    }, quiet);
    ShowRows();
}

void CGoosePublishPage::Delete()
{
    // The selected row is passed exactly as read, and the page model handles the case where no row
    // is selected.
    page_.OnBnClickedDelete(SelectedRow(list_));
    ShowRows();
}
