/*
 * Lets the user edit the model's IED name and shows four read-only counts that the model computes.
 * The constructor calls the model's OnInitDialog before it reads iedName, so the edit starts with
 * whatever that call leaves. Each change to the text goes to the model, which may rewrite the
 * name. Update copies the text into the model, runs OnBnClickedUpdate and shows the result. The
 * count boxes show "0" until RefreshSummary fills them.
 */
#include "CGooseSummaryPage.h"

#include "CGooseSummary.h"
#include "CRetEdit.h"
#include "PropertyPageControls.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

CGooseSummaryPage::CGooseSummaryPage(wxWindow* parent, CGooseSummary& model) : wxPanel(parent), model_(model)
{
    // Must come before the next line, which reads iedName into the edit.
    model_.OnInitDialog();
    name_ = new CRetEdit(this, wxID_ANY, wxString::FromUTF8(model_.iedName));
    name_->SetIdentifier(true);
    name_->SetMaxLength(CGooseSummary::kIedNameLength);
    // Each change stores the text, lets OnEnChangeIedName adjust it and returns the adjusted name;
    // ForwardText writes that back only when it differs, so a character the model drops disappears
    // from the edit.
    ForwardText(name_, [this](const std::string& text) {
        model_.iedName = text;
        model_.OnEnChangeIedName();
        return model_.iedName;
    });
    auto* update = new wxButton(this, wxID_ANY, "Update");
    update->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        model_.iedName = name_->GetValue().utf8_string();
        model_.OnBnClickedUpdate();
        // ChangeValue raises no text event, so writing the result back does not run the forwarding
        // handler above a second time.
        name_->ChangeValue(wxString::FromUTF8(model_.iedName));
    });

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    AddLabel(nameRow, this, "IED Name");
    nameRow->Add(name_, 1, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 8);
    nameRow->Add(update, 0, wxALIGN_CENTER_VERTICAL);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Summary");
    // Two columns, label then value; column 0 takes the spare width, so the value boxes keep their
    // fixed size at the right.
    auto* grid = new wxFlexGridSizer(2, 6, 12);
    grid->AddGrowableCol(0, 1);
    const char* const labels[] = {"GOOSE Publish Object Count", "Dataset Count", "Total Data Objects Count",
                                  "Total Number of Backplane Connections Required (including padding)"};
    // The order of counts_ here is the order used by Count(index) and by the values array in
    // RefreshSummary.
    for (int i = 0; i < 4; ++i) {
        AddLabel(grid, box->GetStaticBox(), labels[i]);
        counts_[i] = new wxTextCtrl(box->GetStaticBox(), wxID_ANY, "0", wxDefaultPosition, wxDefaultSize,
                                    wxTE_READONLY | wxTE_RIGHT);
        // Wide enough for seven digits in the control's own font.
        counts_[i]->SetInitialSize(counts_[i]->GetSizeFromTextSize(counts_[i]->GetTextExtent("0000000")));
        grid->Add(counts_[i]);
    }
    box->Add(grid, 0, wxEXPAND | wxALL, 8);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(nameRow, 0, wxEXPAND | wxALL, 12);
    top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizer(top);
}

void CGooseSummaryPage::RefreshSummary()
{
    // The four strings are computed again before they are read; their order matches the labels.
    model_.UpdateCounts();
    const std::string* values[] = {&model_.objectCount, &model_.datasetCount, &model_.dataObjectCount,
                                   &model_.connectionCount};
    for (int i = 0; i < 4; ++i)
        counts_[i]->ChangeValue(wxString::FromUTF8(*values[i]));
}
