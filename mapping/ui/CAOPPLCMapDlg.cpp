#include "CAOPPLCMapDlg.h"

#include "CMainDoc.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Row colours by category (red, green, blue).
wxColour CategoryColour(TagCategory category, bool messageKind)
{
    if (messageKind)
        return wxColour(150, 150, 150);
    switch (category) {
    case TagCategory::Goose: return wxColour(226, 173, 237);
    case TagCategory::Report: return wxColour(210, 180, 140);
    case TagCategory::ReadData: return wxColour(255, 255, 204);
    case TagCategory::WriteData: return wxColour(140, 210, 250);
    case TagCategory::String: return wxColour(245, 200, 150);
    default: return wxNullColour;
    }
}

wxListCtrl* NewList(wxWindow* parent, int id, const std::vector<std::pair<const char*, int>>& columns)
{
    auto* list = new wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    int index = 0;
    for (const auto& [heading, width] : columns)
        list->InsertColumn(index++, heading, wxLIST_FORMAT_LEFT, width);
    return list;
}

} // namespace

CAOPPLCMapDlg::CAOPPLCMapDlg(wxWindow* parent, CMainDoc& document)
    : MyCDialogEx(parent, wxID_ANY, "Ethernet/IP Mapping"), core_(document)
{
    auto* panel = new wxPanel(this);
    source_ = NewList(panel, 1025, {{"Name", 250}, {"Type", 75}});
    source_->SetMinSize(wxSize(330, 500));
    tabs_ = new wxNotebook(panel, 1081);
    lists_[0] = NewList(tabs_, 1211, {{"Tag Name", 276}, {"Start Addr", 68}, {"Bytes", 65}});
    lists_[1] = NewList(tabs_, 1212, {{"Tag Name", 276}, {"Start Addr", 68}, {"Bytes", 65}});
    lists_[2] = NewList(tabs_, 1213, {{"Tag Name", 225}, {"Access", 45}, {"Attrib", 45}, {"Index", 45}, {"Bytes", 45}});
    tabs_->AddPage(lists_[0], "Class 1 INPUTs");
    tabs_->AddPage(lists_[1], "Class 1 OUTPUTs");
    tabs_->AddPage(lists_[2], "Class 3 MSGs");
    tabs_->SetMinSize(wxSize(440, 500));
    tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        core_.currentTab = static_cast<CAOPPLCMapDlgCore::Tab>(event.GetSelection());
        RefreshLists();
    });
    rpi_ = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(core_.RpiCaption()));
    strip_ = new CCustomSlider(panel, core_, [this] { RefreshLists(); });
    viewing_ = new wxStaticText(panel, 1122, wxString::FromUTF8(core_.ViewingText()));

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (auto [id, label] : {std::pair{kResetAll, " Reset  All"}, std::pair{kAutoAssign, " Auto Assign"},
                             std::pair{kUndo, "Undo"}, std::pair{kAssign, "Assign"}}) {
        auto* button = new wxButton(panel, id, label);
        placementButtons_.push_back(button);
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 8);
    }
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(panel, wxID_OK, "OK"), 0, wxEXPAND | wxBOTTOM, 8);
    buttons->Add(new wxButton(panel, wxID_CANCEL, "Cancel"), 0, wxEXPAND);

    pageButtons_[0] = new wxButton(panel, kPageUp, wxString::FromUTF8("\u25B2"), wxDefaultPosition, wxSize(45, -1));
    pageButtons_[1] = new wxButton(panel, kPageDown, wxString::FromUTF8("\u25BC"), wxDefaultPosition, wxSize(45, -1));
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
    for (wxButton* button : placementButtons_)
        button->Enable(core_.PlacementAllowed());
    const bool paging = document.m_project.gatewayModel != 1;
    for (wxButton* button : pageButtons_)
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
        if (key == WXK_NUMPAD_UP || key == WXK_NUMPAD_PAGEUP || key == WXK_NUMPAD8 || key == WXK_NUMPAD9)
            core_.Step(false);
        else if (key == WXK_NUMPAD_DOWN || key == WXK_NUMPAD_PAGEDOWN || key == WXK_NUMPAD2 || key == WXK_NUMPAD3)
            core_.Step(true);
        else {
            event.Skip();
            return;
        }
        RefreshLists();
    });
    // A drag of source rows released over any of the lists places them as Assign does.
    source_->Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent&) {
        if (!core_.PlacementAllowed())
            return;
        dragging_ = true;
        source_->SetCursor(wxCursor(wxCURSOR_HAND));
        source_->CaptureMouse();
    });
    source_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        event.Skip();
        if (!dragging_)
            return;
        EndDrag();
        DropAt(source_->ClientToScreen(event.GetPosition()));
    });
    source_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndDrag(); });
    CentreOnParent();
    RefreshLists();
}

