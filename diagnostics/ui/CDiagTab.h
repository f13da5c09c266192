#pragma once
// The "Diagnostics" page: the diagnostics tree on the left, the index spin and the values text on
// the right. Pane sizes are kept in the profile section "Diagnostic".
#include <wx/panel.h>
#include <wx/timer.h>

class CChildWnd;
class CDiagnosticTree;
class wxSpinButton;
class wxSplitterWindow;
class wxTextCtrl;

class CDiagTab : public wxPanel {
public:
    explicit CDiagTab(wxWindow* parent);
    ~CDiagTab() override;

    // Loads the module's drivers when connected; "Connected" in the text pane on success.
    bool LoadDrivers();
    // Stops the refresh and empties the tree and the text.
    void Clear();

    CDiagnosticTree* Tree() const { return tree_; }
    wxTextCtrl* TextPane() const { return text_; }
    wxSpinButton* Spin() const { return spin_; }

private:
    void OnSpin();

    wxSplitterWindow* outer_ = nullptr;
    CChildWnd* treePane_ = nullptr;
    CChildWnd* rightPane_ = nullptr;
    CChildWnd* spinPane_ = nullptr;
    CChildWnd* textPane_ = nullptr;
    CDiagnosticTree* tree_ = nullptr;
    wxTextCtrl* text_ = nullptr;
    wxSpinButton* spin_ = nullptr;
    wxTimer spinTimer_;
    int left_ = 330;
    int right_ = 800;
    bool sashPlaced_ = false;
};
