/*
 * Lists the unplaced tags by Name and Type and runs its own drag of their rows. OnBeginRowDrag
 * opens a popup picture and captures the mouse. Grid motion moves the picture and sets the cursor
 * through FollowPointer. The release ends the drag and calls the drop handler only when the drop
 * test accepts the point. EndDrag alone releases the capture, the cursor and the picture.
 */
#include "CEIPMapListCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/popupwin.h>
#include <wx/settings.h>

namespace {

// Offset of the drag picture from the pointer, so that the cursor stays visible.
const wxPoint kImageOffset(14, 10);

} // namespace

CEIPMapListCtrl::CEIPMapListCtrl(wxWindow* parent)
    : CEIPMapRowList(parent, kId, {{"Name", 250}, {"Type", 75}}, Kind::Source)
{
    wxWindow* grid = GetGridWindow();
    grid->Bind(wxEVT_MOTION, &CEIPMapListCtrl::OnDragMotion, this);
    grid->Bind(wxEVT_LEFT_UP, &CEIPMapListCtrl::OnDragUp, this);
    // Losing the capture clears captured_ first, so EndDrag does not try to release a capture the
    // grid no longer holds.
    grid->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent& event) {
        event.Skip();
        captured_ = false;
        EndDrag();
    });
}

CEIPMapListCtrl::~CEIPMapListCtrl()
{
    // Ends a running drag so that the popup picture is destroyed with the list.
    EndDrag();
}

void CEIPMapListCtrl::SetDropHandlers(DropTest accepts, DropHandler drop)
{
    accepts_ = std::move(accepts);
    drop_ = std::move(drop);
}

void CEIPMapListCtrl::AddTag(const _TAGS& tag)
{
    AddRow(&tag, {tag.tagName, tag.dataType});
}

bool CEIPMapListCtrl::RemoveTagRow(const _TAGS& tag)
{
    // Matches by the name text in column 0, not by the stored tag pointer, and returns false when
    // no row has that name.
    for (int row = 0; row < Model().RowCount(); ++row) {
        if (Model().CellText(row, 0) == tag.tagName)
            return Model().DeleteRow(row);
    }
    return false;
}

wxWindow* CEIPMapListCtrl::DragImage() const
{
    return dragImage_;
}

void CEIPMapListCtrl::OnBeginRowDrag(int row, const wxPoint& point)
{
    CGridListCtrlEx::OnBeginRowDrag(row, point);
    // The base class handles the press first. A second start, an unset drop test or a built-in row
    // with no tag begins no drag.
    if (dragging_ || !accepts_ || !RowTag(row))
        return;
    dragging_ = true;

    // The picture: the dragged row's name on its row colour.
    const wxString text = CellText(row, 0);
    wxColour foreground, back = GetDefaultCellBackgroundColour();
    GetRowBackColor(row, 0, foreground, back);
    dragImage_ = new wxPopupWindow(this, wxBORDER_SIMPLE);
    dragImage_->SetFont(GetDefaultCellFont());
    const wxSize extent = dragImage_->GetTextExtent(text);
    dragImage_->SetClientSize(extent.x + 12, extent.y + 6);
    dragImage_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    dragImage_->Bind(wxEVT_PAINT, [this, text, back](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(dragImage_);
        dc.SetBackground(wxBrush(back));
        dc.Clear();
        dc.SetFont(dragImage_->GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        dc.DrawText(text, 6, 3);
    });
    FollowPointer(wxGetMousePosition());
    dragImage_->Show();

    // The grid may take the capture for this motion itself; otherwise the list takes it.
    CallAfter([this] {
        if (dragging_ && !wxWindow::GetCapture()) {
            GetGridWindow()->CaptureMouse();
            captured_ = true;
        }
    });
}

void CEIPMapListCtrl::FollowPointer(const wxPoint& screenPoint)
{
    if (dragImage_)
        dragImage_->Move(screenPoint + kImageOffset);
    const int over = accepts_ && accepts_(screenPoint) ? 1 : 0;
    // cursorState_ caches the last cursor, so the cursor is set only when the pointer crosses into
    // or out of a drop place. Its value of -1 makes the first call set it.
    if (over == cursorState_)
        return;
    cursorState_ = over;
    const wxCursor cursor(over ? wxCURSOR_HAND : wxCURSOR_NO_ENTRY);
    GetGridWindow()->SetCursor(cursor);
    wxSetCursor(cursor);
}

void CEIPMapListCtrl::OnDragMotion(wxMouseEvent& event)
{
    if (!dragging_) {
        event.Skip();
        return;
    }
    FollowPointer(GetGridWindow()->ClientToScreen(event.GetPosition()));
}

void CEIPMapListCtrl::OnDragUp(wxMouseEvent& event)
{
    event.Skip();
    if (!dragging_)
        return;
    const wxPoint point = GetGridWindow()->ClientToScreen(event.GetPosition());
    // The point is taken first and the drag ends before the drop handler runs, so the handler sees
    // the capture released and the picture gone.
    EndDrag();
    if (drop_ && accepts_ && accepts_(point))
        drop_(point);
}

void CEIPMapListCtrl::CancelDrag()
{
    EndDrag();
}

void CEIPMapListCtrl::EndDrag()
{
    if (!dragging_)
        return;
    dragging_ = false;
    cursorState_ = -1;
    wxWindow* grid = GetGridWindow();
    if (captured_ && grid->HasCapture())
        grid->ReleaseMouse();
    captured_ = false;
    grid->SetCursor(wxNullCursor);
    wxSetCursor(wxNullCursor);
    if (dragImage_) {
        dragImage_->Hide();
        dragImage_->Destroy();
        dragImage_ = nullptr;
    }
}