void CAOPPLCMapDlg::EndDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    if (source_->HasCapture())
        source_->ReleaseMouse();
    source_->SetCursor(wxNullCursor);
}

void CAOPPLCMapDlg::DropAt(const wxPoint& screenPoint)
{
    for (wxWindow* list : {static_cast<wxWindow*>(source_), static_cast<wxWindow*>(lists_[core_.currentTab])}) {
        if (list->GetScreenRect().Contains(screenPoint)) {
            core_.AssignSelected(Selected(source_));
            RefreshLists();
            return;
        }
    }
}

std::vector<int> CAOPPLCMapDlg::Selected(wxListCtrl* list) const
{
    std::vector<int> rows;
    for (long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
         item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(static_cast<int>(item));
    return rows;
}

void CAOPPLCMapDlg::Command(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kAssign: core_.AssignSelected(Selected(source_)); break;
    case kAutoAssign: {
        wxBusyCursor wait;
        core_.AutoAssign();
        break;
    }
    case kUndo: core_.Undo(Selected(lists_[core_.currentTab])); break;
    case kResetAll: core_.ResetAll(); break;
    case kPageUp: core_.PageUp(); break;
    case kPageDown: core_.PageDown(); break;
    default: break;
    }
    RefreshLists();
}

void CAOPPLCMapDlg::RefreshLists()
{
    source_->DeleteAllItems();
    for (const _TAGS* tag : core_.SourceRows()) {
        const long item = source_->InsertItem(source_->GetItemCount(), wxString::FromUTF8(tag->tagName));
        source_->SetItem(item, 1, wxString::FromUTF8(tag->dataType));
        const wxColour colour = CategoryColour(tag->category, false);
        if (colour.IsOk())
            source_->SetItemBackgroundColour(item, colour);
    }
    wxListCtrl* list = lists_[core_.currentTab];
    list->DeleteAllItems();
    for (const CAOPPLCMapDlgCore::TabRow& row : core_.TabRows()) {
        const long item = list->InsertItem(list->GetItemCount(), wxString::FromUTF8(row.texts[0]));
        for (size_t column = 1; column < row.texts.size(); ++column)
            list->SetItem(item, static_cast<long>(column), wxString::FromUTF8(row.texts[column]));
        if (row.tag) {
            const wxColour colour =
                CategoryColour(row.tag->category, row.tag->direction == TagDirection::StringMessage &&
                                                      core_.currentTab == CAOPPLCMapDlgCore::Msgs);
            if (colour.IsOk())
                list->SetItemBackgroundColour(item, colour);
        }
    }
    viewing_->SetLabel(wxString::FromUTF8(core_.ViewingText()));
    strip_->Refresh();
}

void CAOPPLCMapDlg::OnOK()
{
    core_.Ok();
    MyCDialogEx::OnOK();
}

void CAOPPLCMapDlg::OnCancel()
{
    core_.Cancel();
    MyCDialogEx::OnCancel();
}

CCustomSlider::CCustomSlider(wxWindow* parent, CAOPPLCMapDlgCore& core, std::function<void()> changed)
    : wxWindow(parent, 1085, wxDefaultPosition, wxSize(45, 436)), core_(core), changed_(std::move(changed))
{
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
    const bool messages = core_.currentTab == CAOPPLCMapDlgCore::Msgs;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(messages ? *wxTRANSPARENT_BRUSH : *wxWHITE_BRUSH);
    dc.DrawRectangle(5, 3, 34, 431);
    const int h = CAOPPLCMapDlgCore::kCellHeight;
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
        if (number.empty())
            continue;
        const bool selected = cell == core_.selectedCell;
        dc.SetTextForeground(selected ? *wxBLACK : wxColour(0xC0, 0xC0, 0xC0));
        const wxSize extent = dc.GetTextExtent(number);
        dc.DrawText(number, (GetClientSize().x - extent.x) / 2, h * cell + 18);
    }
    if (!messages && !core_.CellNumber(core_.selectedCell).empty()) {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(1, h * core_.selectedCell + 1, 43, 47);
    }
}

void CCustomSlider::OnMouse(wxMouseEvent& event)
{
    if (core_.currentTab == CAOPPLCMapDlgCore::Msgs)
        return;
    const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
    if (event.LeftDown() || (event.Dragging() && inside) || event.LeftUp()) {
        core_.selectedCell = CAOPPLCMapDlgCore::CellAt(event.GetPosition().y);
        Refresh();
        if (event.LeftUp() && changed_)
            changed_();
    }
}
