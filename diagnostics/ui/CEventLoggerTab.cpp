/*
 * Shows the event log model in a virtual report list: the control asks VirtualList for the text of
 * each visible cell, which is read straight from the model's list. Refresh, a column click and
 * clear each go to the model first. ShowList then resets the row count and repaints, because the
 * control keeps no copy of the rows. Saving reaches only the model and changes nothing shown.
 */
#include "CEventLoggerTab.h"

#include "WxText.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

class CEventLoggerTab::VirtualList : public wxListCtrl {
public:
    VirtualList(wxWindow* parent, const CEventLoggerTabModel& model)
        : wxListCtrl(parent, CEventLoggerTab::IdList, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES),
          model_(model)
    {
    }

    // The control calls this for each cell it draws; a row outside the model's list, such as one
    // left over after the list shrank and before the count was reset, gets an empty string.
    wxString OnGetItemText(long item, long column) const override
    {
        const auto& list = model_.List();
        if (item < 0 || static_cast<size_t>(item) >= list.size())
            return wxString();
        return WxStr(CEventLoggerTabModel::CellText(list[static_cast<size_t>(item)], static_cast<int>(column)));
    }

private:
    const CEventLoggerTabModel& model_;
};

CEventLoggerTab::CEventLoggerTab(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    list_ = new VirtualList(this, model_);
    // The widths are pixels of a dialog font about 6 pixels to the character; they grow with a
    // wider font, and a column is never narrower than its header.
    const double scale = std::max(1.0, list_->GetCharWidth() / 6.0);
    for (int i = 0; i < CEventLoggerTabModel::kColumnCount; ++i) {
        const auto& column = CEventLoggerTabModel::kColumns[i];
        int width = std::max(static_cast<int>(column.width * scale + 0.5),
                             list_->GetTextExtent(column.header).GetWidth() + 2 * list_->GetCharWidth());
        list_->AppendColumn(column.header, column.centred ? wxLIST_FORMAT_CENTRE : wxLIST_FORMAT_LEFT, width);
    }
    auto* refresh = new wxButton(this, IdRefresh, "Refresh");
    auto* log = new wxButton(this, IdLog, "Log");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(refresh, 0, wxRIGHT, 8);
    buttons->Add(log, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(buttons, 0, wxALL, 10);
    SetSizer(sizer);

    refresh->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRefresh(); });
    log->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveLog(); });
    list_->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { OnColumnClick(e.GetColumn()); });
}

wxListCtrl* CEventLoggerTab::List() const
{
    return list_;
}

void CEventLoggerTab::RefreshLog()
{
    // The list is redrawn only when the model reports that its refresh changed something.
    if (model_.Refresh())
        ShowList();
}

void CEventLoggerTab::ClearList()
{
    model_.ClearList();
    ShowList();
}

void CEventLoggerTab::OnRefresh()
{
    model_.OnRefresh();
    ShowList();
}

void CEventLoggerTab::OnSaveLog()
{
    model_.OnSaveLog();
}

void CEventLoggerTab::OnColumnClick(int column)
{
    model_.OnColumnClick(column);
    ShowList();
}

void CEventLoggerTab::ShowList()
{
    // A virtual list learns its row count only from SetItemCount, and Refresh makes it ask again
    // for the text of rows even when the count is unchanged.
    list_->SetItemCount(static_cast<long>(model_.List().size()));
    list_->Refresh();
}
