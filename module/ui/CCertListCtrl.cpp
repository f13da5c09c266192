/*
 * Shows the page model's certificates as a two-column report list and sends deletions back to that
 * model. A right press over a row opens a one-item popup menu, and the Delete key in the list does
 * the same work. Both collect the selected row indices, and the list is rebuilt only when the
 * model reports that something was deleted. On every resize, the name column is stretched to fill
 * whatever width the number column leaves.
 */
#include "CCertListCtrl.h"

#include "CertificatePageModel.h"

#include <wx/menu.h>

namespace {
constexpr int kNumberWidth = 70;
constexpr int kDeleteCommand = wxID_DELETE;
}  // namespace

CCertListCtrl::CCertListCtrl(wxWindow* parent, CertificatePageModel& model)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(360, 180), wxLC_REPORT), model_(model)
{
    AppendColumn("Cert No", wxLIST_FORMAT_LEFT, kNumberWidth);
    AppendColumn("Certificate Name", wxLIST_FORMAT_LEFT, 280);
    Bind(wxEVT_RIGHT_DOWN, &CCertListCtrl::OnRightDown, this);
    Bind(wxEVT_LIST_KEY_DOWN, &CCertListCtrl::OnKeyDown, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        FitNameColumn();
        event.Skip();
    });
    Refill();
}

void CCertListCtrl::FitNameColumn()
{
    // Example: a client width of 400 gives 330. A width of 150 or less gives 80 or less, and the
    // name column then keeps its current width.
    const int rest = GetClientSize().GetWidth() - kNumberWidth;
    if (rest > 80)
        SetColumnWidth(1, rest);
}

void CCertListCtrl::Refill()
{
    DeleteAllItems();
    long row = 0;
    for (const _CERT_FILE& entry : model_.Entries()) {
        // The number is the row position plus one, not a stored value, so the remaining rows
        // renumber after a deletion.
        InsertItem(row, wxString::Format("%ld", row + 1));
        SetItem(row, 1, wxString::FromUTF8(CertificatePageModel::ShownName(entry)));
        ++row;
    }
}

std::vector<int> CCertListCtrl::SelectedRows() const
{
    std::vector<int> rows;
    for (long item = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(item));
    return rows;
}

void CCertListCtrl::DeleteSelected()
{
    // When the model deletes nothing, the list and its selection stay exactly as they were.
    if (model_.DeleteSelectedCertificates(SelectedRows()))
        Refill();
}

void CCertListCtrl::OnRightDown(wxMouseEvent& event)
{
    // Only over a row; the press leaves the selection as it is.
    int flags = 0;
    if (HitTest(event.GetPosition(), flags) == wxNOT_FOUND)
        return;
    wxMenu menu;
    menu.Append(kDeleteCommand, "D&elete");
    // The call returns the chosen id, or a different id when the menu is dismissed, so dismissing
    // it deletes nothing.
    if (GetPopupMenuSelectionFromUser(menu, event.GetPosition()) == kDeleteCommand)
        DeleteSelected();
}

void CCertListCtrl::OnKeyDown(wxListEvent& event)
{
    if (event.GetKeyCode() == WXK_DELETE)
        DeleteSelected();
    else
        event.Skip();
}
