/*
 * Lists the publishing model's datasets and opens the dataset editor for the selected row. Edit
 * gives the page model the selected row and a callback that shows CEditDataSetDlg modally. The
 * list is rebuilt afterwards whether or not the editor opened.
 */
#include "CGooseDataSetPage.h"

#include "CEditDataSetDlg.h"
#include "CGooseDataSet.h"
#include "GooseListRows.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

CGooseDataSetPage::CGooseDataSetPage(wxWindow* parent, GoosePublishingModel& model, CGooseDataSet& page)
    : wxPanel(parent), model_(model), page_(page)
{
    page_.OnInitDialog();
    list_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 220), wxLC_REPORT | wxLC_SINGLE_SEL);
    AddColumns(list_, {{"Name", 100}, {"FCDA Objects (count)", 120}, {"Bytes (count)", 75}, {"Description", 200}});
    auto* edit = new wxButton(this, wxID_ANY, "Edit");
    edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Edit(false); });
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { Edit(true); });

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list_, 1, wxEXPAND | wxALL, 12);
    top->Add(edit, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(top);
    ShowRows();
}

void CGooseDataSetPage::ShowRows()
{
    std::vector<std::vector<std::string>> rows;
    for (const auto& d : model_.datasets)
        rows.push_back({d.name, std::to_string(d.fcdaObjectCount), std::to_string(d.byteCount), d.description});
    ShowListRows(list_, rows);
}

void CGooseDataSetPage::Edit(bool quiet)
{
    // Double-click passes quiet as true and the Edit button passes false. What quiet changes is up
    // to the page model.
    page_.OnBnClickedEdit(SelectedRow(list_), [this](CEditDataSet& editor) {
        CEditDataSetDlg dialog(this, editor);
        dialog.ShowModal();
    }, quiet);
    ShowRows();
}
