/*
 * Shows a mapping dialog with a source tag list, a tab control of target lists (Inputs, Outputs,
 * Msgs), placement buttons and a painted strip of ten connection cells between page buttons. All
 * mapping state lives in a CAOPPLCMapDlgCore that the dialog, the tab control and the strip share.
 * Each button, key, drop or strip click calls into the core and then RefreshLists. RefreshLists
 * rebuilds the source rows and the tab rows, updates the caption and the strip, and widens the
 * lists if new text needs room. OK and Cancel go to the core before the dialog closes.
 */
#include "CAOPPLCMapDlg.h"

#include "CEIPMapListCtrl.h"
#include "CEIPMapRowList.h"
#include "CEIPMapTabCtrl.h"
#include "CImageButton.h"
#include "CMainDoc.h"
#include "ResourceImages.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

CAOPPLCMapDlg::CAOPPLCMapDlg(wxWindow* parent, CMainDoc& document)
    : MyCDialogEx(parent, wxID_ANY, "Ethernet/IP Mapping"), core_(document)
{
    auto* panel = new wxPanel(this);
    source_ = new CEIPMapListCtrl(panel);
    source_->SetMinSize(wxSize(330, 500));
    source_->SetDropHandlers([this](const wxPoint& point) { return AcceptsDrop(point); },
                             [this](const wxPoint& point) { DropAt(point); });
    // The tab control calls RefreshLists after its own changes, so the source list and the strip
    // follow them.
    tabs_ = new CEIPMapTabCtrl(panel, core_, [this] { RefreshLists(); });
    tabs_->SetMinSize(wxSize(440, 500));
    // Room for the longest texts: the source rows and the built-in rows of the MSGs list.
    ShowSourceRows();
    core_.currentTab = CAOPPLCMapDlgCore::Msgs;
    tabs_->RefreshRows();
    core_.currentTab = CAOPPLCMapDlgCore::Inputs;
    WidenListsToColumns();
    rpi_ = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(core_.RpiCaption()));
    strip_ = new CCustomSlider(panel, core_, [this] { RefreshLists(); });
    // The viewing caption is changed later through this pointer; RefreshLists rewrites it.
    viewing_ = new wxStaticText(panel, 1122, wxString::FromUTF8(core_.ViewingText()));

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    // The four buttons are kept so they can be enabled or disabled together below.
    for (auto [id, label] : {std::pair{kResetAll, " Reset  All"}, std::pair{kAutoAssign, " Auto Assign"},
                             std::pair{kUndo, "Undo"}, std::pair{kAssign, "Assign"}}) {
        auto* button = new wxButton(panel, id, label);
        placementButtons_.push_back(button);
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 8);
    }
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(panel, wxID_OK, "OK"), 0, wxEXPAND | wxBOTTOM, 8);
    buttons->Add(new wxButton(panel, wxID_CANCEL, "Cancel"), 0, wxEXPAND);

    // Index 0 holds the up button and index 1 the down button; each has its own command id.
    for (bool down : {false, true}) {
        auto* button = new CImageButton(panel, down ? kPageDown : kPageUp, "", wxDefaultPosition, wxSize(45, 28));
        button->SetTextColor(wxColour(200, 0, 0));
        button->SetLayout(IMGBTN_VCENTRE | IMGBTN_HCENTRE);
        button->SetBitmap(down ? IDB_PAGE_DOWN : IDB_PAGE_UP, wxColour(255, 0, 255));
        pageButtons_[down ? 1 : 0] = button;
    }
    auto* stripColumn = new wxBoxSizer(wxVERTICAL);
    stripColumn->Add(new wxStaticText(panel, wxID_ANY, "Conn"), 0, wxALIGN_CENTER | wxBOTTOM, 4);
    stripColumn->Add(pageButtons_[0], 0, wxALIGN_CENTER | wxBOTTOM, 2);
    stripColumn->Add(strip_, 0, wxALIGN_CENTER);
    stripColumn->Add(pageButtons_[1], 0, wxALIGN_CENTER | wxTOP, 2);

    auto* right = new wxBoxSizer(wxVERTICAL);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(viewing_, 0, wxALIGN_CENTER_VERTICAL);
    header->AddStretchSpacer();
    header->Add(rpi_, 0, wxALIGN_CENTER_VERTICAL);
    right->Add(header, 0, wxEXPAND | wxBOTTOM, 4);
    right->Add(tabs_, 1, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(source_, 0, wxEXPAND | wxALL, 6);
    row->Add(buttons, 0, wxEXPAND | wxTOP | wxBOTTOM, 6);
    row->Add(right, 1, wxEXPAND | wxALL, 6);
    row->Add(stripColumn, 0, wxTOP | wxRIGHT, 6);
    panel->SetSizer(row);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(sizer);

    CreateBars(false, true);
    SetMessageText(wxString::FromUTF8(core_.StatusText()));
    // Placement is checked once, when the dialog is built; the buttons do not change state later.
    for (wxButton* button : placementButtons_)
        button->Enable(core_.PlacementAllowed());
    // The page buttons stay disabled when the gateway model is 1.
    const bool paging = document.m_project.gatewayModel != 1;
    for (CImageButton* button : pageButtons_)
        button->Enable(paging);
    Bind(wxEVT_BUTTON, &CAOPPLCMapDlg::Command, this, kResetAll);
    Bind(wxEVT_BUTTON, &CAOPPLCMapDlg::Command, this, kAutoAssign);
    Bind(wxEVT_BUTTON, &CAOPPLCMapDlg::Command, this, kUndo);
    Bind(wxEVT_BUTTON, &CAOPPLCMapDlg::Command, this, kAssign);
    Bind(wxEVT_BUTTON, &CAOPPLCMapDlg::Command, this, kPageUp);
    Bind(wxEVT_BUTTON, &CAOPPLCMapDlg::Command, this, kPageDown);
    // The keypad's Up/Page Up and Down/Page Down step the selected connection.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        // The keypad digits 8/9 and 2/3 count as well as the arrow and page keys, so stepping
        // works with Num Lock on or off.
        if (key == WXK_NUMPAD_UP || key == WXK_NUMPAD_PAGEUP || key == WXK_NUMPAD8 || key == WXK_NUMPAD9)
            core_.Step(false);
        else if (key == WXK_NUMPAD_DOWN || key == WXK_NUMPAD_PAGEDOWN || key == WXK_NUMPAD2 || key == WXK_NUMPAD3)
            core_.Step(true);
        else {
            // Any other key goes on to normal handling, and no refresh is done.
            event.Skip();
            return;
        }
        RefreshLists();
    });
    CentreOnParent();
    // The first full refresh fills the lists, the caption and the strip from the core.
    RefreshLists();
}

