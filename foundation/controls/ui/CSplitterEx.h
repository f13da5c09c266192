#pragma once
// The main frame's splitter: thick raised bars (28 pixels unless set) that can carry a caption.
#include <wx/splitter.h>

#include <string>

// "UWM_CHANGELBLS": the event type that asks the splitter's owner to renew the pane labels.
wxDECLARE_EVENT(EVT_CHANGELBLS, wxCommandEvent);

class CSplitterEx : public wxSplitterWindow {
public:
    CSplitterEx();
    CSplitterEx(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxSP_LIVE_UPDATE);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxSP_LIVE_UPDATE);

    // Stores the caption and repaints the bars ("" removes it).
    void SetCaption(const std::string& caption);
    const std::string& GetCaption() const { return caption_; }

    // The bar's rectangle in client coordinates (empty when not split).
    wxRect GetBarRect() const;
    // The bar's thickness in pixels (28 unless set).
    void SetBarSize(int pixels);
    int GetBarSize() const { return barSize_; }

protected:
    void DrawSash(wxDC& dc) override;
    bool SashHitTest(int x, int y) override;
    void SizeWindows() override;
    int OnSashPositionChanging(int newSashPosition) override;

private:
    std::string caption_;
    int barSize_;
};
