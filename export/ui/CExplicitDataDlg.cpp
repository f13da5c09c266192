/*
 * The constructor runs the "explicit" layout pass, turns its list into five-column rows, and fills
 * a report list with them above a lone OK button. The destructor writes the window rectangle and
 * the column widths to the app profile.
 */
#include "CExplicitDataDlg.h"

#include "AOPcfgNoFileGen.h"
#include "ExplicitDataRows.h"
#include "Profile.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

CExplicitDataDlg::CExplicitDataDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Explicit Messages Data Mapping", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    SetSize(ConvertDialogToPixels(wxSize(428, 285)));
    CentreOnParent();
    list_ = new wxListCtrl(this, 1090, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
    const char* headings[] = {"Tag Name", "Service Code", "Class", "Instance", "Attribute"};
    // The widths are taken from the size set above, so the size must be set first.
    const std::array<int, 5> widths = ExplicitColumnWidths(GetSize().x);
    for (int i = 0; i < 5; ++i)
        list_->InsertColumn(i, headings[i], wxLIST_FORMAT_LEFT, widths[static_cast<size_t>(i)]);

    AOPcfgNoFileGen layout;
    layout.ComputeLayout("explicit");
    for (const ExplicitDataRow& row : ExplicitDataRows(layout.ExplicitDataList())) {
        const long item = list_->InsertItem(list_->GetItemCount(), wxString::FromUTF8(row[0]));
        for (int column = 1; column < 5; ++column)
            list_->SetItem(item, column, wxString::FromUTF8(row[static_cast<size_t>(column)]));
    }

    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
    // Cancel is built but hidden and disabled, which leaves OK as the only button shown.
    cancel->Hide();
    cancel->Disable();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxALL, 6);
    buttons->Add(cancel, 0, wxALL, 6);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 6);
    sizer->Add(buttons, 0, wxEXPAND);
    SetSizer(sizer);
    Layout();
}

CExplicitDataDlg::~CExplicitDataDlg()
{
    // GetRight and GetBottom are inclusive, so adding 1 stores the edge just past the window: left
    // 10 and width 100 give GetRight 109, and 110 is stored.
    const wxRect rect = GetRect();
    std::array<int, 5> widths{};
    // Any column the list lacks keeps width 0.
    for (int i = 0; i < 5 && i < list_->GetColumnCount(); ++i)
        widths[static_cast<size_t>(i)] = list_->GetColumnWidth(i);
    StoreExplicitLayout(AppProfile(), rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1, widths);
}