CEIPMapRowList* CAOPPLCMapDlg::TabList(int tab) const
{
    return tabs_->List(tab);
}

// A drop counts only when placement is allowed and the screen point falls inside the source list
// or the tab control. The source list uses this both to test a drop and, through DropAt, to carry
// it out.
bool CAOPPLCMapDlg::AcceptsDrop(const wxPoint& screenPoint) const
{
    if (!core_.PlacementAllowed())
        return false;
    for (const wxWindow* list : {static_cast<wxWindow*>(source_), static_cast<wxWindow*>(tabs_)}) {
        if (list->GetScreenRect().Contains(screenPoint))
            return true;
    }
    return false;
}

void CAOPPLCMapDlg::DropAt(const wxPoint& screenPoint)
{
    // Checked again because DropAt is also called on its own as the drop handler.
    if (!AcceptsDrop(screenPoint))
        return;
    core_.AssignSelected(SelectedSource(), [this] { RefreshLists(); });
}

// Maps the list's selected rows to indices in the core's source rows by comparing tag pointers.
// The list may be sorted, so list row 0 can be core index 2, for example. Selected rows whose tag
// is not among the core's rows are left out.
std::vector<int> CAOPPLCMapDlg::SelectedSource() const
{
    const std::vector<_TAGS*>& tags = core_.SourceRows();
    std::vector<int> rows;
    for (int row : source_->SelectedRows()) {
        const auto at = std::find(tags.begin(), tags.end(), source_->RowTag(row));
        if (at != tags.end())
            rows.push_back(static_cast<int>(at - tags.begin()));
    }
    return rows;
}

