#include "CSplitterEx.h"

#include "ControlDrawing.h"
#include "SplitterBarLayout.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>

wxDEFINE_EVENT(EVT_CHANGELBLS, wxCommandEvent);

namespace {
wxColour Sys(wxSystemColour which) { return wxSystemSettings::GetColour(which); }
constexpr int kDarkShadowLightness = 75;
} // namespace

CSplitterEx::CSplitterEx() : barSize_(kSplitterBarSize) {}

CSplitterEx::CSplitterEx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : barSize_(kSplitterBarSize)
{
    Create(parent, id, pos, size, style);
}

bool CSplitterEx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return wxSplitterWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE);
}

void CSplitterEx::SetCaption(const std::string& caption)
{
    caption_ = caption;
    Refresh();
}

void CSplitterEx::SetBarSize(int pixels)
{
    barSize_ = std::max(pixels, 1);
    SizeWindows();
}

wxRect CSplitterEx::GetBarRect() const
{
    if (!IsSplit())
        return {};
    const wxSize client = GetClientSize();
    const int position = GetSashPosition();
    if (GetSplitMode() == wxSPLIT_VERTICAL)
        return {position, kSplitterBorder, barSize_, client.y - 2 * kSplitterBorder};
    return {kSplitterBorder, position, client.x - 2 * kSplitterBorder, barSize_};
}

void CSplitterEx::SizeWindows()
{
    // A sash position asked for before the splitter had its size, taken up as the base class
    // does; the panes are then placed once, by this geometry only (placing them by the base
    // class's thinner sash first made every layout resize them twice, and the network view's
    // scroll bars lost track of its size).
    if (m_requestedSashPosition != INT_MAX) {
        const int position = ConvertSashPosition(m_requestedSashPosition);
        if (position != m_sashPosition)
            DoSetSashPosition(position);
        if (position <= m_sashPosition && position >= m_sashPosition - GetBorderSize())
            m_requestedSashPosition = INT_MAX;
    }
    const wxSize client = GetClientSize();
    const int b = kSplitterBorder;
    wxWindow* one = GetWindow1();
    wxWindow* two = GetWindow2();
    const auto place = [](wxWindow* window, const wxRect& rect) {
        if (window->GetRect() != rect)
            window->SetSize(rect);
    };
    if (one && !two) {
        place(one, {b, b, std::max(client.x - 2 * b, 0), std::max(client.y - 2 * b, 0)});
    } else if (one && two) {
        const int position = GetSashPosition();
        const int secondStart = position + barSize_;
        if (GetSplitMode() == wxSPLIT_VERTICAL) {
            place(one, {b, b, std::max(position - b, 0), std::max(client.y - 2 * b, 0)});
            place(two, {secondStart, b, std::max(client.x - secondStart - b, 0), std::max(client.y - 2 * b, 0)});
        } else {
            place(one, {b, b, std::max(client.x - 2 * b, 0), std::max(position - b, 0)});
            place(two, {b, secondStart, std::max(client.x - 2 * b, 0), std::max(client.y - secondStart - b, 0)});
        }
    }
    Refresh();
}

bool CSplitterEx::SashHitTest(int x, int y)
{
    if (IsSashInvisible())
        return false;
    return GetBarRect().Contains(x, y);
}

int CSplitterEx::OnSashPositionChanging(int newSashPosition)
{
    const wxSize client = GetClientSize();
    const int extent = GetSplitMode() == wxSPLIT_VERTICAL ? client.x : client.y;
    const int highest = extent - barSize_ - GetMinimumPaneSize() - kSplitterBorder;
    return wxSplitterWindow::OnSashPositionChanging(std::min(newSashPosition, std::max(highest, 0)));
}

void CSplitterEx::DrawSash(wxDC& dc)
{
    const wxSize client = GetClientSize();
    Draw3dRect(dc, wxRect(client), Sys(wxSYS_COLOUR_BTNSHADOW), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
    if (!IsSplit() || IsSashInvisible())
        return;
    const wxRect bar = GetBarRect();
    Draw3dRect(dc, bar, Sys(wxSYS_COLOUR_BTNSHADOW), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));

    const bool hasCaption = !caption_.empty();
    const wxString caption = wxString::FromUTF8(caption_);
    int textWidth = 0;
    if (hasCaption) {
        dc.SetFont(ArialFont(9));
        textWidth = dc.GetTextExtent(caption).GetWidth();
    }
    const SplitterBarLayout layout = LayoutSplitterBar(ToCtlRect(bar), client.x, hasCaption, textWidth);
    const wxRect working = ToWxRect(layout.working);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Sys(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(working);
    // Raised edge: light and highlight top-left, dark shadow and shadow bottom-right. The dark
    // shadow is a shade of the shadow colour: the toolkit's own is plain black, which stands out
    // as a stray line where the bar meets the frame's edge.
    Draw3dRect(dc, working, Sys(wxSYS_COLOUR_3DLIGHT), Sys(wxSYS_COLOUR_BTNSHADOW).ChangeLightness(kDarkShadowLightness));
    Draw3dRect(dc, wxRect(working).Deflate(1), Sys(wxSYS_COLOUR_BTNHIGHLIGHT), Sys(wxSYS_COLOUR_BTNSHADOW));
    if (layout.drawCaption) {
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.DrawText(caption, layout.captionAt.x, layout.captionAt.y);
    }
}
