#pragma once
// Empty child window: a splitter pane or placeholder area that hosts other controls. It paints
// nothing of its own (its owner gives it a background colour), is repainted whole after a move
// or resize, and swallows command 1025.
#include <wx/window.h>

class CChildWnd : public wxWindow {
public:
    static constexpr int kIgnoredCommand = 1025;

    CChildWnd();
    CChildWnd(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);
};