void CAOPPLCMapDlg::Command(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kAssign: core_.AssignSelected(SelectedSource(), [this] { RefreshLists(); }); break;
    case kAutoAssign: {
        // Shows the busy cursor while AutoAssign runs; it goes away when the case block ends.
        wxBusyCursor wait;
        core_.AutoAssign();
        break;
    }
    // Undo works on the rows selected in whichever tab is shown.
    case kUndo: core_.Undo(tabs_->CurrentList()->SelectedRows()); break;
    case kResetAll: core_.ResetAll(); break;
    case kPageUp: core_.PageUp(); break;
    case kPageDown: core_.PageDown(); break;
    default: break;
    }
    // Every command, including an unknown id, ends with a full refresh.
    RefreshLists();
}

// Rebuilds the source list from the core. The selection is remembered by tag pointer before the
// rows are deleted. The sort is applied again, and the same tags are then selected in their new
// rows.
void CAOPPLCMapDlg::ShowSourceRows()
{
    // In the order and with the selection they had.
    CGridListModel& source = source_->Model();
    std::vector<const _TAGS*> selected;
    for (int row : source_->SelectedRows())
        selected.push_back(source_->RowTag(row));
    source.DeleteAllRows();
    for (const _TAGS* tag : core_.SourceRows())
        source_->AddTag(*tag);
    // A negative sort column means the list is unsorted, so rows stay in the core's order.
    if (source.SortColumn() >= 0)
        source.SortByColumn(source.SortColumn(), source.SortAscending());
    for (int row = 0; row < source.RowCount(); ++row) {
        if (std::find(selected.begin(), selected.end(), source_->RowTag(row)) != selected.end())
            source.SelectRow(row, true);
    }
    source_->FitColumnsToTexts();
}

// Each list needs the scrollbar width plus 8 plus the sum of its column widths. For example,
// columns of 120 and 200 with a 17 px scrollbar need 345. The tab control gets the widest of its
// three lists plus 8. Minimum sizes only ever grow, and the result tells whether any did.
bool CAOPPLCMapDlg::WidenListsToColumns()
{
    auto needed = [](const CEIPMapRowList& list) {
        int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &list) + 8;
        for (int column = 0; column < list.Model().ColumnCount(); ++column)
            width += list.Model().ColumnWidth(column);
        return width;
    };
    int tabs = 0;
    for (int tab : {CAOPPLCMapDlgCore::Inputs, CAOPPLCMapDlgCore::Outputs, CAOPPLCMapDlgCore::Msgs})
        tabs = std::max(tabs, needed(*tabs_->List(tab)) + 8);
    bool widened = false;
    for (auto [window, width] : {std::pair<wxWindow*, int>{source_, needed(*source_)}, {tabs_, tabs}}) {
        const wxSize min = window->GetMinSize();
        if (width > min.x) {
            window->SetMinSize(wxSize(width, min.y));
            widened = true;
        }
    }
    return widened;
}

void CAOPPLCMapDlg::RefreshLists()
{
    ShowSourceRows();
    tabs_->RefreshRows();
    viewing_->SetLabel(wxString::FromUTF8(core_.ViewingText()));
    strip_->Refresh();
    // Only after a list widened does the dialog grow, and only in width, by what the sizer's
    // minimum exceeds the client size. The dialog never shrinks here.
    if (WidenListsToColumns()) {
        const wxSize grow = GetSizer()->GetMinSize() - GetClientSize();
        if (grow.x > 0)
            SetClientSize(GetClientSize() + wxSize(grow.x, 0));
        Layout();
    }
}

void CAOPPLCMapDlg::OnOK()
{
    // The core handles OK or Cancel before the base class closes the dialog.
    core_.Ok();
    MyCDialogEx::OnOK();
}

