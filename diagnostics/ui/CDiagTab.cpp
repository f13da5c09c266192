/*
 * Builds the Diagnostics page as a vertical splitter. The left pane holds the CDiagnosticTree; the
 * right pane stacks a hidden horizontal spin above a monospaced multi-line text. The tree receives
 * the text and the spin through SetPanes and drives them from its model. The page itself only
 * forwards spin moves to the model and asks the tree for a refresh after a one-shot delay. The
 * stored left and right widths are applied once the splitter has a real width, and written back on
 * destruction only if that happened.
 */
#include "CDiagTab.h"

#include "CChildWnd.h"
#include "CDiagnosticTree.h"
#include "CModuleConnection.h"
#include "Profile.h"

#include <wx/containr.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

namespace {
// A white pane window.
CChildWnd* NewPane(wxWindow* parent, long border)
{
    // Created in two steps so the navigation wrapper, which lets Tab move between the pane's
    // children, is in place first.
    auto* pane = new wxNavigationEnabled<CChildWnd>;
    pane->Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, border);
    pane->SetBackgroundColour(*wxWHITE);
    return pane;
}

// The control takes the pane's height, and its width too unless it keeps its own.
void FillPane(wxWindow* pane, wxWindow* control, bool ownWidth = false)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(control, ownWidth ? 0 : 1, wxEXPAND);
    pane->SetSizer(sizer);
}
} // namespace

CDiagTab::CDiagTab(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    left_ = AppProfile().GetInt("Diagnostic", "Left", 330);
    right_ = AppProfile().GetInt("Diagnostic", "Right", 800);
    int childRight = AppProfile().GetInt("Diagnostic", "ChildRight", 780);
    // Both widths fall back together, so the ratio left_ / (left_ + right_) used below always has
    // a positive sum.
    if (left_ <= 0 || right_ <= 0) {
        left_ = 330;
        right_ = 800;
    }

    outer_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxSP_3DSASH | wxSP_LIVE_UPDATE);
    outer_->SetMinimumPaneSize(30);
    // Gravity is the left pane's share of every resize: 330 and 800 give 330 / 1130, about 0.29.
    outer_->SetSashGravity(static_cast<double>(left_) / (left_ + right_));
    treePane_ = NewPane(outer_, wxBORDER_SUNKEN);
    rightPane_ = NewPane(outer_, wxBORDER_SUNKEN);

    tree_ = new CDiagnosticTree(treePane_);
    FillPane(treePane_, tree_);

    // The spin pane over the text pane, in the proportion 25 : ChildRight of the height.
    spinPane_ = NewPane(rightPane_, wxBORDER_NONE);
    textPane_ = NewPane(rightPane_, wxBORDER_NONE);
    spin_ = new wxSpinButton(spinPane_, 1018, wxDefaultPosition, wxDefaultSize, wxSP_HORIZONTAL);
    spin_->SetToolTip("Click to Navigate between the IEDs");
    spin_->Hide();
    FillPane(spinPane_, spin_, true);
    text_ = new wxTextCtrl(textPane_, 1001, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_NOHIDESEL | wxTE_DONTWRAP | wxBORDER_NONE);
    text_->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New").Bold()));
    FillPane(textPane_, text_);
    auto* rightSizer = new wxBoxSizer(wxVERTICAL);
    rightSizer->Add(spinPane_, 25, wxEXPAND);
    // The stored value is clamped to at least 1 so the text pane keeps a positive proportion and
    // goes on taking the height.
    rightSizer->Add(textPane_, std::max(childRight, 1), wxEXPAND);
    rightPane_->SetSizer(rightSizer);
    // The spin pane cannot shrink below the spin's best height, however small its 25 share gets.
    spinPane_->SetMinSize(wxSize(-1, spin_->GetBestSize().GetHeight()));

    outer_->SplitVertically(treePane_, rightPane_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(outer_, 1, wxEXPAND);
    SetSizer(sizer);
    // The tree can only be given its panes once both controls exist.
    tree_->SetPanes(text_, spin_);

    // The first real size divides the width in the stored proportion.
    outer_->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        e.Skip();
        int width = e.GetSize().GetWidth();
        // Widths of 60 or less are ignored, so the sash is placed only once the splitter can hold
        // both 30-pixel minimum panes.
        if (!sashPlaced_ && width > 60) {
            sashPlaced_ = true;
            // After the splitter's own handling of this size.
            CallAfter([this] {
                int w = outer_->GetClientSize().GetWidth();
                // The product is taken in long long so w * left_ cannot overflow. A width of 1130
                // with 330 : 800 puts the sash at 330.
                outer_->SetSashPosition(static_cast<int>(static_cast<long long>(w) * left_ / (left_ + right_)));
            });
        }
    });
    spin_->Bind(wxEVT_SPIN, [this](wxSpinEvent&) { OnSpin(); });
    spinTimer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { tree_->RefreshSelected(); });
}

CDiagTab::~CDiagTab()
{
    spinTimer_.Stop();
    // The panes' widths are stored only after the sash was placed; before that they do not reflect
    // the stored proportion.
    if (sashPlaced_) {
        AppProfile().WriteInt("Diagnostic", "Left", treePane_->GetSize().GetWidth());
        AppProfile().WriteInt("Diagnostic", "Right", rightPane_->GetSize().GetWidth());
    }
}

void CDiagTab::OnSpin()
{
    // The model gets the new index at once, while the text catches up when the timer fires.
    tree_->Model().SetSpinPos(spin_->GetValue());
    // One refresh a moment after the spin took its new position; each click restarts the wait.
    spinTimer_.StartOnce(1);
}

bool CDiagTab::LoadDrivers()
{
    // Returns false without touching the tree when no module is connected. The drivers are loaded
    // from the current connection's address.
    if (!IsModuleConnected())
        return false;
    std::string address = GetModuleConnection().Address();
    if (!tree_->LoadDrivers(address))
        return false;
    tree_->ShowText("Connected");
    return true;
}

void CDiagTab::Clear()
{
    tree_->Clear();
}