void CAOPPLCMapDlg::OnCancel()
{
    core_.Cancel();
    MyCDialogEx::OnCancel();
}

// A fixed 45 × 436 px window that draws ten cells from the core's state and sets the core's
// selected cell on mouse input.
CCustomSlider::CCustomSlider(wxWindow* parent, CAOPPLCMapDlgCore& core, std::function<void()> changed)
    : wxWindow(parent, 1085, wxDefaultPosition, wxSize(45, 436)), core_(core), changed_(std::move(changed))
{
    // wxAutoBufferedPaintDC requires the paint background style; the whole area is cleared and
    // drawn in OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(45, 436));
    Bind(wxEVT_PAINT, &CCustomSlider::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CCustomSlider::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CCustomSlider::OnMouse, this);
    Bind(wxEVT_MOTION, &CCustomSlider::OnMouse, this);
}

void CCustomSlider::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_SCROLLBAR)));
    dc.Clear();
    // On the Msgs tab the strip shows only the cell numbers: no fill bars, a transparent body and
    // no selection frame. Mouse input is ignored there as well.
    const bool messages = core_.currentTab == CAOPPLCMapDlgCore::Msgs;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(messages ? *wxTRANSPARENT_BRUSH : *wxWHITE_BRUSH);
    dc.DrawRectangle(5, 3, 34, 431);
    const int h = CAOPPLCMapDlgCore::kCellHeight;
    // Cell n starts at y = h × n + 3. The green bar runs down to BarBottom and is drawn only when
    // the cell has used bytes and the bar has height.
    for (int cell = 0; cell < 10 && !messages; ++cell) {
        const int used = core_.UsedBytes(cell);
        const int top = h * cell + 3;
        const int bottom = CAOPPLCMapDlgCore::BarBottom(cell, used);
        if (used > 0 && bottom > top) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(0xC3, 0xF9, 0xB0)));
            dc.DrawRectangle(6, top, 32, bottom - top);
        }
    }
    dc.SetFont(GetFont());
    for (int cell = 0; cell < 10; ++cell) {
        const wxString number = wxString::FromUTF8(core_.CellNumber(cell));
        // Cells without a number are left blank and get no selection frame.
        if (number.empty())
            continue;
        const bool selected = cell == core_.selectedCell;
        dc.SetTextForeground(selected ? *wxBLACK : wxColour(0xC0, 0xC0, 0xC0));
        const wxSize extent = dc.GetTextExtent(number);
        // Centred across the strip, 18 px below the top of the cell.
        dc.DrawText(number, (GetClientSize().x - extent.x) / 2, h * cell + 18);
    }
    if (!messages && !core_.CellNumber(core_.selectedCell).empty()) {
        // A raised frame of 44 x 49 px around the selected cell.
        wxRect frame(0, h * core_.selectedCell, 44, 49);
        const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
        const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
        // The outer ring uses highlight and dark shadow, the inner ring face and shadow, giving a
        // raised look.
        for (int inset = 0; inset < 2; ++inset) {
            const wxRect r = wxRect(frame).Deflate(inset);
            dc.SetPen(wxPen(inset == 0 ? light : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
            dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
            dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
            dc.SetPen(wxPen(inset == 0 ? wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW) : dark));
            dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
            // DrawLine leaves out its end point, so the bottom line runs one pixel past the left
            // edge to close the corner.
            dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
        }
    }
}

void CCustomSlider::OnMouse(wxMouseEvent& event)
{
    if (core_.currentTab == CAOPPLCMapDlgCore::Msgs)
        return;
    // Only dragging has to stay inside the strip; a press or release anywhere picks the cell under
    // the pointer's y.
    const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
    if (event.LeftDown() || (event.Dragging() && inside) || event.LeftUp()) {
        core_.selectedCell = CAOPPLCMapDlgCore::CellAt(event.GetPosition().y);
        Refresh();
        // Only the release triggers the callback, so the lists are rebuilt once per click or drag,
        // not on every move.
        if (event.LeftUp() && changed_)
            changed_();
    }
}
